/*
 * Mirrors the controller's set of hidden SSIDs as a sorted list. Each change signal runs a sync
 * that removes the rows that are gone and then inserts the new ones, so views keep the rows that
 * stay. Restoring a network does not touch the rows: it asks the controller, and the row goes when
 * the changed state comes back.
 */
#include "ui/wifi/hidden_wifi_list_model.h"

#include "state/app_controller.h"
#include "ui/common/app_context.h"

#include <algorithm>

HiddenWifiListModel::HiddenWifiListModel(QObject *parent) : ScreenListModel(parent) {}

void HiddenWifiListModel::attached() {
    AppController *c = controller();
    QObject::connect(c, &AppController::hiddenWifiSsidsChanged, this, &HiddenWifiListModel::sync);
    // The signal reports later changes only, so the set that already exists is read here.
    sync();
}

int HiddenWifiListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_ssids.size()); }

QVariant HiddenWifiListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == SsidRole || role == Qt::DisplayRole)
        return m_ssids.at(index.row());
    return {};
}

QHash<int, QByteArray> HiddenWifiListModel::roleNames() const { return {{SsidRole, "ssid"}}; }

void HiddenWifiListModel::sync() {
    const int before = int(m_ssids.size());
    QStringList next;
    if (controller()) {
        const QSet<QString> &hidden = controller()->state().hiddenWifiSsids;
        next = QStringList(hidden.cbegin(), hidden.cend());
    }
    // QString's operator< compares UTF-16 code units, as the store sorts them.
    std::sort(next.begin(), next.end());
    // Runs from the end, so removing row i leaves the indexes still to visit unchanged.
    for (int i = int(m_ssids.size()) - 1; i >= 0; --i) {
        if (!std::binary_search(next.cbegin(), next.cend(), m_ssids.at(i))) {
            beginRemoveRows({}, i, i);
            m_ssids.removeAt(i);
            endRemoveRows();
        }
    }
    // Both lists are sorted: what is left is a subsequence of the new list.
    for (int i = 0; i < next.size(); ++i) {
        // With rows a, c and a new list a, b, c, i = 1 finds c and inserts b before it; i = 2 then
        // matches c.
        if (i >= m_ssids.size() || m_ssids.at(i) != next.at(i)) {
            beginInsertRows({}, i, i);
            m_ssids.insert(i, next.at(i));
            endInsertRows();
        }
    }
    if (before != m_ssids.size())
        Q_EMIT countChanged();
}

void HiddenWifiListModel::restore(const QString &ssid) {
    if (controller())
        controller()->setWifiNetworkHidden(ssid, false);
}
