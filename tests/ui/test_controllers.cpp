/*
 * Drives the real window over in-memory stores and simulated controllers to check adding,
 * connecting to, switching and trusting controllers. The connection tests share one path: start
 * the simulators, put a profile into the harness's stores, call start, wait for the landing, tap,
 * then poll the controller state until the expected screen arrives. Stores and extra overrides are
 * filled before start, because start builds the containers and screens from them. The data-driven
 * tests at the end cover the loopback limit on clients, the profile tile's summary and the
 * landing's drawing.
 */
#include "screen_harness.h"

#include "app/demo_run.h"
#include "app/sim_demo_controller.h"
#include "sim_controller.h"
#include "state/secure_settings_store.h"

namespace {

QString hostOf(const SimController &sim) { return QUrl(sim.url()).authority(); }

// Takes the key and fingerprint as they are at the time of the call. The tests start the simulator
// first, because the host comes from its url.
SavedController savedFor(const SimController &sim, const QString &name) {
    SavedController c;
    c.host = hostOf(sim);
    // The id is derived from the host, and the tests build item keys from it, such as
    // "reachability-" plus the id.
    c.id = UnifiClient::normalizeBase(c.host).toString();
    c.name = name;
    c.apiKey = sim.apiKey();
    c.certFingerprint = sim.fingerprint();
    return c;
}

// Makes the first controller the active one, so the order of the list matters. The list must not
// be empty, since first() has nothing to return then.
Profile profileWith(QList<SavedController> controllers) {
    Profile p;
    p.id = QStringLiteral("p1");
    p.name = QStringLiteral("Cafe Nord");
    p.controllers = controllers;
    p.activeControllerId = controllers.first().id;
    return p;
}

} // namespace

// Each test builds its own simulators and harness as locals, so no profile or window carries over
// to the next. Simulators are declared before the harness and therefore destroyed after it, which
// keeps them alive while the window and its clients go away. A slot ending in _data supplies the
// rows that its namesake reads with QFETCH.
class TestControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The demo's controller from the simulator linked in, not from the demo module.
    void initTestCase() { quorvel::setDemoControllerFactory(quorvel::makeSimDemoController); }
    // Runs before each test and each data row. Test mode points QStandardPaths at separate
    // directories, so whatever is written through it stays out of the user's own.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /** The landing's second button adds a controller to the selected profile and connects it. */
    void addControllerToExistingProfile() {
        // Only the first simulator is saved in the profile. The second is known to the application
        // solely through what the test types into the form.
        SimController front, terrace;
        front.seed(1, 2);
        terrace.seed(1, 2);
        front.start();
        terrace.start();
        UiHarness ui;
        ui.profiles->profiles = {profileWith({savedFor(front, QStringLiteral("Front desk"))})};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(900, 1500)); // tall enough that every control is above the footer
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        QCOMPARE(ui.text(QStringLiteral("add-controller-button")), QStringLiteral("Add controller to “Cafe Nord”"));

        ui.tapAlone(QStringLiteral("add-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("name-input")));
        // Straight to the controller: no profile step, no step line, and going back leaves.
        QVERIFY(!ui.shows(QStringLiteral("setup-profile-name")));
        QVERIFY(!ui.shows(QStringLiteral("setup-step")));
        QCOMPARE(ui.text(QStringLiteral("setup-back")), QStringLiteral("Cancel"));
        QCOMPARE(ui.text(QStringLiteral("connect-button")), QStringLiteral("Add controller and connect"));

        // type sends one key click per character after toLatin1, so text entered this way has to
        // stay within Latin-1.
        ui.type(QStringLiteral("name-input"), QStringLiteral("Terrace"));
        ui.tapAlone(QStringLiteral("manual-entry-toggle"));
        QVERIFY(ui.waitFor(QStringLiteral("host-input")));
        QTest::qWait(100); // laid out
        ui.type(QStringLiteral("host-input"), hostOf(terrace));
        ui.type(QStringLiteral("apikey-input"), terrace.apiKey());
        ui.tapAlone(QStringLiteral("connect-button"));

        // Adding and connecting go on in the event loop after the tap, so the profile is read only
        // once the home screen is reached.
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        // value(0) returns an empty Profile when the list is empty, so a missing profile fails the
        // comparisons below instead of reading out of range.
        const Profile saved = ui.controller->state().profiles.value(0);
        QCOMPARE(ui.controller->state().profiles.size(), 1);
        QCOMPARE(saved.controllers.size(), 2);
        QCOMPARE(saved.controllers.at(1).name, QStringLiteral("Terrace"));
        QCOMPARE(saved.controllers.at(1).host, hostOf(terrace));
        // The active id is optional, and QCOMPARE wants the same type on both sides, hence the
        // wrapped expected value.
        QCOMPARE(saved.activeControllerId, std::optional<QString>(saved.controllers.at(1).id));
        // Looks into the store itself: the new controller has to be saved, not just present in the
        // published state.
        QVERIFY(ui.profiles->profiles.value(0).controllers.size() == 2);

        // The desktop side panel lists both, the new one as the current entry.
        QVERIFY(ui.waitFor(QStringLiteral("desktop-controller-") + saved.controllers.at(0).id));
        // An item without a "current" property would give an invalid QVariant, which reads as
        // false and fails here too.
        QVERIFY(ui.find(QStringLiteral("desktop-controller-") + saved.controllers.at(1).id)->property("current").toBool());
    }

    /**
     * The switcher shows each controller of the selected profile with its reachability: green for
     * one that answers, red for one that does not; tapping another controller switches to it.
     */
    void switcherShowsReachabilityAndSwitches() {
        SimController front, terrace;
        front.seed(1, 2);
        terrace.seed(1, 2);
        front.start();
        terrace.start();
        SavedController gone;
        // A loopback address, so the harness's loopback-only client factory passes it on
        // unchanged. The test relies on nothing listening on this port.
        gone.host = QStringLiteral("127.0.0.1:9");
        gone.id = UnifiClient::normalizeBase(gone.host).toString();
        gone.name = QStringLiteral("Old router");
        gone.apiKey = QStringLiteral("k");
        const SavedController first = savedFor(front, QStringLiteral("Front desk"));
        const SavedController second = savedFor(terrace, QStringLiteral("Terrace"));
        UiHarness ui;
        // The order decides the start: profileWith makes the first entry active, so tapping the
        // tile connects to "Front desk".
        ui.profiles->profiles = {profileWith({first, second, gone})};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        ui.connectTo(QStringLiteral("profile-p1"));
        // connectTo waits only for the attempt to begin; this waits for it to end on the home
        // screen.
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);

        ui.tap(QStringLiteral("profile-switch-button"));
        QVERIFY(ui.waitFor(QStringLiteral("console-switcher-sheet")));
        // Looks the item up again on each call, so the polling below never holds a pointer to a
        // delegate that has since been replaced.
        const auto dot = [&](const SavedController &c) { return ui.find(QStringLiteral("reachability-") + c.id); };
        QVERIFY(dot(first) && dot(second) && dot(gone));
        // The probes answer in their own time, so each status is polled. The limits add up: three
        // dots at 8 seconds each can take 24 seconds before the last one fails.
        QTRY_COMPARE_WITH_TIMEOUT(dot(first)->property("status").toString(), QStringLiteral("reachable"), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(dot(second)->property("status").toString(), QStringLiteral("reachable"), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(dot(gone)->property("status").toString(), QStringLiteral("unreachable"), 8000);
        QCOMPARE(dot(gone)->property("label").toString(), QStringLiteral("Unreachable"));
        QVERIFY(!ui.find(QStringLiteral("profile-") + first.id)->isEnabled()); // already the active one
        ui.grab(QStringLiteral("console-switcher"));

        // In the switcher the "profile-" prefix is followed by a controller's id, while on the
        // landing it is followed by the profile's id, as in "profile-p1".
        ui.tap(QStringLiteral("profile-") + second.id);
        QTRY_VERIFY(!ui.find(QStringLiteral("console-switcher-sheet")));
        // While no controller is active, value_or supplies an empty one whose id does not match,
        // so polling goes on instead of reading an empty optional.
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().activeController().value_or(SavedController{}).id, second.id,
                                  10000);
        // A changed active id does not show that the connection is finished, so connecting has to
        // drop before the screen is compared.
        QTRY_VERIFY(!ui.controller->state().connecting);
        QCOMPARE(ui.controller->state().screen, AppScreen::home);
    }

    /** A controller that presents another certificate: cancelling changes nothing, trusting connects. */
    void changedCertificateIsTrustedThroughTheDialog() {
        SimController sim;
        sim.seed(1, 2);
        sim.start();
        const SavedController saved = savedFor(sim, QStringLiteral("Front desk"));
        // Must come after savedFor: the profile keeps the old fingerprint while the simulator
        // presents the new one. In the other order both would match and there would be no change
        // to warn about.
        const QString newFingerprint = sim.swapCertificate();
        UiHarness ui;
        ui.profiles->profiles = {profileWith({saved})};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));

        ui.tap(QStringLiteral("profile-p1"));
        QVERIFY(ui.waitFor(QStringLiteral("cert-warning"), 10000));
        QCOMPARE(ui.text(QStringLiteral("cert-warning-trusted")), *saved.certFingerprint);
        QCOMPARE(ui.text(QStringLiteral("cert-warning-presented")), newFingerprint);
        ui.tap(QStringLiteral("cert-warning-cancel"));
        QTRY_VERIFY(!ui.find(QStringLiteral("cert-warning")));
        // The dialog item and the warning in the state are checked separately, and both must be
        // gone before the second attempt, or its wait could be met by the first warning.
        QTRY_VERIFY(!ui.controller->state().certificateWarning.has_value());
        QCOMPARE(ui.controller->state().screen, AppScreen::connect);
        // The stored fingerprint is still the old one, which is why the next tap brings the same
        // warning up again.
        QCOMPARE(ui.profiles->profiles.value(0).controllers.value(0).certFingerprint, saved.certFingerprint);

        ui.tapAlone(QStringLiteral("profile-p1"));
        QVERIFY(ui.waitFor(QStringLiteral("cert-warning"), 10000));
        ui.tap(QStringLiteral("cert-warning-trust"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        QTRY_VERIFY(!ui.find(QStringLiteral("cert-warning")));
        // Trusting replaces the stored fingerprint with the presented one, so the store now
        // differs from the saved copy made at the start.
        QCOMPARE(ui.profiles->profiles.value(0).controllers.value(0).certFingerprint, std::optional<QString>(newFingerprint));
    }

    /** The demo's profile starts its simulated controller when first read, and connects. */
    void demoProfileConnects() {
        // Supplies the stores through its overrides, so the profile on the landing is the demo's
        // and the harness's own profile list stays empty. The overrides must be in extra before
        // start, which copies them into both containers.
        auto demo = std::make_shared<quorvel::DemoRun>();
        UiHarness ui;
        for (auto &o : demo->overrides(InMemorySettingsStore::returningUser()))
            ui.extra.push_back(o);
        ui.start(QSize(1180, 900));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p-demo")));
        ui.tap(QStringLiteral("profile-p-demo"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        QVERIFY(!ui.controller->state().sites.isEmpty());
        // Reaching home means a controller is active, so the optional can be read; the matching
        // key shows that it is the demo's.
        QCOMPARE(ui.controller->state().activeController()->apiKey, demo->apiKey());

        // The scan of the demo finds the same controller.
        ui.tap(QStringLiteral("desktop-add-controller"));
        QVERIFY(ui.waitFor(QStringLiteral("scan-button")));
        ui.tapAlone(QStringLiteral("scan-button"));
        QVERIFY(ui.waitFor(QStringLiteral("discovered-") + demo->host()));
    }

    /** Sample-data runs reach only this machine: other addresses go to a closed local port. */
    void sampleClientsStayOnThisMachine_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("used");
        // An outside address is replaced as a whole: in the next row the https scheme and port
        // 8443 disappear along with the name, and only the closed local port remains.
        QTest::newRow("LAN address") << QStringLiteral("192.168.1.1") << QStringLiteral("127.0.0.1:9");
        QTest::newRow("name") << QStringLiteral("https://unifi.example.net:8443") << QStringLiteral("127.0.0.1:9");
        // Loopback passes through character for character, whether written as IPv4, as localhost
        // or as bracketed IPv6, and with or without a scheme.
        QTest::newRow("loopback") << QStringLiteral("127.0.0.1:8443") << QStringLiteral("127.0.0.1:8443");
        QTest::newRow("localhost") << QStringLiteral("https://localhost:1") << QStringLiteral("https://localhost:1");
        QTest::newRow("IPv6 loopback") << QStringLiteral("[::1]:8443") << QStringLiteral("[::1]:8443");
    }
    void sampleClientsStayOnThisMachine() {
        QFETCH(QString, host);
        QFETCH(QString, used);
        QString seen;
        // The inner factory only records the host it is handed and returns null, so no client is
        // made and nothing is contacted. What it recorded is what the wrapper let through.
        const ClientFactory factory = quorvel::loopbackOnly(
            [&seen](QString h, QString, std::optional<std::shared_ptr<CertificatePin>>) -> std::shared_ptr<UnifiClient> {
                seen = h;
                return nullptr;
            });
        factory(host, QStringLiteral("key"), std::nullopt);
        QCOMPARE(seen, used);
    }

    /** The landing's profile line: count, then the active controller's host (one) or name (more). */
    void profileTileSummary_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("activeId");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << 0 << QString() << QStringLiteral("No controllers in this profile yet");
        QTest::newRow("one") << 1 << QStringLiteral("c1") << QStringLiteral("1 controller · 10.0.0.1");
        QTest::newRow("two, second active") << 2 << QStringLiteral("c2") << QStringLiteral("2 controllers · Terrace");
        // No controller has the id "gone", so the summary falls back to the first one, "Front
        // desk". The next row does the same with no id set at all.
        QTest::newRow("stale active id") << 2 << QStringLiteral("gone") << QStringLiteral("2 controllers · Front desk");
        QTest::newRow("no active id") << 1 << QString() << QStringLiteral("1 controller · 10.0.0.1");
    }
    void profileTileSummary() {
        QFETCH(int, count);
        QFETCH(QString, activeId);
        QFETCH(QString, summary);
        const QStringList names{QStringLiteral("Front desk"), QStringLiteral("Terrace")};
        Profile p;
        p.id = QStringLiteral("p1");
        p.name = QStringLiteral("Cafe Nord");
        // Builds c1 "Front desk" and c2 "Terrace", with hosts ending in 1 and 2. The names list
        // holds two entries, so a row's count must not exceed 2.
        for (int i = 0; i < count; ++i) {
            SavedController c;
            c.id = QStringLiteral("c%1").arg(i + 1);
            c.name = names[i];
            c.host = QStringLiteral("10.0.0.%1").arg(i + 1);
            p.controllers << c;
        }
        // An empty id in a row leaves the optional unset, which is a different case from an id
        // that matches nothing.
        if (!activeId.isEmpty())
            p.activeControllerId = activeId;
        UiHarness ui;
        ui.profiles->profiles = {p};
        // The tile is only read, never tapped, so the made-up hosts do not have to answer.
        ui.start(QSize(420, 860));
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        QCOMPARE(ui.find(QStringLiteral("profile-p1"))->property("summary").toString(), summary);
    }

    /** The empty landing's drawing animates once; with reduced motion it is final at once. */
    void illustrationAnimatesUnlessMotionIsReduced_data() {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void illustrationAnimatesUnlessMotionIsReduced() {
        QFETCH(bool, reduced);
        UiHarness ui;
        // No profiles are stored, so the landing is the empty one that carries the drawing.
        ui.start(QSize(420, 860), reduced);
        QVERIFY(ui.waitFor(QStringLiteral("controller-illustration")));
        QQuickItem *drawing = ui.find(QStringLiteral("controller-illustration"));
        // Read once, as soon as the item shows, because the motion row needs a value from before
        // the end. The reduced row must already be at exactly 1 without waiting.
        const double early = drawing->property("progress").toDouble();
        if (reduced) {
            QCOMPARE(early, 1.0);
        } else {
            QVERIFY(early < 1.0);
            QTRY_COMPARE_WITH_TIMEOUT(drawing->property("progress").toDouble(), 1.0, 4000);
        }
        // Finished: link lights at 80 %, the arcs from the inside out at 90 %, 70 % and 50 %.
        QTRY_COMPARE(drawing->property("linkOpacity").toDouble(), 0.8);
        const QList<double> expected{0.9, 0.7, 0.5};
        // Index 0 is the innermost arc, so the expected values fall from 0.9 to 0.5 going
        // outwards.
        for (int i = 0; i < 3; ++i) {
            double arc = 0;
            // invokeMethod returns false if the drawing has no matching arcOpacity, so a renamed
            // function fails here and not as a wrong opacity of 0.
            QVERIFY(QMetaObject::invokeMethod(drawing, "arcOpacity", Q_RETURN_ARG(double, arc), Q_ARG(int, i)));
            // The comparison allows for rounding in computed opacities. It is relative, which
            // works because none of the expected values is zero.
            QVERIFY2(qFuzzyCompare(arc, expected[i]), qPrintable(QString::number(arc)));
        }
        QTest::qWait(500);
        ui.grab(QStringLiteral("empty-landing"));
    }
};

// Creates the application object and runs the slots. The moc include below is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestControllers)
#include "test_controllers.moc"
