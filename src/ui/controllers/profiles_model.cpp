/*
 * Feeds the profile and controller tiles: two list models copy their rows from the application
 * state and decide which actions each tile offers. The shared base calls refresh() on every
 * stateChanged; there a model builds a complete new list and hands it to applyRows, which works
 * out the row signals. Views read the stored rows through data(), which answers the common roles
 * from tile() and passes the others to ownData(). The facts about the selection in ProfilesModel
 * read the live state instead of the rows and are announced by summaryChanged.
 */
#include "ui/controllers/profiles_model.h"

#include "models/controller_address.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"
#include "ui/connect/setup_wizard_model.h"

namespace {

QVariantMap controllerMap(const SavedController &c) {
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("host"), controllerAddress(c.host)},
            {QStringLiteral("viaProxy"), c.viaProxy}};
}

// " home" gives "H"; a name of spaces only gives "?", so a tile is not left without a letter.
QString initialOf(const QString &name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

// The context property is a plain int, so a number outside the enum can arrive. It counts as Tab,
// which keeps the switch in profileActions within its cases.
TileContext::Value contextOf(int value) {
    return value == TileContext::Switcher  ? TileContext::Switcher
           : value == TileContext::Landing ? TileContext::Landing
                                           : TileContext::Tab;
}

} // namespace

// TileListModel

void TileListModel::attached() {
    QObject::connect(controller(), &AppController::stateChanged, this, &TileListModel::refresh);
    // The signal only tells of later changes, so the rows are filled once here from the present
    // state.
    refresh();
}

void TileListModel::setTileContext(int context) {
    if (m_tileContext == context)
        return;
    m_tileContext = context;
    Q_EMIT contextChanged();
    // The context may be set before a controller is attached; attached() then does the first
    // refresh with it.
    if (controller())
        refresh();
}

// The list is flat: a valid parent is itself a row and has no children.
int TileListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant TileListModel::data(const QModelIndex &index, int role) const {
    // Rows out of range stop here, which lets tile() and ownData() index m_rows without a check of
    // their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return tile(index.row()).name;
    case IdRole:
        return tile(index.row()).id;
    case CanConnectRole:
        return tile(index.row()).actions.connect;
    case CanRemoveRole:
        return tile(index.row()).actions.remove;
    default:
        // Numbers from FirstOwnRole up belong to the derived model. Lower ones not handled above,
        // such as Qt::DecorationRole, give an empty value.
        return role >= FirstOwnRole ? ownData(index.row(), role) : QVariant();
    }
}

QHash<int, QByteArray> TileListModel::roleNames() const {
    // The derived model goes first because it also names IdRole, which is "profileId" in one model
    // and "controllerId" in the other.
    QHash<int, QByteArray> names = ownRoleNames();
    names.insert(NameRole, "name");
    names.insert(CanConnectRole, "canConnect");
    names.insert(CanRemoveRole, "canRemove");
    return names;
}

// ProfilesModel

ProfilesModel::ProfilesModel(QObject *parent) : TileListModel(parent) {}

TileActions ProfilesModel::profileActions(TileContext::Value context, bool selected, bool hasControllers,
                                          bool connecting) {
    // Every action starts as not offered, so a case lists only what it turns on. Connecting and
    // removing wait while a connection is being made; renaming and sharing do not.
    TileActions a;
    switch (context) {
    case TileContext::Tab:
        a.connect = !connecting && !selected;
        // The connected profile too: it is disconnected first, and the removal can be undone.
        a.remove = !connecting;
        a.share = hasControllers;
        a.rename = true;
        break;
    case TileContext::Switcher:
        // The selected profile too: connecting it again reconnects.
        a.connect = !connecting;
        a.share = true;
        break;
    case TileContext::Landing:
        // Nothing is connected on the landing, so any profile may go.
        a.connect = !connecting;
        a.remove = !connecting;
        break;
    }
    return a;
}

TileActions ProfilesModel::controllerActions(TileContext::Value context, bool active, bool connecting) {
    TileActions a;
    // The active controller is offered neither action, and removal is offered on the tab alone.
    a.connect = !connecting && !active;
    a.remove = context == TileContext::Tab && !active;
    return a;
}

QString ProfilesModel::chipLabel(const std::optional<Profile> &selected) {
    if (!selected)
        return {};
    const std::optional<SavedController> active = selected->activeController();
    // "Home" with Attic and Garage, Garage active, gives "Home · Garage"; with Garage as its only
    // controller it gives just "Home".
    if (selected->controllers.size() < 2 || !active)
        return selected->name;
    return selected->name + QStringLiteral(" \u00B7 ") + active->name;
}

QVariantMap ProfilesModel::profileMap(const Profile &p, bool selected) {
    QVariantList controllers;
    for (const SavedController &c : p.controllers)
        controllers.append(controllerMap(c));
    // The named controller, or the first when the id is missing or stale.
    const std::optional<SavedController> active = p.activeController();
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("activeName"), active ? active->name : QString()},
            {QStringLiteral("activeHost"), active ? controllerAddress(active->host) : QString()},
            {QStringLiteral("initial"), initialOf(p.name)},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("controllers"), controllers}};
}


QList<ProfilesModel::Row> ProfilesModel::_rowsOf(const AppState &state) const {
    QList<Row> rows;
    for (const Profile &p : state.profiles) {
        Row row;
        // Each row keeps its own copy of the profile, so that the next refresh can compare old
        // rows with new ones after the state has moved on.
        row.profile = p;
        row.selected = state.selectedProfileId == p.id;
        row.actions = profileActions(contextOf(m_tileContext), row.selected, !p.controllers.isEmpty(), state.connecting);
        rows << row;
    }
    return rows;
}

void ProfilesModel::refresh() {
    if (!controller())
        return;
    // Rows are matched by profile id. From a, b, c to a, c only row 1 is removed; from a, b to b,
    // a the model resets. When just the selection moves, the ids are equal and only the rows that
    // differ are reported as changed.
    applyRows(m_rows, _rowsOf(controller()->state()), [](const Row &r) { return r.profile.id; });
    // Sent on every refresh, even when no row changed, since the summary also covers things the
    // rows do not hold, such as the host and the proxy. It comes after the rows are replaced, so a
    // handler that calls indexOf() sees the new ones.
    Q_EMIT summaryChanged();
}

bool ProfilesModel::connecting() const { return controller() && controller()->state().connecting; }

QString ProfilesModel::selectedProfileId() const {
    return controller() ? controller()->state().selectedProfileId.value_or(QString()) : QString();
}

QString ProfilesModel::selectedProfileName() const {
    const auto p = controller() ? controller()->state().selectedProfile() : std::nullopt;
    return p ? p->name : QString();
}

bool ProfilesModel::hasSelectedProfile() const {
    return controller() && controller()->state().selectedProfile().has_value();
}

QString ProfilesModel::chipLabel() const {
    return controller() ? chipLabel(controller()->state().selectedProfile()) : QString();
}

QString ProfilesModel::activeControllerId() const {
    const auto c = controller() ? controller()->state().activeController() : std::nullopt;
    return c ? c->id : QString();
}

QString ProfilesModel::connectedName() const {
    if (!controller())
        return {};
    const auto c = controller()->state().activeController();
    return c ? c->name : controller()->state().host;
}

QString ProfilesModel::connectedHost() const {
    if (!controller())
        return {};
    const auto c = controller()->state().activeController();
    return controllerAddress(c ? c->host : controller()->state().host);
}

bool ProfilesModel::proxy() const { return controller() && controller()->state().proxyInfo.has_value(); }

QString ProfilesModel::proxySummary() const {
    // proxy() checks both the controller and the optional, so the dereference needs no further
    // test.
    return proxy() ? controller()->state().proxyInfo->summary() : QString();
}

QString ProfilesModel::proxyToken() const { return proxy() ? controller()->state().proxyInfo->token : QString(); }

QString ProfilesModel::connectedKind() const {
    if (!controller() || !controller()->state().classicApi)
        return {};
    const auto c = controller()->state().activeController();
    // A check result is filled in by hand only to get the setup wizard's wording for the kind;
    // without an active controller the kind is unknown.
    ControllerCheck found;
    found.classicApi = true;
    found.kind = c ? c->kind : ControllerKind::unknown;
    return SetupWizardModel::kindLabel(found);
}

// The row holds only until the next refresh, which may move or remove it.
int ProfilesModel::indexOf(const QString &profileId) const {
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].profile.id == profileId)
            return int(i);
    return -1;
}

TileListModel::Tile ProfilesModel::tile(int row) const {
    const Row &r = m_rows[row];
    return {r.profile.id, r.profile.name, r.actions};
}

QVariant ProfilesModel::ownData(int row, int role) const {
    const Row &r = m_rows[row];
    switch (role) {
    case ProfileRole:
        // The map is built anew on each read, so it matches the stored row without a cache to keep
        // up to date.
        return profileMap(r.profile, r.selected);
    case SelectedRole:
        return r.selected;
    case ControllerCountRole:
        return int(r.profile.controllers.size());
    case CanShareRole:
        return r.actions.share;
    case CanRenameRole:
        return r.actions.rename;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfilesModel::ownRoleNames() const {
    return {{IdRole, "profileId"},      {ProfileRole, "profile"},
            {SelectedRole, "selected"}, {ControllerCountRole, "controllerCount"},
            {CanShareRole, "canShare"}, {CanRenameRole, "canRename"}};
}

// ProfileControllersModel

ProfileControllersModel::ProfileControllersModel(QObject *parent) : TileListModel(parent) {}

void ProfileControllersModel::refresh() {
    if (!controller())
        return;
    const AppState &state = controller()->state();
    // Without a selected profile this stays empty, which clears the list. Going from two
    // controllers to none is more than one removed row, so it is a reset.
    QList<Row> next;
    if (const auto profile = state.selectedProfile()) {
        // Activity is judged by the resolved controller and not by the stored id: with a stale id
        // the first controller is marked, where a plain comparison would mark none.
        const auto active = profile->activeController();
        for (const SavedController &c : profile->controllers) {
            Row row;
            row.controller = c;
            row.active = active && active->id == c.id;
            row.actions = ProfilesModel::controllerActions(contextOf(m_tileContext), row.active, state.connecting);
            next << row;
        }
    }
    // A switch to a profile with other controllers usually changes several ids at once and so
    // resets the list, while a single added or removed controller keeps the other tiles in place.
    applyRows(m_rows, next, [](const Row &r) { return r.controller.id; });
}

TileListModel::Tile ProfileControllersModel::tile(int row) const {
    const Row &r = m_rows[row];
    return {r.controller.id, r.controller.name, r.actions};
}

QVariant ProfileControllersModel::ownData(int row, int role) const {
    const Row &r = m_rows[row];
    switch (role) {
    case HostRole:
        return controllerAddress(r.controller.host);
    case ControllerRole:
        return controllerMap(r.controller);
    case ActiveRole:
        return r.active;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfileControllersModel::ownRoleNames() const {
    // IdRole has to be named here, because the base class adds only the name and the two action
    // roles.
    return {{IdRole, "controllerId"}, {HostRole, "host"}, {ControllerRole, "controller"}, {ActiveRole, "active"}};
}
