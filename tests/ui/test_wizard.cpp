/*
 * Drives the two-step setup wizard through the real screens, from naming a profile to a connected
 * controller, and checks both what is shown and what ends up in the application state. Each wizard
 * test starts its own harness, waits for the home screen, finds controls by key and taps or types
 * into them; those that connect also start a simulated controller. Because screens and connections
 * settle through the event loop, steps wait for an item or a state before going on. The last test
 * checks address validation alone, without any screen.
 */
#include "screen_harness.h"

#include "models/controller_address.h"

#include "sim_controller.h"
#include "state/service_providers.h"

#include <QStyleHints>

namespace {

/** The scan answers with one likely controller: the simulated one on 127.0.0.1. */
ProviderContainer::Override scanFinding(const QString &address) {
    // The entry is built once, here; the address is used later in the key of its row in the list,
    // "discovered-" followed by the address.
    Discovered found;
    found.address = address;
    found.name = QStringLiteral("udm-pro");
    found.model = QStringLiteral("UDM-Pro");
    return ProviderContainer::overrideWith<DiscoverFn>(
        discoverFnProvider,
        std::make_shared<DiscoverFn>([found](std::optional<std::chrono::milliseconds>) -> QCoro::Task<QList<Discovered>> {
            // The result is captured by value because the function is called long after
            // scanFinding has returned. The timeout argument is ignored, so the scan answers at
            // once with this one entry.
            co_return QList<Discovered>{found};
        }));
}

/** The simulated controller's address as a scan reports it: no scheme. */
QString hostOf(const SimController &sim) { return QUrl(sim.url()).authority(); }

void tap(const UiHarness &ui, const QString &key) { ui.tapAlone(key); }

} // namespace

// Lets both enums be used as QTest data columns. The macro has to stand at global scope, outside
// the anonymous namespace.
Q_DECLARE_METATYPE(SimController::Kind)
Q_DECLARE_METATYPE(ControllerKind)

class TestWizard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row. Test mode points QStandardPaths at
    // separate test locations, so a run does not touch the user's own settings and data.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // Walks the whole path with an API key: landing, profile name, back and forth between the
    // steps, scan, pick, key, connect, home. Each stage relies on what the one before it left in
    // the form, so the order matters.
    void newProfileFromLandingToHome() {
        SimController sim;
        sim.seed(1, 2);
        sim.start();
        UiHarness ui;
        // The scan is replaced before the harness starts, and it reports the address at which the
        // simulated controller is really listening, so the later connection reaches it.
        ui.extra.push_back(scanFinding(hostOf(sim)));
        ui.start(QSize(900, 1500)); // tall enough that every control is above the footer
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));

        // Step 1: continuing without a name explains what is missing.
        tap(ui, QStringLiteral("add-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        QCOMPARE(ui.text(QStringLiteral("setup-step")), QStringLiteral("Step 1 of 2 · Name profile"));
        // The list of missing entries must not appear before the user has tried to go on.
        QVERIFY(!ui.shows(QStringLiteral("setup-required")));
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-required")));
        // The wizard has to stay on step 1 when the name is missing, so the field is still there
        // beside the message.
        QVERIFY(ui.shows(QStringLiteral("setup-profile-name")));
        ui.grab(QStringLiteral("wizard-step1-required"));

        // Step 2, and back to step 1 with the name kept.
        ui.type(QStringLiteral("setup-profile-name"), QStringLiteral("Cafe Nord"));
        QCOMPARE(ui.text(QStringLiteral("setup-profile-name")), QStringLiteral("Cafe Nord"));
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("name-input")));
        // The message from step 1 must not carry over to step 2, where nothing has been tried yet.
        QVERIFY(!ui.shows(QStringLiteral("setup-required")));
        QCOMPARE(ui.text(QStringLiteral("setup-step")), QStringLiteral("Step 2 of 2 · Connect first controller"));
        QCOMPARE(ui.text(QStringLiteral("setup-back")), QStringLiteral("Back"));
        tap(ui, QStringLiteral("setup-back"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        QCOMPARE(ui.text(QStringLiteral("setup-profile-name")), QStringLiteral("Cafe Nord"));
        // Both steps belong to the same application screen: going back changes the step and leaves
        // the state at addController.
        QCOMPARE(ui.controller->state().screen, AppScreen::addController);
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("connect-button")));

        // Connecting with nothing filled in lists what is missing, in order.
        tap(ui, QStringLiteral("connect-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-required")));
        // The item holds its messages as one string with a line break between them. Splitting it
        // gives a list, so the comparison covers the number of messages, their wording and their
        // order.
        const QStringList missing =
            ui.visibleAll(QStringLiteral("setup-required")).first()->property("missing").toString().split(QLatin1Char('\n'));
        QCOMPARE(missing, (QStringList{QStringLiteral("Controller name is required."),
                                       QStringLiteral("Select a controller or enter a valid HTTP/HTTPS address."),
                                       QStringLiteral("API key is required.")}));
        // An incomplete form is refused before any connection begins.
        QVERIFY(ui.controller->state().connecting == false);

        // The scan finds the controller; picking it fills the address and the name.
        tap(ui, QStringLiteral("scan-button"));
        const QString row = QStringLiteral("discovered-") + hostOf(sim);
        QVERIFY(ui.waitFor(row));
        tap(ui, row);
        // The name field was empty up to here, so the pick may fill it with the name from the
        // scan. A name that was typed earlier is kept instead, as switchingToProxyClearsPickAndKey
        // checks.
        QTRY_COMPARE(ui.text(QStringLiteral("name-input")), QStringLiteral("udm-pro"));
        QTRY_VERIFY(ui.find(row)->property("selected").toBool());

        // The key, then a connection to the simulated controller leads to the home shell.
        ui.type(QStringLiteral("apikey-input"), sim.apiKey());
        ui.grab(QStringLiteral("wizard-step2-filled"));
        tap(ui, QStringLiteral("connect-button"));
        // The connection goes through a real local request, so it gets up to ten seconds instead
        // of the usual five.
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        // Once home is reached the wizard's own state is gone, and what was entered lives on in
        // the saved profile.
        QVERIFY(!ui.controller->state().setup.has_value());
        QCOMPARE(ui.controller->state().profiles.size(), 1);
        const Profile &saved = ui.controller->state().profiles.first();
        QCOMPARE(saved.name, QStringLiteral("Cafe Nord"));
        QCOMPARE(saved.controllers.size(), 1);
        QCOMPARE(saved.controllers.first().name, QStringLiteral("udm-pro"));
        // The host is saved just as the scan reported it, without a scheme.
        QCOMPARE(saved.controllers.first().host, hostOf(sim));
        QVERIFY(!ui.shows(QStringLiteral("add-controller-screen")));
    }

    // Enters everything by hand with a key the controller does not accept. The failure has to show
    // inside the wizard, not also as a general alert, and the form has to stay filled in for
    // another try.
    void failedConnectionShowsTheErrorBoxOnly() {
        SimController sim;
        sim.seed(1, 2);
        sim.start();
        UiHarness ui;
        ui.start(QSize(900, 1500)); // tall enough that every control is above the footer
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));
        tap(ui, QStringLiteral("add-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        ui.type(QStringLiteral("setup-profile-name"), QStringLiteral("Bar"));
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("manual-entry-toggle")));
        QTest::qWait(100); // laid out
        ui.type(QStringLiteral("name-input"), QStringLiteral("Front desk"));
        tap(ui, QStringLiteral("manual-entry-toggle"));
        QVERIFY(ui.waitFor(QStringLiteral("host-input")));
        QTest::qWait(100); // laid out
        ui.type(QStringLiteral("host-input"), hostOf(sim));
        // The name and the address are valid, so the form passes its own checks and the refusal
        // comes from the controller.
        ui.type(QStringLiteral("apikey-input"), QStringLiteral("wrong-key"));
        tap(ui, QStringLiteral("connect-button"));

        // The error is awaited in the state first, then on the screen, and then the end of the
        // attempt, so the checks below see the settled result.
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().error.has_value(), 10000);
        QVERIFY(ui.waitFor(QStringLiteral("setup-error"), 10000));
        QTRY_VERIFY(!ui.controller->state().connecting);
        // Proving that something does not appear takes time: the pause gives an alert the chance
        // to show up before its absence is checked.
        QTest::qWait(200);
        QVERIFY(!ui.shows(QStringLiteral("error-alert")));
        QVERIFY(!ui.text(QStringLiteral("setup-error-text")).isEmpty());
        QCOMPARE(ui.controller->state().screen, AppScreen::addController);
        // Everything stays as typed.
        QCOMPARE(ui.text(QStringLiteral("name-input")), QStringLiteral("Front desk"));
        QCOMPARE(ui.text(QStringLiteral("host-input")), hostOf(sim));
        QCOMPARE(ui.text(QStringLiteral("apikey-input")), QStringLiteral("wrong-key"));
        ui.grab(QStringLiteral("wizard-error"));
    }

    // Picks a controller and types a key, then switches to proxy mode. Neither the pick nor the
    // key may survive the switch, since they belong to a direct connection, while the name stays.
    void switchingToProxyClearsPickAndKey() {
        UiHarness ui;
        // No simulated controller is started: the address just has to appear in the list, and the
        // test ends before a connection is made.
        ui.extra.push_back(scanFinding(QStringLiteral("127.0.0.1:8443")));
        ui.start(QSize(900, 1500)); // tall enough that every control is above the footer
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));
        tap(ui, QStringLiteral("add-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        ui.type(QStringLiteral("setup-profile-name"), QStringLiteral("Bar"));
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("scan-button")));
        QTest::qWait(100); // laid out
        ui.type(QStringLiteral("name-input"), QStringLiteral("Desk"));
        tap(ui, QStringLiteral("scan-button"));
        QVERIFY(ui.waitFor(QStringLiteral("discovered-127.0.0.1:8443")));
        tap(ui, QStringLiteral("discovered-127.0.0.1:8443"));
        QCOMPARE(ui.text(QStringLiteral("name-input")), QStringLiteral("Desk")); // a typed name stays
        ui.type(QStringLiteral("apikey-input"), QStringLiteral("abc"));

        tap(ui, QStringLiteral("mode-proxy"));
        QVERIFY(ui.waitFor(QStringLiteral("host-input")));
        QVERIFY(ui.shows(QStringLiteral("proxy-mode-hint")));
        QVERIFY(!ui.shows(QStringLiteral("scan-button")));
        // The found controller disappears together with the scan button, so a proxy cannot be
        // confused with a scanned address.
        QVERIFY(!ui.shows(QStringLiteral("discovered-127.0.0.1:8443")));
        QCOMPARE(ui.find(QStringLiteral("host-input"))->property("placeholderText").toString(),
                 QStringLiteral("http://10.0.0.50:8080"));
        // A controller key left in this field would otherwise be taken for the proxy token.
        QCOMPARE(ui.text(QStringLiteral("apikey-input")), QString());
        tap(ui, QStringLiteral("connect-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-required")));
        // Two messages, not three: the typed name "Desk" is still there, the picked address is
        // gone, and the cleared key is now asked for as a proxy token.
        QCOMPARE(ui.find(QStringLiteral("setup-required"))->property("missing").toString().split(QLatin1Char('\n')),
                 (QStringList{QStringLiteral("Select a controller or enter a valid HTTP/HTTPS address."),
                              QStringLiteral("Proxy token is required.")}));
        ui.grab(QStringLiteral("wizard-proxy"));
    }

    /**
     * A controller without the Integration API, set up through the wizard with an administrator's
     * account and no key: the test says what was found, the connection keeps the login (and the
     * kind) in the store, the controllers tab names the kind instead of any proxy line, and a
     * one-tap preset's voucher is found in the list and revoked.
     */
    void adminAccountSetupWalk_data() {
        // Three values per row: the kind the simulator plays, the text the interface must show for
        // it, and the kind that must be saved. The text is checked twice, in the connection test's
        // result and in the controllers tab.
        QTest::addColumn<SimController::Kind>("kind");
        QTest::addColumn<QString>("found");
        QTest::addColumn<ControllerKind>("stored");
        QTest::newRow("self-hosted") << SimController::Kind::selfHosted << QStringLiteral("Self-hosted controller")
                                     << ControllerKind::selfHosted;
        // The simulator's classicOnly kind is saved as a plain console, so the saved kind alone
        // does not tell it from a console with the Integration API.
        QTest::newRow("console without the Integration API")
            << SimController::Kind::classicOnly << QStringLiteral("Console (administrator account)")
            << ControllerKind::console;
    }
    void adminAccountSetupWalk() {
        QFETCH(SimController::Kind, kind);
        QFETCH(QString, found);
        QFETCH(ControllerKind, stored);
        SimController sim;
        sim.seed(1, 3);
        // The kind is chosen before the simulator starts answering, so every request of the walk
        // meets the same sort of controller.
        sim.setKind(kind);
        sim.start();
        UiHarness ui;
        ui.start(QSize(1180, 1500)); // the desktop shell, tall enough that every control is above the footer
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));
        tap(ui, QStringLiteral("add-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        ui.type(QStringLiteral("setup-profile-name"), QStringLiteral("Hostel"));
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("manual-entry-toggle")));
        QTest::qWait(100); // laid out
        ui.type(QStringLiteral("name-input"), QStringLiteral("Back office"));
        tap(ui, QStringLiteral("manual-entry-toggle"));
        QVERIFY(ui.waitFor(QStringLiteral("host-input")));
        ui.type(QStringLiteral("host-input"), hostOf(sim));

        // The administrator's account instead of the key.
        tap(ui, QStringLiteral("auth-admin"));
        QVERIFY(ui.waitFor(QStringLiteral("username-input")));
        // The key field gives way to the account fields, so the form never asks for both.
        QVERIFY(!ui.shows(QStringLiteral("apikey-input")));
        QTest::qWait(100); // laid out
        tap(ui, QStringLiteral("connect-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-required")));
        // With the name and the address filled in, just the two account fields are missing; a
        // message about the API key here would mean that the form still checks the hidden field.
        QCOMPARE(ui.find(QStringLiteral("setup-required"))->property("missing").toString().split(QLatin1Char('\n')),
                 (QStringList{QStringLiteral("User name is required."), QStringLiteral("Password is required.")}));
        ui.type(QStringLiteral("username-input"), sim.classicUsername());
        ui.type(QStringLiteral("password-input"), sim.classicPassword());
        QCOMPARE(ui.find(QStringLiteral("password-input"))->property("echoMode").toInt(), 2); // TextInput.Password

        // The test says what answered, and stores nothing.
        tap(ui, QStringLiteral("test-connection-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-found"), 10000));
        // For the first row this reads "Self-hosted controller · 1 site".
        QCOMPARE(ui.text(QStringLiteral("setup-found-kind")), found + QStringLiteral(" · 1 site"));
        QVERIFY(!ui.shows(QStringLiteral("setup-error")));
        QCOMPARE(ui.controller->state().screen, AppScreen::addController);
        // The harness's profile store is still empty, which shows that a successful test saves
        // nothing; the profile is written by the connect button below.
        QVERIFY(ui.profiles->profiles.isEmpty());
        ui.grab(QStringLiteral("wizard-admin-found"));

        tap(ui, QStringLiteral("connect-button"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        // These two flags tell the rest of the application how it is connected: through the older
        // API, and directly, with no proxy in between.
        QVERIFY(ui.controller->state().classicApi);
        QVERIFY(!ui.controller->state().proxyInfo);
        QCOMPARE(ui.profiles->profiles.size(), 1);
        // value(0) gives a default-made entry when the list is empty, so a missing controller
        // fails the comparisons below instead of stopping the program. The copy stays valid
        // whatever the store does later.
        const SavedController saved = ui.profiles->profiles.first().controllers.value(0);
        QCOMPARE(saved.kind, stored);
        QCOMPARE(saved.apiKey, QString());
        QCOMPARE(saved.username, sim.classicUsername());
        // Without a key the password is the only way back in: it is kept with the profile.
        QCOMPARE(saved.password, sim.classicPassword());
        QVERIFY(saved.rememberAdminPassword);
        QVERIFY(!saved.viaProxy);

        // A one-tap preset, the voucher in the list, revoked.
        QVERIFY(ui.waitFor(QStringLiteral("quick-1-hour guest"), 5000));
        tap(ui, QStringLiteral("quick-1-hour guest"));
        QVERIFY(ui.waitFor(QStringLiteral("create-result"), 10000));
        // Taken as a copy, because its id is needed in the keys below and the list in the state
        // may change meanwhile. If nothing was created, value(0) gives an empty voucher and the
        // next check fails.
        const Voucher created = ui.controller->state().created.value(0);
        QVERIFY(!created.id.isEmpty());
        // Switches tabs through the shell directly, without tapping the navigation.
        ui.shell->selectTab(QStringLiteral("vouchers"));
        QVERIFY(ui.waitFor(QStringLiteral("voucher-") + created.id, 10000));
        tap(ui, QStringLiteral("voucher-") + created.id);
        QVERIFY(ui.waitFor(QStringLiteral("voucher-sheet")));
        // Revoking takes two steps: the button on the sheet opens a confirmation, and the voucher
        // is revoked when that is confirmed.
        tap(ui, QStringLiteral("revoke-") + created.id);
        QVERIFY(ui.waitFor(QStringLiteral("revoke-confirm")));
        tap(ui, QStringLiteral("confirm-revoke"));
        QTRY_VERIFY_WITH_TIMEOUT(!ui.shows(QStringLiteral("voucher-") + created.id), 5000);
        // The row has left the screen; this checks that the voucher has also left the full list in
        // the state, and is not merely hidden from view.
        QVERIFY(std::none_of(ui.controller->state().allVouchers.begin(), ui.controller->state().allVouchers.end(),
                             [&](const Voucher &v) { return v.id == created.id; }));

        // The controllers tab names the kind; no proxy line.
        ui.shell->selectTab(QStringLiteral("controllers"));
        QVERIFY(ui.waitFor(QStringLiteral("connected-kind")));
        QCOMPARE(ui.text(QStringLiteral("connected-kind")), found);
        QVERIFY(!ui.shows(QStringLiteral("proxy-summary")));
    }

    /** A wrong password: the test shows the controller's refusal in the error box, not a result. */
    void adminAccountTestWithAWrongPassword() {
        SimController sim;
        sim.seed(1, 0);
        // A self-hosted controller makes the account the way in, so the wrong password is what
        // decides the outcome.
        sim.setKind(SimController::Kind::selfHosted);
        sim.start();
        UiHarness ui;
        ui.start(QSize(900, 1500));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));
        tap(ui, QStringLiteral("add-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        ui.type(QStringLiteral("setup-profile-name"), QStringLiteral("Hostel"));
        tap(ui, QStringLiteral("setup-next"));
        QVERIFY(ui.waitFor(QStringLiteral("manual-entry-toggle")));
        QTest::qWait(100); // laid out
        ui.type(QStringLiteral("name-input"), QStringLiteral("Back office"));
        tap(ui, QStringLiteral("manual-entry-toggle"));
        QVERIFY(ui.waitFor(QStringLiteral("host-input")));
        ui.type(QStringLiteral("host-input"), hostOf(sim));
        tap(ui, QStringLiteral("auth-admin"));
        QVERIFY(ui.waitFor(QStringLiteral("username-input")));
        ui.type(QStringLiteral("username-input"), sim.classicUsername());
        // The user name is the right one, so the password alone causes the refusal.
        ui.type(QStringLiteral("password-input"), QStringLiteral("not-the-password"));
        tap(ui, QStringLiteral("test-connection-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-error"), 10000));
        QCOMPARE(ui.text(QStringLiteral("setup-error-text")),
                 QStringLiteral("Controller login failed — check the username/password"));
        // An error and a result must not be shown together.
        QVERIFY(!ui.shows(QStringLiteral("setup-found")));
        QCOMPARE(ui.controller->state().screen, AppScreen::addController);
        // Nothing typed is lost, and the password never shows as typed.
        QCOMPARE(ui.text(QStringLiteral("password-input")), QStringLiteral("not-the-password"));
        QQuickItem *field = ui.find(QStringLiteral("password-input"));
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        // The field's own text property holds the typed password even while it is masked, and so
        // may the items it is built from. Each visible item whose text contains the password is
        // therefore traced up through its parents: reaching the field is fine, running out of
        // parents means the password is shown elsewhere, and the failure names that item's class.
        for (QQuickItem *item : ui.visibleAll(QString())) {
            if (!item->property("text").toString().contains(QLatin1String("not-the-password")))
                continue;
            QQuickItem *inside = item;
            while (inside && inside != field)
                inside = inside->parentItem();
            QVERIFY2(inside == field, item->metaObject()->className());
        }
    }

    // The accepted rows show that the scheme and the port are optional. The refused ones cover
    // another scheme, a blank within the address, a missing host and user information of any form,
    // even the lone "@" with nothing before it.
    void addressValidation_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("host and port") << QStringLiteral("192.168.1.1:8443") << true;
        QTest::newRow("http scheme") << QStringLiteral("http://10.0.0.50:8080") << true;
        QTest::newRow("name") << QStringLiteral("unifi.local") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://192.168.1.1") << false;
        QTest::newRow("blank inside") << QStringLiteral("192.168.1. 1") << false;
        QTest::newRow("user name") << QStringLiteral("admin@192.168.1.1") << false;
        QTest::newRow("user and password") << QStringLiteral("https://a:b@192.168.1.1") << false;
        QTest::newRow("empty user") << QStringLiteral("https://@192.168.1.1") << false;
        QTest::newRow("no host") << QStringLiteral("https://") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void addressValidation() {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        // Calls the validation function directly, so a failure here points at the rule itself and
        // not at the wizard.
        QCOMPARE(isValidControllerAddress(address), valid);
    }
};

QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
