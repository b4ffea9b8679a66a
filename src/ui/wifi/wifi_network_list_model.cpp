/*
 * Keeps the rows of a WiFi list in step with the controller's visible networks and derives the
 * list's progress, empty and error flags from the same state. Operations go to the controller and
 * do not edit rows; the change signals then lead to a sync, which finds the smallest fitting
 * update: removals, insertions and in-place changes, or a reset when the order changed. Adding a
 * network also waits for the controller's task and may then ask for the join sheet.
 */
#include "ui/wifi/wifi_network_list_model.h"

#include "l10n/app_localizations.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"

#include <QCoro/QCoroTask>
#include <QSet>

WifiNetworkListModel::WifiNetworkListModel(QObject *parent) : ScreenListModel(parent) {}

void WifiNetworkListModel::attached() {
    AppController *c = controller();
    // Loading and error changes go through sync() too, because it emits the stateChanged signal
    // that the flags notify with.
    for (auto signal : {&AppController::wifiNetworksChanged, &AppController::hiddenWifiSsidsChanged,
                        &AppController::loadingWifiChanged, &AppController::wifiErrorChanged})
        QObject::connect(c, signal, this, &WifiNetworkListModel::sync);
    sync();
}

int WifiNetworkListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant WifiNetworkListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WifiNetwork &n = m_rows.at(index.row());
    // An absent and an empty password count alike: no QR button and no mask.
    const bool hasPassword = n.password && !n.password->isEmpty();
    switch (role) {
    case NetworkIdRole:
        return n.id;
    case Qt::DisplayRole:
    case NameRole:
        return n.name;
    case PasswordRole:
        return n.password.value_or(QString());
    case HasPasswordRole:
    case ShowQrRole:
        return hasPassword;
    case MaskedPasswordRole:
        return hasPassword ? maskedPassword(*n.password) : QString();
    case GuestRole:
        return n.guest;
    case ManualRole:
    case ShowRemoveRole:
        return n.manual;
    default:
        return {};
    }
}

QHash<int, QByteArray> WifiNetworkListModel::roleNames() const {
    return {{NetworkIdRole, "networkId"},   {NameRole, "name"},
            {PasswordRole, "password"},     {HasPasswordRole, "hasPassword"},
            {MaskedPasswordRole, "masked"}, {GuestRole, "guest"},
            {ManualRole, "manual"},         {ShowQrRole, "showQr"},
            {ShowRemoveRole, "showRemove"}};
}

void WifiNetworkListModel::sync() {
    const int before = int(m_rows.size());
    // Without a controller the new list is empty, so all rows are removed.
    const QList<WifiNetwork> next = controller() ? controller()->state().visibleWifiNetworks() : QList<WifiNetwork>{};
    QSet<QString> nextNames;
    for (const auto &n : next)
        nextNames.insert(n.name);
    // Rows are matched by name, so a network whose id changed is updated in place. Running from
    // the end keeps the indexes still to visit valid.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!nextNames.contains(m_rows.at(i).name)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // The rows left keep their order in the new list unless the controller reordered them.
    qsizetype j = 0;
    bool ordered = true;
    // Each row must be found in the new list after the match of the row before it. Rows A, B
    // against A, X, B pass. Against B, A the match of A leaves j at 2, the search for B has
    // nothing left, and ordered turns false.
    for (const auto &row : std::as_const(m_rows)) {
        while (j < next.size() && next.at(j).name != row.name)
            ++j;
        if (j == next.size()) {
            ordered = false;
            break;
        }
        ++j;
    }
    if (!ordered) {
        // A reset makes views build their rows anew and drop what a row holds, so only a changed
        // order leads here.
        beginResetModel();
        m_rows = next;
        endResetModel();
    } else {
        // After step i, rows 0 to i equal the same entries of the new list. Rows A, C with the new
        // list A, B, C: i = 1 finds C and inserts B before it, and i = 2 matches C.
        for (int i = 0; i < next.size(); ++i) {
            if (i < m_rows.size() && m_rows.at(i).name == next.at(i).name) {
                // An unchanged row sends no signal; a changed one keeps its place and its
                // delegate.
                if (m_rows.at(i) != next.at(i)) {
                    m_rows[i] = next.at(i);
                    Q_EMIT dataChanged(index(i), index(i));
                }
            } else {
                beginInsertRows({}, i, i);
                m_rows.insert(i, next.at(i));
                endInsertRows();
            }
        }
    }
    if (before != m_rows.size())
        Q_EMIT countChanged();
    // Sent on each sync, even when no row changed, since the loading flag, the error or the hidden
    // set may have.
    Q_EMIT stateChanged();
}

bool WifiNetworkListModel::loading() const { return controller() && controller()->state().loadingWifi; }

bool WifiNetworkListModel::showProgress() const { return loading() && m_rows.isEmpty(); }

// While a reload runs with rows listed, both this and showProgress() are false, so the rows stay
// in view.
bool WifiNetworkListModel::showEmpty() const { return !showProgress() && m_rows.isEmpty(); }

bool WifiNetworkListModel::hasError() const { return controller() && controller()->state().wifiError.has_value(); }

QString WifiNetworkListModel::errorMessage() const {
    // hasError() is true only with a controller and an error, and the line after this check
    // dereferences both.
    if (!hasError())
        return {};
    return controller()->state().wifiError->localized(AppLocalizations(m_language));
}

bool WifiNetworkListModel::hasHidden() const {
    return controller() && !controller()->state().hiddenWifiSsids.isEmpty();
}

void WifiNetworkListModel::setLanguage(const QString &language) {
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
    // errorMessage depends on the language but notifies through stateChanged, so its bindings need
    // this second signal.
    Q_EMIT stateChanged();
}

QString WifiNetworkListModel::maskedPassword(const QString &password) {
    // A password of 3 characters gives 6 bullets, one of 10 gives 10 and one of 40 gives 16.
    return QString(qBound(qsizetype(6), password.size(), qsizetype(16)), QChar(0x2022));
}

QVariantMap WifiNetworkListModel::toMap(const WifiNetwork &network) {
    return {{QStringLiteral("id"), network.id},
            {QStringLiteral("name"), network.name},
            {QStringLiteral("password"), network.password.value_or(QString())},
            {QStringLiteral("hasPassword"), network.password.has_value() && !network.password->isEmpty()},
            {QStringLiteral("guest"), network.guest},
            {QStringLiteral("manual"), network.manual}};
}

QVariantMap WifiNetworkListModel::network(int row) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    return toMap(m_rows.at(row));
}

void WifiNetworkListModel::refresh() {
    if (controller())
        controller()->loadWifiNetworks();
}

void WifiNetworkListModel::hide(const QString &name) {
    if (controller())
        controller()->setWifiNetworkHidden(name, true);
}

void WifiNetworkListModel::remove(const QString &name) {
    if (controller())
        controller()->removeManualWifi(name);
}

void WifiNetworkListModel::savePassword(const QString &name, const QString &text) {
    // Only a text of length zero clears the password; spaces are passed on as they are.
    if (controller())
        controller()->setWifiPassword(name, text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

void WifiNetworkListModel::addNetwork(const QString &ssid, const QString &password) {
    if (!controller())
        return;
    const QString trimmed = ssid.trimmed();
    // The task may end after this call has returned, so name and password are captured by value.
    // With this as the context object, the callback does not run once the model is destroyed.
    QCoro::connect(controller()->addManualWifi(trimmed, password), this, [this, trimmed, password] {
        // The controller is looked up again because it may have gone while the task ran.
        if (!controller() || trimmed.isEmpty() || password.isEmpty())
            return;
        // Exact: a controller's "Lobby" is not the "lobby" just added.
        for (const WifiNetwork &n : controller()->state().visibleWifiNetworks()) {
            if (n.name == trimmed) {
                Q_EMIT joinSheetRequested(toMap(n));
                return;
            }
        }
    });
}
