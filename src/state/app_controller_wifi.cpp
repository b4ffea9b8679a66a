// WiFi networks of the selected site, their hidden set, overrides and manual networks, the WiFi
// switch, and importing a shared profile.
#include "api/unifi_client.h"
#include "models/controller_address.h"
#include "state/app_controller.h"
#include "state/app_controller_run.h"
#include "state/profile_store.h"
#include "state/providers.h"
#include "state/settings_store.h"
#include "state/wifi_password_store.h"

#include <QHash>
#include <QPointer>

// Key under which the WiFi store files its entries: the active controller's id, or an empty string
// with none active.
QString AppController::_wifiScope() const {
    const std::optional<SavedController> active = m_state.activeController();
    return active ? active->id : QString();
}

// Controller networks go in first, so they win over a manual one whose name differs only in case.
// With a controller network "Guest", a manual "guest" and an override for "GUEST", the result is
// the single entry "Guest" with the override applied.
QList<WifiNetwork> AppController::_mergeWifi(const QList<WifiNetwork> &controllerNetworks,
                                             const QList<WifiNetwork> &manualNetworks,
                                             const QList<QPair<QString, QString>> &overrides) {
    QHash<QString, QString> byName;
    for (const auto &[ssid, password] : overrides)
        byName.insert(ssid.toLower(), password);
    QSet<QString> taken;
    QList<WifiNetwork> merged;
    const auto take = [&](const WifiNetwork &network) {
        const QString key = network.name.toLower();
        if (taken.contains(key))
            return;
        taken.insert(key);
        const auto override = byName.constFind(key);
        merged.append(override == byName.constEnd() ? network : network.copyWith(*override));
    };
    for (const auto &network : controllerNetworks)
        take(network);
    for (const auto &network : manualNetworks)
        take(network);
    return merged;
}

// Reads the hidden set, then the overrides and manual networks, then the controller's own list,
// checking between the stages that the source has not changed.
QCoro::Task<> AppController::loadWifiNetworks() {
    if (!m_state.wifiAvailable() || !m_client || !m_state.selectedSite)
        co_return;
    QPointer<AppController> self(this);
    const std::shared_ptr<UnifiClient> client = m_client;
    const Site site = *m_state.selectedSite;
    const std::optional<SavedController> active = m_state.activeController();
    const QString scope = active ? active->id : QString();
    // Tests self first, because the other conditions read members through this. It captures locals
    // by reference, which works since this coroutine's frame stays alive while it awaits _run.
    const std::function<bool()> stillCurrent = [&] {
        return self && m_state.wifiAvailable() && m_client == client && m_state.selectedSite == site;
    };
    struct Loaded {
        QList<WifiNetwork> networks;
        /** Why the controller's own networks are missing. */
        std::optional<AppError> error;
    };
    // Absent when the load went stale on the way.
    const auto load = [&]() -> QCoro::Task<std::optional<Loaded>> {
        // Remembered before the read: if setWifiNetworkHidden raises the counter from 3 to 4 while
        // the store is reading, the set just read may predate that change and is not published.
        const int hiddenChanges = m_hiddenChanges;
        const std::shared_ptr<WifiPasswordStore> store = m_container.read(wifiPasswordStoreProvider);
        const QSet<QString> hidden = co_await store->hiddenNetworks(scope);
        if (!stillCurrent())
            co_return std::nullopt;
        if (m_hiddenChanges == hiddenChanges) {
            AppState next = m_state;
            next.hiddenWifiSsids = hidden;
            publish(next);
        }

        WifiOverrides overrides;
        QList<WifiNetwork> manual;
        try {
            // Both reads share one try in this order: if the manual networks fail, the overrides
            // already read still apply.
            overrides = co_await store->overrides(scope);
            manual = co_await store->manualNetworks(scope);
        } catch (...) {
            // Unreadable overrides or manual networks count as none for this load.
        }
        if (!stillCurrent())
            co_return std::nullopt;

        QList<WifiNetwork> fromController;
        Loaded loaded;
        try {
            fromController = co_await client->listGuestWifi(site, active ? active->password : std::nullopt,
                                                            active ? active->username : std::nullopt);
        } catch (...) {
            // Kept as data rather than rethrown, so the manual networks are still merged and shown
            // beside the error; a throw would end in the failed handler, which clears the list.
            loaded.error = _msg(std::current_exception());
        }
        loaded.networks = _mergeWifi(fromController, manual, overrides);
        co_return loaded;
    };
    const auto show = [](AppState &next, std::optional<Loaded> loaded) {
        if (!loaded)
            return false;
        next.wifiNetworks = std::move(loaded->networks);
        next.wifiError = std::move(loaded->error);
        return true;
    };
    // An unreadable hidden set fails the whole load.
    const auto failed = [](AppState &next, std::exception_ptr failure) {
        // Replaces _run's default handling, which would set the message but leave the earlier list
        // in place.
        next.wifiNetworks.clear();
        next.wifiError = _msg(failure);
    };
    co_await _run({.busy = &AppState::loadingWifi,
                   .error = &AppState::wifiError,
                   .current = stillCurrent,
                   .failed = failed},
                  load, show);
}

// Writes first and changes the shown set only once the store has finished, so a failed write
// leaves that set as it was.
QCoro::Task<> AppController::setWifiNetworkHidden(QString ssid, bool hidden) {
    if (!m_state.wifiAvailable())
        co_return;
    const QString scope = _wifiScope();
    const auto store = [this, scope, ssid, hidden]() -> QCoro::Task<> {
        co_await m_container.read(wifiPasswordStoreProvider)->setNetworkHidden(scope, ssid, hidden);
    };
    // Stored for a controller that is no longer the active one: nothing shown changes.
    const auto show = [&](AppState &next) {
        if (_wifiScope() != scope || !m_state.wifiAvailable())
            return false;
        // Tells a load that is still reading the hidden set that its copy may be out of date.
        ++m_hiddenChanges;
        if (hidden)
            next.hiddenWifiSsids.insert(ssid);
        else
            next.hiddenWifiSsids.remove(ssid);
        return true;
    };
    co_await _run({}, store, show);
}

// Shows the new password by reloading instead of editing the state, since overrides take effect in
// _mergeWifi. The scope is read before the first await, so a switch of controller cannot redirect
// the write.
QCoro::Task<> AppController::setWifiPassword(QString ssid, std::optional<QString> password) {
    if (!m_state.wifiAvailable())
        co_return;
    QPointer<AppController> self(this);
    const QString scope = _wifiScope();
    const StoreWrite write = [this, scope, ssid, password]() -> QCoro::Task<> {
        co_await m_container.read(wifiPasswordStoreProvider)->setOverride(scope, ssid, password);
    };
    co_await _persist(write);
    if (self)
        co_await loadWifiNetworks();
}

QCoro::Task<> AppController::addManualWifi(QString ssid, std::optional<QString> password) {
    if (!m_state.wifiAvailable())
        co_return;
    // The name is stored trimmed: " Lobby " becomes "Lobby", and a name of nothing but spaces is
    // ignored.
    const QString trimmed = ssid.trimmed();
    if (trimmed.isEmpty())
        co_return;
    QPointer<AppController> self(this);
    const QString scope = _wifiScope();
    const QString stored = password.value_or(QString());
    const StoreWrite write = [this, scope, trimmed, stored]() -> QCoro::Task<> {
        co_await m_container.read(wifiPasswordStoreProvider)->addManual(scope, trimmed, stored);
    };
    co_await _persist(write);
    if (self)
        co_await loadWifiNetworks();
}

QCoro::Task<> AppController::removeManualWifi(QString ssid) {
    if (!m_state.wifiAvailable())
        co_return;
    QPointer<AppController> self(this);
    const QString scope = _wifiScope();
    const StoreWrite write = [this, scope, ssid]() -> QCoro::Task<> {
        co_await m_container.read(wifiPasswordStoreProvider)->removeManual(scope, ssid);
    };
    co_await _persist(write);
    // The object may have been destroyed during the write, and loading reads its members.
    if (self)
        co_await loadWifiNetworks();
}

QCoro::Task<> AppController::setWifiVisible(bool visible) {
    const auto store = [this, visible]() -> QCoro::Task<> {
        co_await m_container.read(settingsStoreProvider)->setWifiVisible(visible);
    };
    // The lambda returns nothing, which applyResult counts as a change to publish. It runs only
    // after the store write has succeeded.
    co_await _run({}, store, [visible](AppState &next) { _withWifiVisible(next, visible); });
}

namespace {

/** The new profile of an import: one controller per distinct address, the first shared one active. */
Profile importedProfile(const ProfileShare &share) {
    Profile profile = Profile::create(share.name);
    for (const auto &shared : share.controllers) {
        SavedController controller;
        // The normalized address doubles as the controller's id, and importSharedProfile files the
        // shared networks under the same value. Both must be derived alike, or the networks would
        // not be found under _wifiScope once this controller is active.
        controller.id = UnifiClient::normalizeBase(shared.host).toString();
        controller.name = shared.name;
        controller.host = controllerAddress(shared.host);
        controller.apiKey = shared.apiKey;
        controller.certFingerprint = shared.certFingerprint;
        controller.viaProxy = shared.viaProxy;
        profile = profile.withController(controller);
    }
    Profile::Changes changes;
    // first() needs a non-empty list; importSharedProfile returns early for an empty one. The id
    // is computed as in the loop above, so it names a controller that is in the profile.
    changes.activeControllerId = UnifiClient::normalizeBase(share.controllers.first().host).toString();
    return profile.copyWith(changes);
}

} // namespace

// Saves and selects the profile, publishes it, adds the shared networks one at a time, and
// connects last. An empty share changes nothing.
QCoro::Task<> AppController::importSharedProfile(ProfileShare share) {
    if (share.controllers.isEmpty())
        co_return;
    QPointer<AppController> self(this);
    const Profile profile = importedProfile(share);
    const StoreWrite save = [this, profile]() -> QCoro::Task<> {
        auto store = m_container.read(profileStoreProvider);
        // Stored before it is selected, so a failed upsert leaves the stored selection unchanged
        // instead of naming a profile that was not saved.
        co_await store->upsert(profile);
        co_await store->setSelectedId(profile.id);
    };
    co_await _persist(save);
    if (!self)
        co_return;
    {
        AppState next = m_state;
        next.profiles = _withProfile(m_state.profiles, profile);
        next.selectedProfileId = profile.id;
        publish(next);
    }
    // Each network on its own, so one refused write does not lose the others.
    for (const auto &shared : share.controllers) {
        const QString scope = UnifiClient::normalizeBase(shared.host).toString();
        for (const auto &wifi : shared.wifi) {
            const StoreWrite add = [this, scope, wifi]() -> QCoro::Task<> {
                co_await m_container.read(wifiPasswordStoreProvider)
                    ->addManual(scope, wifi.ssid, wifi.password);
            };
            co_await _persist(add);
            if (!self)
                co_return;
        }
    }
    // Comes after the network writes, so those have been attempted before the connection starts.
    if (const std::optional<SavedController> active = profile.activeController())
        co_await connectController(*active, profile.id);
}
