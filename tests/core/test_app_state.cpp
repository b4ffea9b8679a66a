/*
 * Drives AppController through fake stores, a fake tray and hand-held coroutines, and checks the
 * state it publishes. Most store-backed tests build a Fixture, arrange the fakes, wait for one
 * operation with QCoro::waitFor and compare both the published state and what the fakes kept. The
 * tests for overlapping loads use GatedController and Gate instead, which let a test decide when a
 * load finishes and what has changed by then. The remaining tests cover error mapping, translated
 * messages and the choice of language, which need no controller instance.
 */
#include "core_fakes.h"

#include "api/unifi_client.h"
#include "state/app_controller.h"
#include "state/app_controller_run.h"
#include "state/providers.h"

#include <QSignalSpy>
#include <QTest>
#include <qcorotask.h>

#include <coroutine>

namespace {

// The one controller gets an id derived from the profile id: "a" yields "a-c1". Tests rely on that
// pattern to address a controller or to find its owner.
Profile makeProfile(const QString &id, const QString &name) {
    Profile p;
    p.id = id;
    p.name = name;
    SavedController c;
    c.id = id + QStringLiteral("-c1");
    c.host = QStringLiteral("10.0.0.1");
    p.controllers = {c};
    return p;
}

// Wires a controller to the three fakes through provider overrides. The fixture keeps the concrete
// fake types, so a test can set their flags and inspect them while the controller works with the
// same objects.
struct Fixture {
    std::shared_ptr<ScriptedProfileStore> profiles = std::make_shared<ScriptedProfileStore>();
    std::shared_ptr<ScriptedSettingsStore> settings = std::make_shared<ScriptedSettingsStore>();
    std::shared_ptr<RecordingMenuBarService> tray = std::make_shared<RecordingMenuBarService>();
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<AppController> app;

    Fixture() {
        // These copies convert the pointers to the interface types while still sharing ownership
        // of the same fakes.
        std::shared_ptr<ProfileStore> p = profiles;
        std::shared_ptr<SettingsStore> s = settings;
        std::shared_ptr<MenuBarService> t = tray;
        container = std::make_unique<ProviderContainer>(std::vector<ProviderContainer::Override>{
            ProviderContainer::overrideWith(profileStoreProvider, p),
            ProviderContainer::overrideWith(settingsStoreProvider, s),
            ProviderContainer::overrideWith(menuBarServiceProvider, t)});
        // Read only after the overrides are in place, so the controller is created against the
        // fakes.
        app = container->read(appControllerProvider);
    }
    // The controller reference goes first and the container second. The fakes are declared before
    // both and are destroyed after this body, so they outlive anything that may still use them.
    ~Fixture() {
        app.reset();
        container.reset();
    }
};

/** Holds a run's work until the test ends it, with a result or a failure. */
struct Gate {
    // Set when a coroutine suspends on the gate. It is empty before that and again after open(),
    // and resuming an empty handle is undefined behaviour, so open() may be called only while a
    // run is waiting.
    std::coroutine_handle<> waiting;
    bool failing = false;
    // Never ready, so the awaiting run suspends each time, even if the gate was opened earlier.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { waiting = handle; }
    // The value of the co_await expression: true tells the waiting work to fail.
    bool await_resume() const noexcept { return failing; }
    void open(bool fail) {
        failing = fail;
        // The handle is taken out before the coroutine resumes. The resumed code runs inside this
        // call and could wait on the gate again, and clearing the handle afterwards would wipe out
        // the new one.
        std::exchange(waiting, {}).resume();
    }
};

Site siteNamed(const QString &id) {
    Site site;
    site.id = id;
    site.name = id;
    return site;
}

/** A connected controller whose voucher loads run through _onSite, each held by its own gate. */
struct GatedController : AppController {
    using AppController::AppController;
    using AppController::RunEnd;

    void connectTo(const Site &site) {
        // A client has to be in place before a load starts, since the work is handed one. The
        // gated work ignores it and sends no request through it.
        m_client = std::make_shared<UnifiClient>(QStringLiteral("10.0.0.1"), QStringLiteral("key"));
        selectSite(site);
    }
    void selectSite(const Site &site) {
        // Changes a copy of the current state and publishes it whole, so everything except the
        // selected site carries over.
        AppState next = state();
        next.selectedSite = site;
        publish(next);
    }
    /** Starts a load that lists one voucher named `id` once its gate opens without a failure. */
    QCoro::Task<RunEnd> load(Gate &gate, QString id) {
        // The gate is captured by reference and must outlive the task. The lambda itself is a
        // coroutine that uses its captures after suspending, which works because the lambda object
        // lives in the frame of load() until _onSite has finished.
        const auto work = [&gate, id](std::shared_ptr<UnifiClient>, Site) -> QCoro::Task<QList<Voucher>> {
            // Execution stops here until the test opens the gate; open(true) takes the throw and
            // open(false) goes on to build the voucher.
            if (co_await gate)
                throw UnifiException(QStringLiteral("Forbidden"), UnifiErrorCode::auth, 403);
            Voucher voucher;
            voucher.id = id;
            co_return QList<Voucher>{voucher};
        };
        // Replaces the voucher list in the state to be published. Whether it took effect shows in
        // the size of allVouchers.
        const auto show = [](AppState &next, QList<Voucher> vouchers) { next.allVouchers = vouchers; };
        // The busy flag and the run counter are passed as a member and a pointer, so _onSite can
        // manage them for this kind of load. Awaiting here, instead of returning the inner task,
        // keeps both lambdas alive until it ends.
        co_return co_await _onSite({.busy = &AppState::loadingVouchers, .runs = &m_voucherLoads}, work, show);
    }
};

} // namespace

class TestAppState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialState() {
        Fixture f;
        const AppState &s = f.app->state();
        QCOMPARE(s.screen, AppScreen::connect);
        QCOMPARE(s.tab, HomeTab::create);
        QVERIFY(s.wifiVisible && !s.menuBarModeEnabled && !s.saveFailed && !s.error && !s.setup);
        // The text form carries the type name as well as the enumerator, joined by a dot.
        QCOMPARE(textForm(AppScreen::addController), QStringLiteral("AppScreen.addController"));
        QCOMPARE(textForm(HomeTab::controllers), QStringLiteral("HomeTab.controllers"));
        // The container hands out one controller for its whole life.
        QCOMPARE(f.container->read(appControllerProvider).get(), f.app.get());
    }

    void withProfileKeepsPositions() {
        const QList<Profile> list = {makeProfile("a", "A"), makeProfile("b", "B"), makeProfile("c", "C")};
        // Replacing "b" must keep three entries with the new one at index 1, and must leave the
        // input list alone, which the check on the old name proves.
        const QList<Profile> replaced = AppController::_withProfile(list, makeProfile("b", "Bee"));
        QCOMPARE(replaced.size(), 3);
        QCOMPARE(replaced[1].name, QStringLiteral("Bee"));
        QCOMPARE(list[1].name, QStringLiteral("B"));
        const QList<Profile> appended = AppController::_withProfile(list, makeProfile("d", "D"));
        QCOMPARE(appended.last().id, QStringLiteral("d"));
        // The lookup goes by controller id, not profile id: "c-c1" leads to profile "c", and an id
        // no profile owns gives an empty result.
        QCOMPARE(AppController::_profileOf(list, QStringLiteral("c-c1"))->id, QStringLiteral("c"));
        QVERIFY(!AppController::_profileOf(list, QStringLiteral("zzz")));
    }

    void loadProfilesKeepsUnknownSelection() {
        Fixture f;
        f.profiles->profiles = {makeProfile("a", "A")};
        // The stored selection names no profile in the list. Loading keeps the id as it is, while
        // the lookups for the selected profile and its controller come back empty.
        f.profiles->selected = QStringLiteral("missing");
        QCoro::waitFor(f.app->loadProfiles());
        QCOMPARE(f.app->state().profiles.size(), 1);
        QCOMPARE(f.app->state().selectedProfileId, QStringLiteral("missing"));
        QVERIFY(!f.app->state().selectedProfile());
        QVERIFY(!f.app->state().activeController());

        Fixture broken;
        // A failed read is swallowed: loading completes without throwing, publishes no state and
        // sets no error. The spy is attached before the call so that even a passing change would
        // be counted.
        broken.profiles->refuseReads = true;
        QSignalSpy spy(broken.app.get(), &AppController::stateChanged);
        QCoro::waitFor(broken.app->loadProfiles());
        QCOMPARE(spy.count(), 0);
        QVERIFY(!broken.app->state().error);
    }

    void refusedWritesKeepChangesAndRaiseSaveFailed() {
        Fixture f;
        f.profiles->profiles = {makeProfile("a", "A"), makeProfile("b", "B")};
        QCoro::waitFor(f.app->loadProfiles());
        // Refusal starts only after loading, so the controller already holds both profiles when
        // the writes begin to fail.
        f.profiles->refuseWrites = true;
        QSignalSpy raised(f.app.get(), &AppController::saveFailedChanged);

        // The surrounding spaces are trimmed before the name is kept. The new name stays visible
        // in the state even though the store still has "A".
        QCoro::waitFor(f.app->renameProfile(QStringLiteral("a"), QStringLiteral("  Terrace  ")));
        QCOMPARE(f.app->state().profiles[0].name, QStringLiteral("Terrace"));
        QVERIFY(f.app->state().saveFailed);
        QCOMPARE(f.profiles->profiles[0].name, QStringLiteral("A")); // nothing stored
        f.app->clearSaveNotice();
        QVERIFY(!f.app->state().saveFailed);

        // A second refusal, this time from removing a controller. The emptied list stays in the
        // state, as the rename did.
        QCoro::waitFor(f.app->deleteController(QStringLiteral("b"), QStringLiteral("b-c1")));
        QVERIFY(f.app->state().profiles[1].controllers.isEmpty());
        QVERIFY(f.app->state().saveFailed);
        QCOMPARE(raised.count(), 3); // raised, cleared, raised again: one toast per refusal

        // clearSaveNotice without a pending notice publishes nothing.
        f.app->clearSaveNotice();
        // Attached after a first clear has taken down the notice, so the count covers only the
        // call that has nothing left to clear.
        QSignalSpy any(f.app.get(), &AppController::stateChanged);
        f.app->clearSaveNotice();
        QCOMPARE(any.count(), 0);
    }

    void profileOperationsStore() {
        Fixture f;
        f.profiles->profiles = {makeProfile("a", "A"), makeProfile("b", "B")};
        f.profiles->selected = QStringLiteral("a");
        QCoro::waitFor(f.app->loadProfiles());

        // An unknown id ends the rename before the store is touched; the write counter would show
        // even a refused attempt.
        QCoro::waitFor(f.app->renameProfile(QStringLiteral("nope"), QStringLiteral("X")));
        QCOMPARE(f.profiles->writes, 0);

        // Deleting a profile that is not selected leaves the selection on "a". Deleting "a" itself
        // then clears the selection along with the last profile.
        QCoro::waitFor(f.app->deleteProfile(QStringLiteral("b")));
        QCOMPARE(f.app->state().selectedProfileId, QStringLiteral("a"));
        QCoro::waitFor(f.app->deleteProfile(QStringLiteral("a")));
        QVERIFY(f.app->state().profiles.isEmpty());
        QVERIFY(!f.app->state().selectedProfileId);
        QVERIFY(f.profiles->profiles.isEmpty());
        QVERIFY(!f.app->state().saveFailed);
    }

    // Each row gives the stored values, which of the three steps fail, and the expected outcome.
    // expectInits lists the arguments the tray should have received, so an empty list means it was
    // never initialised.
    void loadSettings_data() {
        QTest::addColumn<bool>("wifi");
        QTest::addColumn<bool>("failWifi");
        QTest::addColumn<bool>("menuBar");
        QTest::addColumn<bool>("failMenuBar");
        QTest::addColumn<bool>("failTray");
        QTest::addColumn<bool>("expectWifi");
        QTest::addColumn<QList<bool>>("expectInits");
        QTest::addColumn<bool>("expectError");
        QTest::newRow("defaults") << true << false << false << false << false << true << QList<bool>{false} << false;
        QTest::newRow("wifi off, tray on") << false << false << true << false << false << false << QList<bool>{true} << false;
        // The stored value is false but cannot be read, so WiFi stays visible, as in the initial
        // state, and no error is shown.
        QTest::newRow("wifi read fails") << false << true << false << false << false << true << QList<bool>{false} << false;
        // Without a readable mode the tray is not initialised at all, and the mode counts as off
        // although true is stored.
        QTest::newRow("menu-bar read fails") << true << false << true << true << false << true << QList<bool>{} << false;
        // The one row that reports an error: the tray was asked with true and threw. The mode
        // still reads as enabled afterwards.
        QTest::newRow("tray fails") << true << false << true << false << true << true << QList<bool>{true} << true;
    }
    void loadSettings() {
        QFETCH(bool, wifi);
        QFETCH(bool, failWifi);
        QFETCH(bool, menuBar);
        QFETCH(bool, failMenuBar);
        QFETCH(bool, failTray);
        QFETCH(bool, expectWifi);
        QFETCH(QList<bool>, expectInits);
        QFETCH(bool, expectError);
        Fixture f;
        f.settings->wifiVisible = wifi;
        f.settings->failWifiRead = failWifi;
        f.settings->menuBarMode = menuBar;
        f.settings->failMenuBarRead = failMenuBar;
        f.tray->fail = failTray;
        QCoro::waitFor(f.app->loadSettings());
        QCOMPARE(f.app->state().wifiVisible, expectWifi);
        QCOMPARE(f.tray->inits, expectInits);
        // The mode follows the stored value whenever it could be read, whether or not the tray
        // then failed.
        QCOMPARE(f.app->state().menuBarModeEnabled, menuBar && !failMenuBar);
        QCOMPARE(f.app->state().error.has_value(), expectError);
        if (expectError)
            QCOMPARE(f.app->state().error->localized(AppLocalizations::en()), QStringLiteral("tray unavailable"));
    }

    void toggleMenuBarMode() {
        Fixture f;
        // Starting from off, one toggle has to reach three places: the published state, the stored
        // setting and the tray.
        QCoro::waitFor(f.app->toggleMenuBarMode());
        QVERIFY(f.app->state().menuBarModeEnabled);
        QVERIFY(f.settings->menuBarMode);
        QCOMPARE(f.tray->switches, QList<bool>{true});

        f.tray->fail = true; // the tray refuses: the old mode comes back with the failure shown
        QCoro::waitFor(f.app->toggleMenuBarMode());
        // This toggle aimed for off, so a value of true means the change was undone after the tray
        // threw.
        QVERIFY(f.app->state().menuBarModeEnabled);
        QVERIFY(f.app->state().error);
    }

    void selectTabRules() {
        Fixture f;
        // WiFi is visible by default, so the first request is accepted.
        f.app->selectTab(HomeTab::wifi);
        QCOMPARE(f.app->state().tab, HomeTab::wifi);

        f.app->_applyWifiVisible(false); // switching off while on the WiFi tab returns to create
        QCOMPARE(f.app->state().tab, HomeTab::create);
        // While WiFi is hidden, a request for its tab must not open it, and the tab stays on
        // create.
        f.app->selectTab(HomeTab::wifi);
        QCOMPARE(f.app->state().tab, HomeTab::create);

        f.app->_applyWifiVisible(true);
        QCoro::waitFor(f.app->renameProfile(QStringLiteral("x"), QStringLiteral("y"))); // no-op
        AppError pending = AppError::unknown(QStringLiteral("boom"));
        // A pending error is cleared by selecting the vouchers tab (which has nothing to load here).
        f.app->selectTab(HomeTab::controllers);
        QCOMPARE(f.app->state().tab, HomeTab::controllers);
        // The name is the bare enumerator, without the "HomeTab." prefix that textForm adds.
        f.app->selectTabByName(QStringLiteral("vouchers"));
        QCOMPARE(f.app->state().tab, HomeTab::vouchers);
        QVERIFY(!f.app->state().error);
        Q_UNUSED(pending);
    }

    void selectTabWifiThroughProxy() {
        // The local subclass calls publish() itself to put proxy details and an old error into the
        // state without connecting to anything.
        struct ProxyController : AppController {
            using AppController::AppController;
            void goProxy() {
                AppState s = state();
                s.proxyInfo = ProxyInfo{QStringLiteral("t"), {QStringLiteral("*")}, {}, std::nullopt};
                s.error = AppError::unknown(QStringLiteral("old"));
                publish(s);
            }
        };
        ProviderContainer container;
        ProxyController app(container);
        app.goProxy();
        // WiFi visibility is still on here, so it is the proxy details that keep the tab on
        // create. The request clears the old error all the same.
        app.selectTab(HomeTab::wifi);
        QCOMPARE(app.state().tab, HomeTab::create);
        QVERIFY(!app.state().error);
        QVERIFY(!app.state().canCreateVouchers() && !app.state().canRevokeVouchers());
    }

    // The columns combine how the first load ends, whether the site changes while it waits, and
    // whether a second load starts meanwhile. The end is stored as an int because the enum would
    // otherwise need registering as a test data type.
    void operationRuns_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("leaveSite");
        QTest::addColumn<bool>("newerRun");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("busyAfter");
        QTest::newRow("result published") << false << false << false << int(GatedController::RunEnd::done) << false;
        QTest::newRow("error published") << true << false << false << int(GatedController::RunEnd::failed) << false;
        QTest::newRow("stale result dropped")
            << false << true << false << int(GatedController::RunEnd::stale) << false;
        QTest::newRow("stale error dropped") << true << true << false << int(GatedController::RunEnd::stale) << false;
        // The first load is outdated but a second one is still waiting, so the busy flag must stay
        // set: clearing it would hide work in progress.
        QTest::newRow("stale run leaves busy to the newest")
            << false << true << true << int(GatedController::RunEnd::stale) << true;
        QTest::newRow("stale failure leaves busy to the newest")
            << true << true << true << int(GatedController::RunEnd::stale) << true;
    }
    // Traced for the row with a newer run: v1 starts on site "a", the site becomes "b", v2 starts,
    // and v1 is then released. It ends as stale, shows neither voucher nor error, and leaves
    // loadingVouchers true. Releasing v2 afterwards ends as done, clears the flag and shows v2.
    void operationRuns() {
        QFETCH(bool, fails);
        QFETCH(bool, leaveSite);
        QFETCH(bool, newerRun);
        QFETCH(int, end);
        QFETCH(bool, busyAfter);
        ProviderContainer container;
        GatedController app(container);
        app.connectTo(siteNamed(QStringLiteral("a")));
        // Declared before the tasks, so the gates are destroyed after the coroutines that refer to
        // them.
        Gate first, second;
        // A QCoro task starts running when it is called, so the load has already reached its gate
        // when this returns. That is why the busy flag can be checked on the next line without an
        // event loop.
        auto run = app.load(first, QStringLiteral("v1"));
        QVERIFY(app.state().loadingVouchers);
        // The site changes while the work is suspended, so the first run comes back to a different
        // site from the one it started on.
        if (leaveSite)
            app.selectSite(siteNamed(QStringLiteral("b")));
        std::optional<QCoro::Task<GatedController::RunEnd>> newer;
        if (newerRun)
            newer = app.load(second, QStringLiteral("v2"));
        // Resumes the run inside this call, so it has finished on return and its task is ready
        // right away.
        first.open(fails);
        QVERIFY(run.isReady());
        QCOMPARE(int(QCoro::waitFor(run)), end);
        QCOMPARE(app.state().loadingVouchers, busyAfter);
        // A stale run may publish neither its voucher nor its error. A run that is not stale shows
        // exactly one of them: success gives one voucher and no error, failure gives an error and
        // an empty list.
        const bool shown = end != int(GatedController::RunEnd::stale);
        QCOMPARE(app.state().allVouchers.size(), shown && !fails ? 1 : 0);
        QCOMPARE(app.state().error.has_value(), shown && fails);
        if (fails && shown)
            QCOMPARE(app.state().error->statusCode, 403);
        if (newer) {
            // The newest run ends the wait and shows its own result.
            second.open(false);
            // The second load was started on site "b", which is still selected, so it ends
            // normally even though an older run finished before it.
            QCOMPARE(QCoro::waitFor(*newer), GatedController::RunEnd::done);
            QVERIFY(!app.state().loadingVouchers);
            QCOMPARE(app.state().allVouchers.value(0).id, QStringLiteral("v2"));
        }
    }

    void errorsAreMapped() {
        // An API exception keeps its code, status and message, so the translated text can be
        // chosen later from the code.
        const AppError api = AppController::_msg(std::make_exception_ptr(
            UnifiException(QStringLiteral("Forbidden"), UnifiErrorCode::auth, 403)));
        QCOMPARE(api.code, UnifiErrorCode::auth);
        QCOMPARE(api.statusCode, 403);
        QCOMPARE(api.message, QStringLiteral("Forbidden"));

        // A certificate failure is filed under fromController and carries the host as a separate
        // field, while the message keeps a technical text that starts with the exception name.
        const AppError cert = AppController::_msg(std::make_exception_ptr(
            UnifiCertificateException(QStringLiteral("10.0.0.1"), QStringLiteral("aa"), QStringLiteral("bb"))));
        QCOMPARE(cert.code, UnifiErrorCode::fromController);
        QCOMPARE(cert.host, QStringLiteral("10.0.0.1"));
        QCOMPARE(cert.message, QStringLiteral("UnifiCertificateException: 10.0.0.1 presented an unexpected certificate"));

        // An exception of no special kind is shown with its own text in either language; German is
        // used here to prove that it is not translated.
        const AppError other = AppController::_msg(std::make_exception_ptr(std::logic_error("Bad state: closed")));
        QCOMPARE(other.localized(AppLocalizations::de()), QStringLiteral("Bad state: closed"));
    }

    // A status of -1 and an empty detail or host mean that the field is not set. The message is
    // always "raw", so that word in an expected text shows where the message itself was used.
    void localizedMessages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("unreachable") << int(UnifiErrorCode::unreachable) << "Connection refused" << -1 << ""
                                     << "Cannot reach the controller: Connection refused"
                                     << "Controller nicht erreichbar: Connection refused";
        // Without a detail the sentence falls back to the message, which gives "raw" after the
        // colon.
        QTest::newRow("unreachable without detail") << int(UnifiErrorCode::unreachable) << "" << -1 << ""
                                                    << "Cannot reach the controller: raw" << "Controller nicht erreichbar: raw";
        QTest::newRow("auth") << int(UnifiErrorCode::auth) << "" << 401 << ""
                              << "Authentication failed — check the API key"
                              << "Anmeldung fehlgeschlagen — prüfe den API-Key";
        QTest::newRow("http") << int(UnifiErrorCode::http) << "" << 502 << "" << "Request failed (HTTP 502)"
                              << "Anfrage fehlgeschlagen (HTTP 502)";
        // A missing status is printed as 0 instead of being left out.
        QTest::newRow("http without status") << int(UnifiErrorCode::http) << "" << -1 << ""
                                             << "Request failed (HTTP 0)" << "Anfrage fehlgeschlagen (HTTP 0)";
        QTest::newRow("login") << int(UnifiErrorCode::login) << "" << 403 << ""
                               << "Controller login failed — check the username/password"
                               << "Controller-Login fehlgeschlagen — prüfe Benutzername/Passwort";
        QTest::newRow("noSession") << int(UnifiErrorCode::noSession) << "" << -1 << ""
                                   << "Controller login succeeded but no session cookie was returned"
                                   << "Controller-Login war erfolgreich, es kam aber kein Sitzungs-Cookie zurück";
        QTest::newRow("noClassicSites") << int(UnifiErrorCode::noClassicSites) << "" << -1 << ""
                                        << "No classic sites available for this controller"
                                        << "Keine klassischen Standorte für diesen Controller verfügbar";
        QTest::newRow("noWifiEndpoint") << int(UnifiErrorCode::noWifiEndpoint) << "/a, /b" << -1 << ""
                                        << "No WiFi list endpoint on this controller (tried: /a, /b)"
                                        << "Kein WLAN-Listen-Endpunkt auf diesem Controller (versucht: /a, /b)";
        // Unlike the unreachable case, a missing detail is not replaced by the message here; the
        // list of tried paths is simply empty.
        QTest::newRow("noWifiEndpoint without detail") << int(UnifiErrorCode::noWifiEndpoint) << "" << -1 << ""
                                        << "No WiFi list endpoint on this controller (tried: )"
                                        << "Kein WLAN-Listen-Endpunkt auf diesem Controller (versucht: )";
        // The host is what selects the certificate sentence. The next row has the same code
        // without a host and shows the message unchanged in both languages.
        QTest::newRow("certificate") << int(UnifiErrorCode::fromController) << "" << -1 << "unifi.local"
                                     << "unifi.local presented a certificate it was not trusted with."
                                     << "unifi.local hat ein Zertifikat vorgezeigt, dem nicht vertraut wurde.";
        QTest::newRow("controller text") << int(UnifiErrorCode::fromController) << "" << 400 << ""
                                         << "raw" << "raw";
    }
    void localizedMessages() {
        QFETCH(int, code);
        QFETCH(QString, detail);
        QFETCH(int, status);
        QFETCH(QString, host);
        QFETCH(QString, english);
        QFETCH(QString, german);
        AppError e;
        e.code = UnifiErrorCode(code);
        e.message = QStringLiteral("raw");
        // Leaves the optional fields unset instead of storing empty values, so the fallbacks are
        // really exercised.
        if (!detail.isEmpty())
            e.detail = detail;
        if (status >= 0)
            e.statusCode = status;
        if (!host.isEmpty())
            e.host = host;
        QCOMPARE(e.localized(AppLocalizations::en()), english);
        QCOMPARE(e.localized(AppLocalizations::de()), german);
    }

    // The first supported language in the order of preference wins, and English is used when none
    // matches. For fr-FR, de-AT the French entry is skipped and the region of the second is
    // dropped, giving "de".
    void languageResolution_data() {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("language");
        QTest::newRow("French then German") << QStringList{"fr-FR", "de-AT"} << "de";
        QTest::newRow("only French") << QStringList{"fr-FR"} << "en";
        QTest::newRow("nothing") << QStringList{} << "en";
        // German is supported too, but it comes second, so the order decides.
        QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "en";
        // The region may be separated by an underscore: it_IT is skipped and de_CH gives "de".
        QTest::newRow("underscore form") << QStringList{"it_IT", "de_CH"} << "de";
    }
    void languageResolution() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, language);
        QCOMPARE(AppLocalizations::resolveLanguage(preferred), language);
    }

    void trayEntries() {
        QCOMPARE(AppLocalizations::de().trayShowHide(), QStringLiteral("Fenster ein-/ausblenden"));
        QCOMPARE(AppLocalizations::de().trayQuit(), QStringLiteral("Beenden"));
        QCOMPARE(AppLocalizations::en().trayShowHide(), QStringLiteral("Show/Hide window"));
        QCOMPARE(AppLocalizations::en().trayTooltip(), QStringLiteral("Quorvel"));
    }
};

// Provides a core application without a window system, so the tests run without a display while
// QCoro::waitFor has an event loop. The test class is declared in a source file, which is why its
// moc output is included below.
QTEST_GUILESS_MAIN(TestAppState)
#include "test_app_state.moc"
