#include "state/app_controller.h"

#include "platform/menu_bar_service.h"
#include "state/profile_store.h"
#include "state/providers.h"
#include "state/settings_store.h"

#include <algorithm>

AppController::AppController(ProviderContainer &container, QObject *parent)
    : QObject(parent), m_container(container) {}

AppController::~AppController() = default;

// The container's callback holds a QPointer and not `this`, so a container that is disposed after
// the controller's death finds null and does nothing. The state is reset without signals; the
// caller gets it as the return value.
AppState AppController::build() {
    QPointer<AppController> self(this);
    m_container.onDispose([self] {
        if (self)
            self->closeClient();
    });
    m_state = AppState{};
    return m_state;
}

namespace {

// Lists count as changed unless they are the very same list: records such as Voucher compare
// only their identity, so an equal-looking list may still carry new data.
template <class T> bool sameValue(const QList<T> &a, const QList<T> &b) {
    return a.isSharedWith(b) || (a.isEmpty() && b.isEmpty());
}
bool sameValue(const VoucherList &a, const VoucherList &b) { return a.isSharedWith(b) || (a.isEmpty() && b.isEmpty()); }
template <class T> bool sameValue(const T &a, const T &b) { return a == b; }

} // namespace

// The whole state is in place before the first signal goes out, so a slot that reads any getter
// sees the new values together. stateChanged comes last and is emitted even when no field differs.
void AppController::publish(const AppState &next) {
    const AppState previous = std::exchange(m_state, next);
#define QUORVEL_EMIT_CHANGED(field)                                                                              \
    if (!sameValue(previous.field, m_state.field))                                                               \
        Q_EMIT field##Changed();
    // The field name is pasted into the signal name: `tab` emits tabChanged. A field in this list
    // therefore needs a signal of that name in the class, or the expansion does not compile.
    QUORVEL_APP_STATE_FIELDS(QUORVEL_EMIT_CHANGED)
#undef QUORVEL_EMIT_CHANGED
    Q_EMIT stateChanged(m_state);
}

// Both reads must succeed before anything is published, so the list and the selected id arrive in
// one step. If the second read fails, the first result is dropped too.
QCoro::Task<> AppController::loadProfiles() {
    QPointer<AppController> self(this);
    try {
        auto store = m_container.read(profileStoreProvider);
        const QList<Profile> profiles = co_await store->list();
        const std::optional<QString> selected = co_await store->selectedId();
        if (!self)
            co_return;
        AppState next = m_state;
        next.profiles = profiles;
        next.selectedProfileId = selected;
        publish(next);
    } catch (...) {
        // An unreadable store leaves the state as it was.
    }
}

// Three stages that fail separately: the WiFi switch, the stored menu bar mode, and the start of
// the menu bar service. A failed read of the switch does not keep the mode from being loaded, but
// without a settings store or a readable mode the service is not started.
QCoro::Task<> AppController::loadSettings() {
    QPointer<AppController> self(this);
    std::shared_ptr<SettingsStore> settings;
    try {
        settings = m_container.read(settingsStoreProvider);
        const bool visible = co_await settings->getWifiVisible();
        if (!self)
            co_return;
        _applyWifiVisible(visible);
    } catch (...) {
        // The WiFi switch keeps its current value.
    }
    // Null means that the container could not supply the store. If only getWifiVisible failed, the
    // pointer is set and the mode can still be read.
    if (!settings)
        co_return;
    bool menuBarMode = false;
    try {
        menuBarMode = co_await settings->getMenuBarMode();
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    {
        // Published before the service starts: if init fails, the state keeps the stored mode and
        // gains an error.
        AppState next = m_state;
        next.menuBarModeEnabled = menuBarMode;
        publish(next);
    }
    std::exception_ptr failure;
    try {
        auto service = m_container.read(menuBarServiceProvider);
        co_await service->init(menuBarMode);
    } catch (...) {
        // The exception is kept as a pointer so that _msg can turn it into an AppError after the
        // handler has ended.
        failure = std::current_exception();
    }
    if (failure && self) {
        AppState next = m_state;
        next.error = _msg(failure);
        publish(next);
    }
}

// While WiFi is unavailable, a request for its tab lands on `create`, and no networks are loaded
// because `tab` itself is replaced. The new tab is published before its load starts, and the load
// is not waited for.
void AppController::selectTab(HomeTab tab) {
    if (tab == HomeTab::wifi && !m_state.wifiAvailable())
        tab = HomeTab::create;
    AppState next = m_state;
    next.tab = tab;
    next.error.reset();
    publish(next);
    if (tab == HomeTab::vouchers)
        loadVouchers();
    else if (tab == HomeTab::wifi)
        loadWifiNetworks();
}

void AppController::selectTabByName(const QString &name) {
    if (auto tab = homeTabFromName(name))
        selectTab(*tab);
}

// The choice is shown at once and stored afterwards, without waiting. Networks of the former site
// are cleared so that they do not appear under the new one while the load runs.
void AppController::selectSite(const Site &site) {
    AppState next = m_state;
    next.selectedSite = site;
    next.wifiNetworks.clear();
    // The active controller remembers the choice for the next connect.
    std::optional<Profile> remembering;
    const std::optional<Profile> profile = m_state.selectedProfile();
    const std::optional<SavedController> active = m_state.activeController();
    // Choosing the remembered site again writes nothing. With no site remembered, the comparison
    // with an absent value is unequal, so a first choice is stored.
    if (profile && active && active->siteId != site.id) {
        QList<SavedController> controllers = profile->controllers;
        for (SavedController &c : controllers)
            if (c.id == active->id)
                c.siteId = site.id;
        Profile::Changes changes;
        changes.controllers = controllers;
        remembering = profile->copyWith(changes);
        next.profiles = _withProfile(m_state.profiles, *remembering);
    }
    publish(next);
    loadWifiNetworks();
    if (remembering)
        _persistProfile(*remembering);
}

void AppController::openSettings() {
    AppState next = m_state;
    next.settingsOpen = true;
    publish(next);
}

void AppController::closeSettings() {
    AppState next = m_state;
    next.settingsOpen = false;
    publish(next);
}

void AppController::clearError() {
    AppState next = m_state;
    next.error.reset();
    publish(next);
}

void AppController::reportFailure(const QString &message) {
    AppState next = m_state;
    next.error = AppError::unknown(message);
    publish(next);
}

void AppController::clearSaveNotice() {
    // publish emits stateChanged even for an unchanged state, so a notice that is not up returns
    // early.
    if (!m_state.saveFailed)
        return;
    AppState next = m_state;
    next.saveFailed = false;
    publish(next);
}

namespace {

// Plain helpers: temporaries of aggregate type inside coroutine bodies are miscompiled by GCC 12.
std::optional<Profile> findProfile(const QList<Profile> &profiles, const QString &id) {
    for (const auto &p : profiles)
        if (p.id == id)
            return p;
    return std::nullopt;
}

Profile renamedProfile(const Profile &profile, const QString &name) {
    Profile::Changes changes;
    changes.name = name.trimmed();
    return profile.copyWith(changes);
}

} // namespace

// The arguments are taken by value because the coroutine still needs them after it was suspended,
// when the caller's strings may be gone. An unknown id changes nothing.
QCoro::Task<> AppController::renameProfile(QString profileId, QString name) {
    QPointer<AppController> self(this);
    const std::optional<Profile> found = findProfile(m_state.profiles, profileId);
    if (!found)
        co_return;
    const Profile renamed = renamedProfile(*found, name);
    co_await _persistProfile(renamed);
    if (!self)
        co_return;
    AppState next = m_state;
    next.profiles = _withProfile(m_state.profiles, renamed);
    publish(next);
}

QCoro::Task<> AppController::deleteProfile(QString profileId) {
    QPointer<AppController> self(this);
    const StoreWrite write = [this, profileId]() -> QCoro::Task<> {
        co_await m_container.read(profileStoreProvider)->remove(profileId);
    };
    co_await _persist(write);
    if (!self)
        co_return;
    AppState next = m_state;
    next.profiles.removeIf([&](const Profile &p) { return p.id == profileId; });
    // Only the deleted profile's own selection is dropped; another selected profile stays
    // selected.
    if (next.selectedProfileId == profileId)
        next.selectedProfileId.reset();
    publish(next);
}

QCoro::Task<> AppController::deleteController(QString profileId, QString controllerId) {
    QPointer<AppController> self(this);
    const std::optional<Profile> found = findProfile(m_state.profiles, profileId);
    if (!found)
        co_return;
    const Profile updated = found->withoutController(controllerId);
    co_await _persistProfile(updated);
    if (!self)
        co_return;
    AppState next = m_state;
    next.profiles = _withProfile(m_state.profiles, updated);
    publish(next);
}

QCoro::Task<> AppController::restoreProfile(Profile profile, qsizetype index, bool select) {
    QPointer<AppController> self(this);
    // Decides whether the store's selection is written, from the state before the wait. The shown
    // selection is decided again below, since a profile may have been selected in the meantime.
    const bool reselect = select && !m_state.selectedProfileId;
    const StoreWrite write = [this, profile, index, reselect]() -> QCoro::Task<> {
        const auto store = m_container.read(profileStoreProvider);
        co_await store->insert(profile, index);
        if (reselect)
            co_await store->setSelectedId(profile.id);
    };
    co_await _persist(write);
    if (!self)
        co_return;
    AppState next = m_state;
    const auto same = [&](const Profile &p) { return p.id == profile.id; };
    // The profile may be in the list again by now, for instance after loadProfiles ran during the
    // write. It is then replaced, as inserting it would show it twice.
    if (std::any_of(next.profiles.cbegin(), next.profiles.cend(), same))
        next.profiles = _withProfile(next.profiles, profile);
    else
        next.profiles.insert(std::clamp<qsizetype>(index, 0, next.profiles.size()), profile);
    if (select && !next.selectedProfileId)
        next.selectedProfileId = profile.id;
    publish(next);
}

QCoro::Task<> AppController::restoreController(QString profileId, SavedController controller, qsizetype index,
                                               bool makeActive) {
    QPointer<AppController> self(this);
    const std::optional<Profile> found = findProfile(m_state.profiles, profileId);
    if (!found || found->contains(controller.id))
        co_return;
    QList<SavedController> controllers = found->controllers;
    // An index outside the list is pulled to its nearest end: 5 in a list of two inserts at 2, and
    // -1 inserts at 0.
    controllers.insert(std::clamp<qsizetype>(index, 0, controllers.size()), controller);
    Profile::Changes changes;
    changes.controllers = controllers;
    if (makeActive && !found->activeControllerId)
        changes.activeControllerId = controller.id;
    const Profile restored = found->copyWith(changes);
    co_await _persistProfile(restored);
    if (!self)
        co_return;
    AppState next = m_state;
    next.profiles = _withProfile(m_state.profiles, restored);
    publish(next);
}

// Replaces the first profile with the same id in its place, or appends the profile when there is
// none. The loop's mutable references detach the copy, so the caller's list stays untouched and
// publish sees a different list.
QList<Profile> AppController::_withProfile(const QList<Profile> &profiles, const Profile &profile) {
    QList<Profile> result = profiles;
    for (auto &p : result) {
        if (p.id == profile.id) {
            p = profile;
            return result;
        }
    }
    result.append(profile);
    return result;
}

std::optional<Profile> AppController::_profileOf(const QList<Profile> &profiles, const QString &controllerId) {
    for (const auto &p : profiles)
        if (p.contains(controllerId))
            return p;
    return std::nullopt;
}

QCoro::Task<> AppController::_persistProfile(Profile profile) {
    const StoreWrite write = [this, profile]() -> QCoro::Task<> {
        co_await m_container.read(profileStoreProvider)->upsert(profile);
    };
    co_await _persist(write);
}

// Ends normally whether or not the write succeeded, so callers need no error path. `write` is held
// by value in this coroutine because a lambda coroutine reads its captures from the closure, which
// must live until the task is finished.
QCoro::Task<> AppController::_persist(StoreWrite write) {
    QPointer<AppController> self(this);
    bool failed = false;
    try {
        co_await write();
    } catch (...) {
        failed = true;
    }
    if (failed && self) {
        AppState next = m_state;
        next.saveFailed = true;
        publish(next);
    }
}

// Rethrows the failure to sort it by type, so the pointer must not be null. The specific types
// stand before std::exception, whose handler would otherwise take those derived from it.
AppError AppController::_msg(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const UnifiException &e) {
        AppError error;
        error.code = e.code;
        error.message = e.message;
        error.statusCode = e.statusCode;
        error.detail = e.detail;
        return error;
    } catch (const UnifiCertificateException &e) {
        AppError error;
        error.code = UnifiErrorCode::fromController;
        error.message = e.toString();
        error.host = e.host;
        return error;
    } catch (const std::exception &e) {
        return AppError::unknown(e);
    } catch (...) {
        return AppError::unknown(QStringLiteral("Unknown failure"));
    }
}

void AppController::_applyWifiVisible(bool visible) {
    AppState next = m_state;
    _withWifiVisible(next, visible);
    publish(next);
}

// Edits the given state without publishing, so that a caller can combine it with other changes in
// one step. Switching on only sets the flag and loads nothing.
void AppController::_withWifiVisible(AppState &next, bool visible) {
    next.wifiVisible = visible;
    if (!visible) {
        if (next.tab == HomeTab::wifi)
            next.tab = HomeTab::create;
        next.wifiNetworks.clear();
        next.loadingWifi = false;
        next.wifiError.reset();
    }
}
