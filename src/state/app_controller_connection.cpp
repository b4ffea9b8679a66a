// Connecting, the add-controller setup, scanning and the certificate decision.
#include "api/unifi_client.h"
#include "models/controller_address.h"
#include "state/app_controller.h"

#include "models/site_choice.h"
#include "state/app_controller_run.h"
#include "state/profile_store.h"
#include "state/providers.h"

#include <stdexcept>

namespace {

// Absent and blank text both come back absent: " admin " gives "admin", and three spaces give
// nothing.
std::optional<QString> trimmedOrAbsent(const std::optional<QString> &text) {
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Used for passwords, so nothing is trimmed: a password of one space stays as it is, and only an
// empty one becomes absent.
std::optional<QString> nonEmptyOrAbsent(const std::optional<QString> &text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

// The id is the normalised base address, so spellings of a host that normalise alike lead to the
// same controller.
QString controllerIdFor(const QString &host) { return UnifiClient::normalizeBase(host).toString(); }

/** The profile the new controller joins, with it added or replaced and made active. */
Profile targetProfile(const QList<Profile> &profiles, const AppController::ConnectOptions &options,
                      const SavedController &controller, const QDateTime &now) {
    // The first match decides: the setup's profile, the profile asked for by id, the profile that
    // already holds this controller, and last a new profile named after the controller. An
    // intoProfileId that is no longer in the list falls through to the later choices.
    std::optional<Profile> target = options.setupProfile;
    if (!target && options.intoProfileId) {
        for (const auto &p : profiles)
            if (p.id == *options.intoProfileId) {
                target = p;
                break;
            }
    }
    if (!target)
        target = AppController::_profileOf(profiles, controller.id);
    if (!target)
        target = Profile::create(controller.name);
    SavedController joined = controller;
    // The site chosen on this controller last time stays remembered across connects.
    if (!joined.siteId)
        for (const SavedController &saved : target->controllers)
            if (saved.id == controller.id)
                joined.siteId = saved.siteId;
    // Only a value is built here; storing and showing it is left to connect.
    Profile kept = target->withController(joined);
    kept.activeControllerId = controller.id;
    kept.lastUsedAt = now;
    return kept;
}

} // namespace

// Works without a client too, so it may be called at any time, also twice in a row.
void AppController::closeClient() {
    if (m_client)
        m_client->close();
    m_client.reset();
}

// The work is split into lambdas that _run calls: `attempt` talks to the controller and stores the
// profile, `show` puts a success into the state, and `failed` does the same for a failure. They
// refer to locals of this coroutine, which stay alive because _run is awaited. Nothing of the old
// connection is touched before `show`, so a failed attempt leaves it in use.
QCoro::Task<> AppController::connect(QString host, QString apiKey, QString name, std::optional<QString> id,
                                     ConnectOptions options) {
    if (m_state.connecting)
        co_return;
    // Stored and shown from here on as written once, however it was typed.
    host = controllerAddress(host);
    QPointer<AppController> self(this);
    // Shared with the client: it goes in with the expected fingerprint, and what the client saw is
    // read from it after the requests.
    auto pin = std::make_shared<CertificatePin>(options.pinnedFingerprint);
    // Which saved controller (and profile) this attempt is about, for a certificate warning.
    QString attemptedId = id.value_or(QString());
    std::optional<QString> attemptedProfileId =
        options.setupProfile ? std::optional<QString>(options.setupProfile->id) : options.intoProfileId;
    std::shared_ptr<UnifiClient> client;
    struct Connected {
        QList<Site> sites;
        std::optional<ProxyInfo> proxy;
        QList<Profile> profiles;
        Profile kept;
    };
    // Absent when the controller went away on the way.
    const auto attempt = [&]() -> QCoro::Task<std::optional<Connected>> {
        try {
            if (!id)
                attemptedId = controllerIdFor(host);
            // Looks for the profile that holds this controller, so that a certificate warning can
            // name it. Without one the warning carries no profile id.
            if (!attemptedProfileId) {
                if (const auto owner = _profileOf(m_state.profiles, attemptedId))
                    attemptedProfileId = owner->id;
            }
            const ClientFactory factory = *m_container.read(clientFactoryProvider);
            client = factory(host, apiKey, pin);
            const auto username = trimmedOrAbsent(options.username);
            const auto password = nonEmptyOrAbsent(options.password);
            // A login needs both parts; a user name alone is not handed to the client. Login and
            // kind are set before verify, the first request awaited on the client.
            if (username && password)
                client->setClassicLogin(*username, *password);
            client->setControllerKind(options.kind);
            co_await client->verify();
            Connected connected;
            connected.sites = co_await client->listSites();
            // A controller used through its classic API has no proxy in front (and no scopes).
            if (!client->classicOnly())
                connected.proxy = co_await client->probeProxy();
            // Everything below reads members, so a destroyed controller has to end the attempt
            // here. The empty result makes `show` return false, and nothing is published or
            // stored.
            if (!self)
                co_return std::nullopt;

            connected.profiles = m_state.profiles;
            const QDateTime now = QDateTime::currentDateTime();
            SavedController controller;
            // A given id is kept even when the host now normalises to something else, so the saved
            // entry is replaced and no second one appears.
            controller.id = id ? *id : controllerIdFor(host);
            controller.name = name.trimmed().isEmpty() ? host : name.trimmed();
            controller.host = host;
            controller.apiKey = apiKey;
            controller.username = trimmedOrAbsent(options.username);
            controller.password = nonEmptyOrAbsent(options.password);
            controller.rememberAdminPassword = options.rememberAdminPassword;
            // A fingerprint seen without a mismatch becomes the pin: on a first connection without
            // a pin, seeing "AB" stores "AB". If none was seen, or it did not match, the earlier
            // pin stays, so a differing certificate does not replace it here.
            controller.certFingerprint =
                pin->seenFingerprint && !pin->mismatch ? pin->seenFingerprint : pin->pinnedFingerprint;
            controller.viaProxy = connected.proxy.has_value();
            controller.kind = client->controllerKind();
            controller.lastUsedAt = now;
            const Profile kept = targetProfile(connected.profiles, options, controller, now);
            connected.kept = kept;

            if (options.setupProfile) {
                // A setup never ends in a profile that was not stored: a refusal fails the attempt.
                auto store = m_container.read(profileStoreProvider);
                // The profile is written before the selection, so that the selected id names a
                // profile the store has.
                co_await store->upsert(kept);
                co_await store->setSelectedId(kept.id);
            } else {
                const StoreWrite write = [this, kept]() -> QCoro::Task<> {
                    auto store = m_container.read(profileStoreProvider);
                    co_await store->upsert(kept);
                    co_await store->setSelectedId(kept.id);
                };
                // Outside a setup the connection counts more than the write: a refusal only raises
                // saveFailed, and the attempt goes on to `show`.
                co_await _persist(write);
            }
            co_return connected;
        } catch (...) {
            // The failed client is closed even when nothing is left to show the failure.
            if (client)
                client->close();
            throw;
        }
    };
    const auto show = [&](AppState &next, std::optional<Connected> connected) {
        if (!connected)
            return false;
        // The old client is closed only now that the new one has passed its requests. The new one
        // must be in m_client before the state is published, since watchers may start loads that
        // use it.
        closeClient();
        m_client = client;
        next.host = host;
        next.setup.reset();
        next.screen = AppScreen::home;
        next.tab = HomeTab::create;
        next.proxyInfo = connected->proxy;
        next.classicApi = client->classicOnly();
        next.sites = connected->sites;
        const std::optional<SavedController> active = connected->kept.activeController();
        // The site remembered for this controller is offered to initialSite, which picks from the
        // sites just listed; the remembered one may be absent.
        next.selectedSite = initialSite(connected->sites, active ? active->siteId : std::nullopt);
        // Vouchers and networks belong to the former connection and must not show under the new
        // controller.
        next.created.clear();
        next.allVouchers.clear();
        next.wifiNetworks.clear();
        next.hiddenWifiSsids.clear();
        next.profiles = _withProfile(connected->profiles, connected->kept);
        next.selectedProfileId = connected->kept.id;
        return true;
    };
    // A certificate failure becomes a warning that asks for a decision, and `error` stays empty.
    // The warning carries the ids of the attempt because trustNewCertificate needs them to find
    // the exact controller; any other failure goes through _msg.
    const auto failed = [&](AppState &next, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const UnifiCertificateException &e) {
            next.certificateWarning = CertificateWarning{
                e.host, e.expectedFingerprint, e.presentedFingerprint, attemptedId, attemptedProfileId};
        } catch (...) {
            next.error = _msg(failure);
        }
    };
    // A warning from an earlier attempt goes away as soon as a new one starts, so it cannot be
    // answered for the wrong controller.
    const auto starting = [](AppState &next) { next.certificateWarning.reset(); };
    co_await _run({.busy = &AppState::connecting, .starting = starting, .failed = failed}, attempt, show);
}

// Repeats a connection from what was saved. The stored fingerprint is passed as the pin, so the
// controller is held to the certificate accepted before.
QCoro::Task<> AppController::connectController(SavedController controller, std::optional<QString> profileId) {
    ConnectOptions options;
    options.intoProfileId = profileId;
    options.password = controller.password;
    options.pinnedFingerprint = controller.certFingerprint;
    options.rememberAdminPassword = controller.rememberAdminPassword;
    options.username = controller.username;
    options.kind = controller.kind;
    co_await connect(controller.host, controller.apiKey, controller.name, controller.id, options);
}

// A profile with an active controller is connected through it. Without one, the profile is only
// selected and the setup opens so that a controller can be added to it.
QCoro::Task<> AppController::connectProfile(Profile profile) {
    if (const auto active = profile.activeController()) {
        co_await connectController(*active, profile.id);
        co_return;
    }
    QPointer<AppController> self(this);
    const QString profileId = profile.id;
    const StoreWrite write = [this, profileId]() -> QCoro::Task<> {
        co_await m_container.read(profileStoreProvider)->setSelectedId(profileId);
    };
    co_await _persist(write);
    if (!self)
        co_return;
    disconnect();
    // Copied after disconnect, which publishes a state of its own; an earlier copy would bring
    // back the sites and vouchers it cleared.
    AppState next = m_state;
    next.selectedProfileId = profileId;
    next.host.clear();
    next.screen = AppScreen::connect;
    publish(next);
    // Comes after publish because it reads the selected profile from m_state; before that, the
    // setup would open for the profile selected earlier.
    showAddController();
}

// Clears what came from the connection in one step. Profiles, the selected profile and the host
// stay, so the user can connect again from there.
void AppController::disconnect() {
    closeClient();
    AppState next = m_state;
    next.screen = AppScreen::connect;
    next.sites.clear();
    next.selectedSite.reset();
    next.created.clear();
    next.allVouchers.clear();
    next.wifiNetworks.clear();
    next.hiddenWifiSsids.clear();
    next.proxyInfo.reset();
    next.classicApi = false;
    publish(next);
}

QCoro::Task<> AppController::trustNewCertificate() {
    if (!m_state.certificateWarning)
        co_return;
    const CertificateWarning warning = *m_state.certificateWarning;
    // Exactly the controller whose connection presented the certificate: another controller on the
    // same host name (another venue's 192.168.1.1, another port) keeps its own pin.
    std::optional<SavedController> found;
    std::optional<Profile> owner;
    for (const Profile &profile : m_state.profiles) {
        // A warning with a profile id is matched in that profile only, since two profiles can hold
        // controllers with the same id. Without a profile id, the first profile that has the
        // controller is taken.
        if (warning.profileId && profile.id != *warning.profileId)
            continue;
        for (const SavedController &c : profile.controllers) {
            if (c.id == warning.controllerId) {
                found = c;
                owner = profile;
                break;
            }
        }
        if (found)
            break;
    }
    // Thrown before anything has changed, so the warning is still in the state when the caller
    // gets the exception.
    if (!found)
        throw std::logic_error(("no controller for " + warning.host).toStdString());
    const SavedController trusted = found->copyWith(warning.presentedFingerprint);
    const Profile updated = owner->withController(trusted);

    QPointer<AppController> self(this);
    co_await _persistProfile(updated);
    if (!self)
        co_return;
    AppState next = m_state;
    next.certificateWarning.reset();
    next.profiles = _withProfile(m_state.profiles, updated);
    publish(next);
    // The new attempt pins exactly the fingerprint that the warning showed, not whatever the
    // controller presents next.
    co_await connectController(trusted, updated.id);
}

void AppController::dismissCertificateWarning() {
    if (!m_state.certificateWarning)
        return;
    AppState next = m_state;
    next.certificateWarning.reset();
    publish(next);
}

// The new controller joins the selected profile; with none selected, this is the same as
// startProfileSetup.
void AppController::showAddController() { _startSetup(m_state.selectedProfile()); }

void AppController::startProfileSetup() { _startSetup(std::nullopt); }

void AppController::_startSetup(std::optional<Profile> profile) {
    // A running attempt ends by replacing the setup and the screen, so neither may be changed
    // under it.
    if (m_state.connecting)
        return;
    ConnectionSetup setup;
    setup.isNewProfile = !profile.has_value();
    // A new profile gets its id here and stays nameless until finishSetup fills in the typed name.
    setup.profile = profile ? *profile : Profile::create(QString());
    // Opening a setup from within a setup keeps the first return screen. Opened from `home` and
    // then started again, cancel still leads to `home`; taking the current screen would lead back
    // to the setup itself.
    setup.returnTo = m_state.setup ? m_state.setup->returnTo : m_state.screen;
    setup.identity = ConnectionSetup::nextIdentity();
    AppState next = m_state;
    next.setup = setup;
    next.screen = AppScreen::addController;
    next.settingsOpen = false;
    next.error.reset();
    next.discovered.clear();
    next.scanFoundNothing = false;
    publish(next);
}

void AppController::cancelSetup() {
    if (m_state.connecting)
        return;
    AppState next = m_state;
    // Without an open setup there is no screen to return to, and the connect screen is shown.
    next.screen = m_state.setup ? m_state.setup->returnTo : AppScreen::connect;
    next.setup.reset();
    next.error.reset();
    publish(next);
}

// Checks and trims the form, finds the profile and a controller already saved for the address, and
// leaves the rest to connect. Incomplete input returns silently without an error in the state, so
// the form has to check it beforehand.
QCoro::Task<> AppController::finishSetup(QString apiKey, QString controllerName, QString host, QString profileName,
                                         std::optional<QString> username, std::optional<QString> password,
                                         bool rememberAdminPassword) {
    if (!m_state.setup || m_state.connecting)
        co_return;
    apiKey = apiKey.trimmed();
    controllerName = controllerName.trimmed();
    host = host.trimmed();
    profileName = profileName.trimmed();
    username = trimmedOrAbsent(username);
    password = nonEmptyOrAbsent(password);
    const bool adminLogin = username && password;
    // Either an API key or a complete administrator login is enough; both names and the host are
    // always required.
    if ((apiKey.isEmpty() && !adminLogin) || controllerName.isEmpty() || host.isEmpty() || profileName.isEmpty())
        co_return;

    const ConnectionSetup setup = *m_state.setup;
    std::optional<Profile> profile;
    if (setup.isNewProfile) {
        // The profile was created when the setup opened, so a second try after a failure uses the
        // same id and does not make another profile.
        profile = setup.profile;
        profile->name = profileName;
    } else {
        // Taken from the current list and not from the setup's copy, so changes made since the
        // setup opened are kept. If the profile was deleted meanwhile, nothing happens. The typed
        // profile name counts only for a new profile.
        for (const auto &p : m_state.profiles)
            if (p.id == setup.profile.id) {
                profile = p;
                break;
            }
        if (!profile)
            co_return;
    }

    // The same controller typed a little differently (trailing slash, no scheme) is updated, not added.
    std::optional<QString> id;
    // Both sides go through controllerAddress, because a saved host may be spelled differently
    // from the typed one. Without a match the id stays absent, and connect derives one from the
    // host.
    const QString address = controllerAddress(host);
    for (const auto &c : profile->controllers)
        if (controllerAddress(c.host) == address) {
            id = c.id;
            break;
        }
    ConnectOptions options;
    options.setupProfile = profile;
    // A user name without a password, or the reverse, is dropped here, and the API key is used
    // alone.
    if (adminLogin) {
        options.username = username;
        options.password = password;
        options.rememberAdminPassword = rememberAdminPassword;
    }
    co_await connect(host, apiKey, controllerName, id, options);
}

QCoro::Task<std::optional<ControllerCheck>> AppController::checkSetupController(QString apiKey, QString host,
                                                                               std::optional<QString> username,
                                                                               std::optional<QString> password) {
    if (!m_state.setup || m_state.connecting)
        co_return std::nullopt;
    apiKey = apiKey.trimmed();
    host = controllerAddress(host.trimmed());
    username = trimmedOrAbsent(username);
    password = nonEmptyOrAbsent(password);
    if (host.isEmpty() || (apiKey.isEmpty() && !(username && password)))
        co_return std::nullopt;

    // This client never becomes m_client, so the current connection is untouched. `attempt` closes
    // it itself, after a success as well as after a failure.
    std::shared_ptr<UnifiClient> client;
    const auto attempt = [&]() -> QCoro::Task<ControllerCheck> {
        try {
            const ClientFactory factory = *m_container.read(clientFactoryProvider);
            // A fresh pin: the check trusts what a first connection would trust, and keeps nothing.
            client = factory(host, apiKey, std::make_shared<CertificatePin>(std::nullopt));
            if (username && password)
                client->setClassicLogin(*username, *password);
            co_await client->verify();
            ControllerCheck check;
            check.sites = (co_await client->listSites()).size();
            check.classicApi = client->classicOnly();
            // A controller used through its classic API is not asked for a proxy, as in connect,
            // and viaProxy stays false.
            if (!check.classicApi)
                check.viaProxy = (co_await client->probeProxy()).has_value();
            // Read after verify and the listing, when the client has had the chance to log in and
            // learn the kind.
            check.kind = client->controllerKind();
            client->close();
            co_return check;
        } catch (...) {
            if (client)
                client->close();
            throw;
        }
    };
    std::optional<ControllerCheck> found;
    // The result goes into a local and not into the state; what _run publishes is then just that
    // the check has ended.
    const auto keep = [&](AppState &, ControllerCheck check) { found = check; };
    const auto starting = [](AppState &next) { next.certificateWarning.reset(); };
    // Shares the `connecting` flag with connect, so a check and a connection cannot run at the
    // same time. No `failed` is given, so a certificate failure lands in `error` like any other
    // and raises no warning.
    const RunEnd end = co_await _run({.busy = &AppState::connecting, .starting = starting}, attempt, keep);
    if (end != RunEnd::done)
        co_return std::nullopt;
    co_return found;
}
