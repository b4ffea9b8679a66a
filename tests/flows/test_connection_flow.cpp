/*
 * Runs an AppController against a simulated controller and checks the state it publishes, the
 * profiles it stores and the requests that reach the simulator. The Flow fixture builds the
 * simulator, the in-memory stores and a provider container whose overrides tie them together, then
 * reads the app from that container. Tests drive the app's coroutines to their end with
 * QCoro::waitFor and compare app->state() with the store and the request log. Faults, certificate
 * swaps and log clearing have to happen between those calls, since they change what the next
 * connection meets. Slots ending in _data fill the rows for the slot of the same name.
 */
#include "../core/core_fakes.h"

#include "api/unifi_client.h"
#include "models/controller_address.h"
#include "sim_controller.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/review_prompt.h"
#include "state/secure_settings_store.h"
#include "state/service_providers.h"

#include <QSignalSpy>
#include <QTest>
#include <qcorotask.h>

namespace {

const QString kVoucherPath = QStringLiteral("/proxy/network/integration/v1/sites/*");

/** An AppController over real clients to a simulated controller, with stores in memory. */
struct Flow {
    // Declared first and so destroyed last: the server outlives the app and the clients that talk
    // to it.
    SimController sim;
    std::shared_ptr<ScriptedProfileStore> profiles = std::make_shared<ScriptedProfileStore>();
    std::shared_ptr<SettingsStore> settings = std::make_shared<InMemorySettingsStore>();
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<AppController> app;
    /** Hands clients a pin of their own, as a plain-HTTP connection would: the given pin never sees a certificate. */
    bool hidePin = false;

    // The simulator is seeded and started before the app exists, so host() already gives a usable
    // address to the first connect. The number of sites matters to the tests: with one site a
    // connect selects it, with two it leaves the choice open.
    explicit Flow(int sites = 2) {
        sim.seed(sites, 6);
        sim.start();
        // The overrides are typed on the interface, so the scripted store is passed as a
        // ProfileStore pointer. The profiles member points at the same object, which lets tests
        // change or read the store behind the app's back.
        std::shared_ptr<ProfileStore> store = profiles;
        auto factory = std::make_shared<ClientFactory>(
            [this](QString host, QString key, std::optional<std::shared_ptr<CertificatePin>> pin) {
                if (hidePin)
                    pin = std::make_shared<CertificatePin>();
                // Everything but the pin goes through to the real factory, so the tests exercise
                // real network clients.
                return defaultClientFactory()(host, key, pin);
            });
        // Shares the settings store with the fixture, so a test can read the counts the prompt
        // writes there.
        auto prompt = std::make_shared<ReviewPrompt>(settings, std::make_shared<StoreReviewer>());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderContainer::Override>{
            ProviderContainer::overrideWith(profileStoreProvider, store),
            ProviderContainer::overrideWith(settingsStoreProvider, settings),
            ProviderContainer::overrideWith(reviewPromptProvider, prompt),
            ProviderContainer::overrideWith(clientFactoryProvider, factory)});
        // Read only after all the overrides are in place, so the app is built on the test stores
        // and factory.
        app = container->read(appControllerProvider);
    }
    ~Flow() {
        // The app goes before the container it came from, and both go while the simulator, the
        // stores and hidePin are still alive. Left to member order, hidePin would go first
        // although the factory still refers to it.
        app.reset();
        container.reset();
    }
    QString host() const { return sim.url(); }
    const AppState &state() const { return app->state(); }
    // Blocks until the attempt has ended, with the event loop running meanwhile. Failure shows in
    // state().error, so callers have to check it themselves.
    void connect(const QString &name = QStringLiteral("Café Nord"), ConnectOptions options = {}) {
        QCoro::waitFor(app->connect(host(), sim.apiKey(), name, std::nullopt, options));
    }
};

} // namespace

// The rows of controllerWithoutIntegrationApi carry these types as column values, so the meta-type
// system has to know them before the test class uses them.
Q_DECLARE_METATYPE(SimController::Kind)
Q_DECLARE_METATYPE(ControllerKind)

class TestConnectionFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newHostCreatesAndSelectsProfile_data() {
        QTest::addColumn<int>("sites");
        QTest::addColumn<QString>("name");
        QTest::newRow("one site, named") << 1 << "Café Nord";
        // A name of blanks only counts as no name: trimmed, it is empty, and the profile is then
        // expected to be named after the controller's address.
        QTest::newRow("two sites, unnamed") << 2 << "   ";
    }
    void newHostCreatesAndSelectsProfile() {
        QFETCH(int, sites);
        QFETCH(QString, name);
        Flow f(sites);
        f.connect(name);
        // A reference to the live state, which is enough here because nothing runs after the
        // connect.
        const AppState &s = f.state();
        QVERIFY2(!s.error, qPrintable(s.error ? s.error->message : QString()));
        QCOMPARE(s.screen, AppScreen::home);
        QCOMPARE(s.tab, HomeTab::create);
        QCOMPARE(s.sites.size(), sites);
        // A single site is selected without asking; with two sites selectedSite must stay empty.
        QCOMPARE(s.selectedSite.has_value(), sites == 1);
        QCOMPARE(s.profiles.size(), 1);
        const Profile &p = s.profiles.first();
        const QString expectedName = name.trimmed().isEmpty() ? controllerAddress(f.host()) : name.trimmed();
        QCOMPARE(p.name, expectedName);
        QCOMPARE(s.selectedProfileId, p.id);
        // The selection has to reach the store as well as the state, or the next start would not
        // know which profile was in use.
        QCOMPARE(f.profiles->selected, p.id);
        const SavedController c = *s.activeController();
        // The id of a saved controller is its normalized address, so the same address gives the
        // same id wherever it is saved. The tests on renaming and on trust depend on this.
        QCOMPARE(c.id, UnifiClient::normalizeBase(f.host()).toString());
        QCOMPARE(c.certFingerprint, f.sim.fingerprint()); // trusted on first use
        QVERIFY(!c.viaProxy && !s.proxyInfo);
        QCOMPARE(f.profiles->profiles, s.profiles);
    }

    void proxyAnswerIsStored() {
        Flow f;
        f.sim.setProxyMode(true);
        SimProxyToken token;
        // The token takes the key that connect() sends, so the simulator recognises the ordinary
        // login as this proxy token.
        token.token = f.sim.apiKey();
        token.name = QStringLiteral("front desk");
        token.scopes = {QStringLiteral("vouchers:create")};
        f.sim.addProxyToken(token);
        f.connect();
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QVERIFY(f.state().proxyInfo);
        QCOMPARE(f.state().proxyInfo->token, QStringLiteral("front desk"));
        QVERIFY(f.state().activeController()->viaProxy);
        // The token's only scope is vouchers:create, so creating is allowed and revoking is not.
        QVERIFY(f.state().canCreateVouchers() && !f.state().canRevokeVouchers());
    }

    // While a connect is running, a second connect and the setup calls must return without effect.
    // A slowed answer holds the first attempt open long enough to try them all.
    void overlappingOperationsAreIgnored() {
        Flow f;
        SimFault slow;
        slow.delayMs = 300;
        // Names the site list exactly, without a wildcard, so the delay falls on the request a
        // connect makes for the sites.
        f.sim.injectFault(QStringLiteral("/proxy/network/integration/v1/sites"), slow);
        f.app->startProfileSetup();
        const auto setup = f.state().setup;
        // Kept as a task instead of being waited for. The coroutine runs up to its first
        // suspension before it returns, so connecting is already true on the next line.
        auto first = f.app->connect(f.host(), f.sim.apiKey(), QStringLiteral("A"), std::nullopt);
        QVERIFY(f.state().connecting);
        const int requestsBefore = f.sim.requestLog().size();
        // Has to return without joining or replacing the first attempt. The controller name
        // checked at the end, A and not B, shows which of the two was carried out.
        QCoro::waitFor(f.app->connect(f.host(), f.sim.apiKey(), QStringLiteral("B"), std::nullopt));
        f.app->showAddController();
        f.app->cancelSetup();
        QCoro::waitFor(f.app->finishSetup(QStringLiteral("k"), QStringLiteral("c"), QStringLiteral("h"), QStringLiteral("p")));
        QCOMPARE(f.state().setup, setup);
        QCOMPARE(f.state().screen, AppScreen::addController);
        // The first attempt must be finished before the test ends, as it still works on the app
        // that Flow is about to release.
        QCoro::waitFor(first);
        QCOMPARE(f.state().profiles.size(), 1);
        QCOMPARE(f.state().profiles.first().controllers.first().name, QStringLiteral("A"));
        QVERIFY(f.sim.requestLog().size() > requestsBefore); // only the first attempt went on
    }

    void sameAddressUpdatesController_data() {
        QTest::addColumn<QString>("variant");
        QTest::newRow("trailing slash") << "/";
        QTest::newRow("no scheme") << "noscheme";
        QTest::newRow("capitals, slashes, blanks") << "capitals";
    }
    void sameAddressUpdatesController() {
        QFETCH(QString, variant);
        Flow f;
        f.app->startProfileSetup();
        // The arguments run key, controller name, host, profile name. Here Bar becomes the
        // controller and Café the profile.
        QCoro::waitFor(f.app->finishSetup(f.sim.apiKey(), QStringLiteral("Bar"), f.host(), QStringLiteral("Café")));
        QCOMPARE(f.state().screen, AppScreen::home);
        const QString id = f.state().activeController()->id;

        // One way of writing it, whichever way it was typed: no scheme for HTTPS, no trailing slash.
        const QString written = f.host().mid(QStringLiteral("https://").size());
        QCOMPARE(f.state().activeController()->host, written);
        const QString other = variant == QLatin1String("/")          ? f.host() + QLatin1Char('/')
                              : variant == QLatin1String("noscheme") ? written
                                                                     : QStringLiteral("  HTTPS://") + written + QStringLiteral("//");
        // Opened from a live connection, the setup adds to the current profile, hence isNewProfile
        // is false. The profile name x passed below must therefore be ignored and Café kept.
        f.app->showAddController();
        QVERIFY(!f.state().setup->isNewProfile);
        QCoro::waitFor(f.app->finishSetup(f.sim.apiKey(), QStringLiteral("Bar renamed"), other, QStringLiteral("x")));
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QCOMPARE(f.state().profiles.size(), 1);
        const Profile p = f.state().profiles.first();
        QCOMPARE(p.name, QStringLiteral("Café"));
        QCOMPARE(p.controllers.size(), 1);
        // The id is unchanged and the list still has one entry, so the controller was updated in
        // place: a new name on the old record, not a second record.
        QCOMPARE(p.controllers.first().id, id);
        QCOMPARE(p.controllers.first().name, QStringLiteral("Bar renamed"));
        QCOMPARE(p.controllers.first().host, written);
        QCOMPARE(f.state().host, written);
    }

    void failedAttemptKeepsConnection() {
        Flow f;
        f.connect();
        // A copy on purpose. state() returns a reference to the live state, and comparing that
        // with itself after the failed attempt would prove nothing.
        const AppState before = f.state();
        const auto client = f.app->client();
        QCoro::waitFor(f.app->connect(f.host(), QStringLiteral("wrong-key"), QStringLiteral("X"), std::nullopt));
        QVERIFY(f.state().error);
        QCOMPARE(f.state().error->statusCode, 401);
        // The same client object, not merely an equal one: a failed attempt must not replace the
        // client before it has succeeded.
        QCOMPARE(f.app->client(), client);
        QCOMPARE(f.state().screen, AppScreen::home);
        QCOMPARE(f.state().sites, before.sites);
        QCOMPARE(f.state().profiles, before.profiles);
        // Two sites leave none selected after the connect, and loadVouchers does nothing without
        // one. The count of 6 below is what Flow seeds.
        f.app->selectSite(f.state().sites.first());
        QCoro::waitFor(f.app->loadVouchers()); // the old connection still works
        QVERIFY(!f.state().error);
        QCOMPARE(f.state().allVouchers.size(), 6);
    }

    // A setup exists to save a controller, so a store that refuses the write makes the whole
    // attempt fail: no client is left, and the setup stays open as it was, ready for another try.
    void refusedSaveDuringSetupFailsAttempt() {
        Flow f;
        f.profiles->refuseWrites = true;
        f.app->startProfileSetup();
        const auto setup = f.state().setup;
        QCoro::waitFor(f.app->finishSetup(f.sim.apiKey(), QStringLiteral("Bar"), f.host(), QStringLiteral("Café")));
        QCOMPARE(f.state().screen, AppScreen::addController);
        QCOMPARE(f.state().setup, setup);
        QVERIFY(f.state().error);
        // The refusal is reported as an ordinary error on the form; saveFailed, the separate
        // notice, stays false in this case.
        QCOMPARE(f.state().error->code, UnifiErrorCode::fromController);
        QVERIFY(!f.state().saveFailed);
        QVERIFY(!f.app->client());

        // Outside a setup the same refusal only raises the notice; the connection is made.
        f.app->cancelSetup();
        f.connect();
        QCOMPARE(f.state().screen, AppScreen::home);
        QVERIFY(f.state().saveFailed);
    }

    void setupRules() {
        Flow f;
        f.app->startProfileSetup();
        // With no connection, cancelling leads back to the connect screen.
        QCOMPARE(f.state().setup->returnTo, AppScreen::connect);
        QCoro::waitFor(f.app->finishSetup(f.sim.apiKey(), QStringLiteral("Bar"), f.host(), QStringLiteral("   ")));
        QCOMPARE(f.state().screen, AppScreen::addController); // blank profile name: nothing happens
        QVERIFY(f.sim.requestLog().isEmpty());
        f.app->cancelSetup();
        QCOMPARE(f.state().screen, AppScreen::connect);
        QVERIFY(!f.state().setup);

        // An empty profile: disconnect, then straight into adding its first controller.
        f.connect();
        Profile empty = Profile::create(QStringLiteral("Empty"));
        // Goes straight into the store, so the app does not know the profile until loadProfiles
        // reads it again.
        f.profiles->profiles.append(empty);
        QCoro::waitFor(f.app->loadProfiles());
        // There is no controller to connect to, so this drops the current client, selects the
        // profile and opens the setup for it. As the old connection is gone, returnTo is the
        // connect screen and not home.
        QCoro::waitFor(f.app->connectProfile(empty));
        QVERIFY(!f.state().setup->isNewProfile);
        QCOMPARE(f.state().screen, AppScreen::addController);
        QCOMPARE(f.state().setup->profile.id, empty.id);
        QCOMPARE(f.state().setup->returnTo, AppScreen::connect);
        QVERIFY(!f.app->client());
        QCOMPARE(f.state().selectedProfileId, empty.id);
        f.app->cancelSetup();
        QCOMPARE(f.state().screen, AppScreen::connect);
    }

    void certificateChangeRoundTrip() {
        Flow f;
        f.connect();
        const QString oldFingerprint = f.sim.fingerprint();
        // Copied before the swap, so it carries the old fingerprint into both later attempts.
        const Profile profile = f.state().profiles.first();
        f.app->disconnect();

        const QString newFingerprint = f.sim.swapCertificate();
        // Empties the log of the first connect, so that whatever it holds afterwards was sent to
        // the new certificate.
        f.sim.clearRequestLog();
        QCoro::waitFor(f.app->connectProfile(profile));
        QVERIFY(f.state().certificateWarning);
        QCOMPARE(f.state().certificateWarning->expectedFingerprint, oldFingerprint);
        QCOMPARE(f.state().certificateWarning->presentedFingerprint, newFingerprint);
        QCOMPARE(f.state().certificateWarning->host, QStringLiteral("127.0.0.1"));
        QVERIFY(f.sim.requestLog().isEmpty()); // nothing, and so no key, reached the new certificate
        QCOMPARE(f.state().screen, AppScreen::connect);

        // Cancelling changes nothing; the next attempt warns again.
        f.app->dismissCertificateWarning();
        QVERIFY(!f.state().certificateWarning);
        // The warning alone must not touch the saved fingerprint; only trustNewCertificate may
        // replace it.
        QCOMPARE(f.state().profiles.first().controllers.first().certFingerprint, oldFingerprint);
        QCoro::waitFor(f.app->connectProfile(profile));
        QVERIFY(f.state().certificateWarning);

        // Stores the new fingerprint and also connects again: the screen is home afterwards
        // without another call, and both the state and the store hold the new value.
        QCoro::waitFor(f.app->trustNewCertificate());
        QVERIFY(!f.state().certificateWarning);
        QCOMPARE(f.state().screen, AppScreen::home);
        QCOMPARE(f.state().activeController()->certFingerprint, newFingerprint);
        QCOMPARE(f.profiles->profiles.first().controllers.first().certFingerprint, newFingerprint);
    }

    void trustWithoutSavedControllerFails() {
        Flow f;
        f.sim.swapCertificate();
        ConnectOptions options;
        // A well-formed fingerprint that the simulator's certificate does not have, so the connect
        // ends in a warning. The attempt never succeeded, so no controller was saved and trust has
        // nothing to pin to.
        options.pinnedFingerprint = QString(64, QLatin1Char('a'));
        f.connect(QStringLiteral("x"), options);
        QVERIFY(f.state().certificateWarning);
        QString failure;
        // The exception is caught inside a coroutine and kept as text, because QCOMPARE contains a
        // plain return and cannot stand in one. The lambda is a temporary, but it lives until
        // waitFor returns, so its captured references stay valid while the task runs.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await f.app->trustNewCertificate();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
        }());
        QCOMPARE(failure, QStringLiteral("no controller for 127.0.0.1"));
        QVERIFY(f.state().certificateWarning);
    }

    // Two ways to confuse saved controllers: the same host name with different ports inside one
    // profile, and the same address, and so the same id, in two profiles. The first shows that the
    // host does not identify a controller, the second that the id alone does not either.
    void trustRepinsExactlyTheControllerThatWarned_data() {
        QTest::addColumn<bool>("otherPort");
        QTest::newRow("same host, other port, one profile") << true;
        QTest::newRow("same address in another profile") << false;
    }
    void trustRepinsExactlyTheControllerThatWarned() {
        QFETCH(bool, otherPort);
        Flow f;
        SimController other;
        other.seed(1, 2);
        other.start();
        f.connect(QStringLiteral("Bar"));
        const QString firstProfile = f.state().profiles.first().id;
        if (otherPort) {
            ConnectOptions into;
            // Adds the second server to the existing profile, so both controllers share a profile
            // and the host 127.0.0.1.
            into.intoProfileId = firstProfile;
            QCoro::waitFor(f.app->connect(other.url(), other.apiKey(), QStringLiteral("Terrace"), std::nullopt, into));
        } else {
            ConnectOptions setup;
            // Saves the same server again under a profile of its own, although the first profile
            // already has that address.
            setup.setupProfile = Profile::create(QStringLiteral("Venue B"));
            f.connect(QStringLiteral("Bar"), setup);
        }
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        // The controller that warns is the later one in the order trust used to search.
        struct Saved {
            QString profileId;
            SavedController controller;
        };
        QList<Saved> saved;
        for (const Profile &p : f.state().profiles)
            for (const SavedController &c : p.controllers)
                saved.append({p.id, c});
        QCOMPARE(saved.size(), 2);
        const Saved target = saved.last();
        SimController &server = otherPort ? other : f.sim;
        // Read before the swap: from then on fingerprint() gives the new certificate, while the
        // untouched record must still hold this one.
        const QString before = server.fingerprint();
        const QString presented = server.swapCertificate();

        QCoro::waitFor(f.app->connectController(target.controller, target.profileId));
        const auto warning = f.state().certificateWarning;
        QVERIFY(warning);
        QCOMPARE(warning->controllerId, target.controller.id);
        QCOMPARE(warning->profileId, target.profileId);
        QCoro::waitFor(f.app->trustNewCertificate());
        QVERIFY(!f.state().certificateWarning);
        QCOMPARE(f.state().selectedProfileId, target.profileId);
        QCOMPARE(f.state().activeController()->id, target.controller.id);

        // Checks the published profiles and the stored ones alike, since a wrong pin could sit in
        // just one of them.
        for (const QList<Profile> &profiles : {f.state().profiles, f.profiles->profiles}) {
            for (const Profile &p : profiles) {
                for (const SavedController &c : p.controllers) {
                    const bool isTarget = p.id == target.profileId && c.id == target.controller.id;
                    // The target must have the new fingerprint. The other record keeps its own:
                    // with two servers that is the fingerprint of f.sim, which was not swapped;
                    // with one server it is the value read before the swap.
                    QCOMPARE(c.certFingerprint, isTarget ? presented : (otherPort ? f.sim.fingerprint() : before));
                }
            }
        }
        if (otherPort) {
            // The controller on the other port still connects without a warning.
            QCoro::waitFor(f.app->connectController(saved.first().controller, saved.first().profileId));
            QVERIFY(!f.state().certificateWarning);
            QCOMPARE(f.state().activeController()->id, saved.first().controller.id);
        }
    }

    void noCertificateSeenKeepsFingerprint() {
        Flow f;
        // The client gets a pin of its own, so the one the app holds stays empty after the
        // connect. The app must then keep the fingerprint passed in the options instead of saving
        // an empty one.
        f.hidePin = true;
        ConnectOptions options;
        options.pinnedFingerprint = QStringLiteral("kept");
        f.connect(QStringLiteral("Bar"), options);
        QCOMPARE(f.state().activeController()->certFingerprint, QStringLiteral("kept"));
    }

    void chosenSiteIsRememberedPerController() {
        Flow f;
        f.connect();
        // Two sites and nothing remembered yet: the choice is the user's.
        QCOMPARE(f.state().sites.size(), 2);
        QVERIFY(!f.state().selectedSite);
        const Site terrace = f.state().sites.at(1);
        f.app->selectSite(terrace);
        QCOMPARE(f.state().selectedSite, terrace);
        // selectSite gives back no task to wait for, so the store is polled until the site id
        // arrives.
        QTRY_COMPARE(f.profiles->profiles.first().controllers.first().siteId, std::optional<QString>(terrace.id));

        // The next connect opens on it, for the same saved controller.
        f.app->disconnect();
        QVERIFY(!f.state().selectedSite);
        // Passes the profile from the current state, which by now includes the remembered site.
        // With two sites, only that memory can explain a selection after this connect.
        QCoro::waitFor(f.app->connectProfile(f.state().profiles.first()));
        QCOMPARE(f.state().selectedSite, std::optional<Site>(terrace));
        QCOMPARE(f.state().profiles.first().controllers.first().siteId, std::optional<QString>(terrace.id));
    }

    // Without a selected site, loading, creating and revoking must be complete no-ops: no request
    // and not even a stateChanged signal.
    void voucherOperationsNeedASite() {
        Flow f;
        f.connect();
        QVERIFY(!f.state().selectedSite);
        f.sim.clearRequestLog();
        QSignalSpy spy(f.app.get(), &AppController::stateChanged);
        QCoro::waitFor(f.app->loadVouchers());
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Day pass"), 1, 1440, 1}));
        QCoro::waitFor(f.app->revokeVouchers({Voucher{}}));
        QCOMPARE(spy.count(), 0);
        QVERIFY(f.sim.requestLog().isEmpty());
    }

    // However the controller answers a creation, created must end up with the two vouchers asked
    // for. The mode travels as an int and is cast back in the test.
    void creationFallsBackToMatching_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("codes") << int(SimController::CreateMode::codes);
        QTest::newRow("empty list") << int(SimController::CreateMode::emptyList);
        QTest::newRow("without codes") << int(SimController::CreateMode::withoutCodes);
    }
    void creationFallsBackToMatching() {
        QFETCH(int, mode);
        Flow f(1);
        f.connect();
        f.sim.setCreateMode(SimController::CreateMode(mode));
        const CreateVoucherRequest request{QStringLiteral("Quiz night"), 2, 95, 1};
        QCoro::waitFor(f.app->createVoucher(request));
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QVERIFY(!f.state().creating);
        QCOMPARE(f.state().created.size(), 2);
        for (const auto &v : f.state().created) {
            QCOMPARE(v.name, QStringLiteral("Quiz night"));
            QCOMPARE(v.timeLimitMinutes, 95);
            // The length of the code is checked except in the mode without codes, where the name
            // and the time limit are what identifies the vouchers.
            if (mode != int(SimController::CreateMode::withoutCodes))
                QCOMPARE(v.code.size(), 10);
        }
    }

    // A controller without the Network Integration API, set up with an administrator's login and
    // no API key: the connection, the stored kind and the voucher operations of the tabs.
    void controllerWithoutIntegrationApi_data() {
        QTest::addColumn<SimController::Kind>("kind");
        QTest::addColumn<ControllerKind>("stored");
        QTest::addColumn<QString>("login");
        QTest::newRow("self-hosted") << SimController::Kind::selfHosted << ControllerKind::selfHosted
                                     << QStringLiteral("/api/login");
        QTest::newRow("console without the Integration API")
            << SimController::Kind::classicOnly << ControllerKind::console << QStringLiteral("/api/auth/login");
    }
    void controllerWithoutIntegrationApi() {
        QFETCH(SimController::Kind, kind);
        QFETCH(ControllerKind, stored);
        QFETCH(QString, login);
        Flow f(1);
        f.sim.setKind(kind);
        ConnectOptions options;
        options.username = f.sim.classicUsername();
        options.password = f.sim.classicPassword();
        // The later connectController call passes no password, so it depends on the one kept from
        // this connect.
        options.rememberAdminPassword = true;
        QCoro::waitFor(f.app->connect(f.host(), QString(), QStringLiteral("Back office"), std::nullopt, options));
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QCOMPARE(f.state().screen, AppScreen::home);
        QVERIFY(!f.state().proxyInfo);
        QVERIFY(f.state().canCreateVouchers() && f.state().canRevokeVouchers());
        QCOMPARE(f.state().selectedSite->name, QStringLiteral("Default"));
        // Copied, because the same record is used for the second connect after the state has
        // changed several times.
        const SavedController controller = *f.state().activeController();
        QCOMPARE(controller.kind, stored);
        QCOMPARE(controller.apiKey, QString());
        QCOMPARE(controller.username, f.sim.classicUsername());
        QVERIFY(!controller.viaProxy);
        QCOMPARE(f.profiles->profiles, f.state().profiles);

        // Create, find it in the list, revoke it.
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Table 9"), 2, 240, 1}));
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QCOMPARE(f.state().created.size(), 2);
        const Voucher made = f.state().created.first();
        QCOMPARE(made.name, QStringLiteral("Table 9"));
        QCoro::waitFor(f.app->loadVouchers());
        // Six seeded vouchers and the two just created make 8; revoking one leaves 7.
        QCOMPARE(f.state().allVouchers.size(), 8);
        QVERIFY(std::any_of(f.state().allVouchers.begin(), f.state().allVouchers.end(),
                            [&](const Voucher &v) { return v.id == made.id && v.code == made.code; }));
        QCoro::waitFor(f.app->revokeVoucher(made));
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QCOMPARE(f.state().allVouchers.size(), 7);
        QVERIFY(std::none_of(f.state().allVouchers.begin(), f.state().allVouchers.end(),
                             [&](const Voucher &v) { return v.id == made.id; }));

        // Connecting again goes straight to the login of the stored kind.
        f.sim.clearRequestLog();
        QCoro::waitFor(f.app->connectController(controller, f.state().selectedProfileId));
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        QStringList logins;
        for (const SimRequest &r : f.sim.requestLog())
            if (r.path.endsWith(QLatin1String("/login")))
                logins << r.path;
        // Compares the whole list: exactly one login, at the path of the stored kind. Trying the
        // other kind's path first would add an entry and fail here.
        QCOMPARE(logins, QStringList{login});
    }

    // Needs no simulator: only the discovery function is replaced. Of the two devices it reports,
    // the access point has to be dropped and the udm-pro kept.
    void scanKeepsLikelyControllers() {
        ProviderContainer container({ProviderContainer::overrideWith(
            discoverFnProvider, std::make_shared<DiscoverFn>([](std::optional<std::chrono::milliseconds>) -> QCoro::Task<QList<Discovered>> {
                // The counter is static, so it lasts for the whole process: the first call answers
                // and later ones throw. As the lambda is a coroutine, the exception comes out
                // where its task is awaited, not at the call.
                static int calls = 0;
                if (++calls > 1)
                    throw std::runtime_error("socket closed");
                co_return QList<Discovered>{{QStringLiteral("10.0.0.2"), std::nullopt, QStringLiteral("ap-lobby"), QStringLiteral("U6-Lite"), std::nullopt},
                                            {QStringLiteral("10.0.0.1"), std::nullopt, QStringLiteral("udm-pro"), std::nullopt, std::nullopt}};
            }))});
        auto app = container.read(appControllerProvider);
        QCoro::waitFor(app->scan());
        QCOMPARE(app->state().discovered.size(), 1);
        QCOMPARE(app->state().discovered.first().address, QStringLiteral("10.0.0.1"));
        QVERIFY(!app->state().scanning && !app->state().scanFoundNothing);
        QCoro::waitFor(app->scan()); // a failed scan reads as nothing found; earlier results stay
        QVERIFY(app->state().scanFoundNothing);
        QCOMPARE(app->state().discovered.size(), 1);
    }

    void creationTellsReviewPrompt() {
        Flow f(1);
        f.connect();
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Day pass"), 3, 1440, 1}));
        // The count is polled because it may be written after createVoucher has finished. It goes
        // up by the number of vouchers, 3, not by one per request.
        QTRY_COMPARE(QCoro::waitFor(f.settings->getReviewStats()).vouchersCreated, 3);
        f.sim.injectFault(QStringLiteral("/proxy/network/integration/v1/sites/*"), SimFault::answer(500, "{}"));
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Day pass"), 1, 1440, 1}));
        QVERIFY(f.state().error);
        // Gives a late write time to arrive; without the wait, an unchanged count would say
        // little.
        QTest::qWait(50);
        QCOMPARE(QCoro::waitFor(f.settings->getReviewStats()).vouchersCreated, 3); // a failed creation counts nothing
    }

    void bulkRevokeStopsAtFirstFailure() {
        Flow f(1);
        f.connect();
        QCoro::waitFor(f.app->loadVouchers());
        QCOMPARE(f.state().allVouchers.size(), 6);
        const QList<Voucher> five = f.state().allVouchers.mid(0, 5);
        SimFault refuse = SimFault::answer(500, R"({"statusCode":500,"statusName":"ERR","message":"Storage busy"})");
        // Limits the fault to deletion, so other requests for this voucher are answered as usual.
        refuse.method = "DELETE";
        f.sim.injectFault(QStringLiteral("/proxy/network/integration/v1/sites/%1/hotspot/vouchers/%2")
                              .arg(f.state().selectedSite->id, five[2].id),
                          refuse);
        QSignalSpy errors(f.app.get(), &AppController::errorChanged);
        QCoro::waitFor(f.app->revokeVouchers(five));
        QVERIFY(errors.count() >= 1); // published, then cleared again by the reload
        // The first two of the five are gone and the third was refused, so 6 - 2 = 4 remain. The
        // fourth and fifth must never have been tried.
        QCOMPARE(f.state().allVouchers.size(), 4);
        QStringList left;
        for (const auto &v : f.state().allVouchers)
            left << v.id;
        QVERIFY(!left.contains(five[0].id) && !left.contains(five[1].id));
        QVERIFY(left.contains(five[2].id) && left.contains(five[3].id) && left.contains(five[4].id));
        int deletes = 0;
        for (const auto &r : f.sim.requestLog())
            deletes += r.method == "DELETE";
        // Two deletions that worked and the refused one; a loop that went on after the failure
        // would give 5.
        QCOMPARE(deletes, 3);
    }

    // A voucher just created is in two lists, created and allVouchers, and revoking it has to take
    // it out of both.
    void revokeRemovesFromCreated() {
        Flow f(1);
        f.connect();
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Table 7"), 1, 60, 1}));
        const Voucher v = f.state().created.first();
        QCoro::waitFor(f.app->loadVouchers());
        QCoro::waitFor(f.app->revokeVoucher(v));
        QVERIFY(f.state().created.isEmpty());
        for (const auto &other : f.state().allVouchers)
            QVERIFY(other.id != v.id);
    }

    void listOrderingAndMatching() {
        // Ages count back from a fixed noon, so a higher number means an older voucher and the
        // result does not depend on the clock. Without an age, createdAt stays empty.
        auto voucher = [](QString id, std::optional<int> ageMinutes, QString name = {}, qint64 minutes = 60, bool expired = false) {
            Voucher v;
            v.id = id;
            v.name = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
            v.timeLimitMinutes = minutes;
            v.expired = expired;
            if (ageMinutes)
                v.createdAt = QDateTime(QDate(2025, 1, 1), QTime(12, 0)).addSecs(-60 * *ageMinutes);
            return v;
        };
        const QList<Voucher> list = {voucher("a", std::nullopt), voucher("b", 30), voucher("c", std::nullopt), voucher("d", 5)};
        QStringList order;
        for (const auto &v : AppController::sortedByNewest(list))
            order << v.id;
        // Newest first: d at 5 minutes, then b at 30. The undated a and c come last, in the order
        // they were given.
        QCOMPARE(order, (QStringList{"d", "b", "a", "c"}));

        // A long list with equal times and undated ones among them, against a stable sort.
        QList<Voucher> many;
        for (int i = 0; i < 700; ++i)
            many << voucher(QString::number(i), (i * 37) % 11 == 0 ? std::nullopt : std::optional<int>((i * 7919) % 97));
        QList<Voucher> expected = many;
        // Dated goes before undated and later before earlier. Two undated vouchers, or two with
        // the same time, compare as equal, and the stable sort keeps their input order.
        std::stable_sort(expected.begin(), expected.end(), [](const Voucher &a, const Voucher &b) {
            return a.createdAt && (!b.createdAt || *a.createdAt > *b.createdAt);
        });
        const VoucherList sorted = AppController::sortedByNewest(many);
        QCOMPARE(sorted.size(), expected.size());
        for (qsizetype i = 0; i < sorted.size(); ++i)
            QCOMPARE(sorted[i].id, expected[i].id);
        // Voucher 0 is undated, so sorting in place would have moved it behind all the dated ones.
        QCOMPARE(many.first().id, QStringLiteral("0")); // the caller's list is left as it was

        const QList<Voucher> site = {voucher("old", 50, "Day", 1440), voucher("new", 1, "Day", 1440),
                                     voucher("gone", 0, "Day", 1440, true), voucher("other", 0, "Week", 10080)};
        // Five are asked for but only old and new fit: gone has expired and other differs in name
        // and duration. The result is shorter than the request instead of being filled up, with
        // the newest first.
        const auto matched = AppController::matchCreated(site, CreateVoucherRequest{QStringLiteral("Day"), 5, 1440, 1});
        QCOMPARE(matched.size(), 2);
        QCOMPARE(matched[0].id, QStringLiteral("new"));
        const auto fallback = AppController::matchCreated(site, CreateVoucherRequest{QStringLiteral("None"), 2, 5, 1});
        QCOMPARE(fallback.size(), 2);
        // No voucher is called None, so the two newest are taken. The vouchers gone and other both
        // have age 0, so the time is compared instead of the id and either may come first.
        QCOMPARE(fallback[0].createdAt, site[2].createdAt); // newest of all, whatever their kind
    }
};

// Provides a main with a core application and no GUI, which is enough for the event loop that the
// sockets, timers and waitFor need. The moc file has to be included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestConnectionFlow)
#include "test_connection_flow.moc"
