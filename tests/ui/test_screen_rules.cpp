// The rules of the introduction and the add-controller wizard, as tables, without QML.
#include "core/core_fakes.h"
#include "models/controller_address.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "ui/shell/onboarding_model.h"
#include "ui/connect/setup_wizard_model.h"
#include "ui/shell/connection_notice_model.h"

#include <QSignalSpy>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// The using-declaration makes publish() callable from the tests, so a test can put any AppState in
// place without running a real connection. The inherited constructors let make_shared pass the
// container straight through.
class StateController : public AppController {
public:
    using AppController::AppController;
    using AppController::publish;
};

/** A wizard over a controller in the middle of a setup (a new profile unless told otherwise). */
struct Wizard {
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the controller gets a finished container, and the model, which is handed only a
    // raw pointer to the controller, goes away before it.
    ProviderContainer container{{}};
    std::shared_ptr<StateController> controller = std::make_shared<StateController>(container);
    SetupWizardModel model;

    // The setup is published before the model is attached, so the model finds it in place from the
    // start. A new profile has no name yet and the wizard opens on the profile step; an existing
    // one ("Café") opens on step 2 directly.
    explicit Wizard(bool newProfile = true) {
        controller->build();
        AppState s = controller->state();
        s.screen = AppScreen::addController;
        ConnectionSetup setup;
        setup.isNewProfile = newProfile;
        setup.profile.id = QStringLiteral("p1");
        setup.profile.name = newProfile ? QString() : QStringLiteral("Café");
        s.setup = setup;
        controller->publish(s);
        model.attach(controller.get());
    }
    // Adds an error to a copy of the current state, so the setup, the screen and everything else
    // stay as they were. Only the message is set; tests that depend on the code or the status
    // build their own error, as errorField does.
    void fail(const QString &message) {
        AppState s = controller->state();
        AppError e;
        e.message = message;
        s.error = e;
        controller->publish(s);
    }
    /** On step 2 with everything filled in for a picked controller. */
    void filled() {
        // The name has to come first, because next() refuses to leave step 1 without one. The
        // later pick() also fills the still empty controller name with "udm-pro", so nothing is
        // missing afterwards and canConnect() holds.
        model.setProfileName(QStringLiteral("Bistro"));
        model.next();
        model.pick(QStringLiteral("192.168.1.1"), QStringLiteral("udm-pro"));
        model.setApiKey(QStringLiteral("key"));
    }
};

using Step = OnboardingModel::Step;

} // namespace

// Registers ControllerKind with Qt's meta-type system, through which the table of foundKindLabels
// stores and fetches its values. The macro has to stand at global scope, hence its place after the
// anonymous namespace.
Q_DECLARE_METATYPE(ControllerKind)

class TestScreenRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each row of a table. Test
    // mode points the standard paths at separate locations, so a run does not touch the user's own
    // settings or data.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /** What is announced when a connection attempt ends, by how it ended. */
    void connectionNotice_data() {
        // The screen travels as an int and is cast back in the test, which spares registering the
        // enum. An empty "heard" means that no signal may come and that the message stays empty.
        QTest::addColumn<QString>("controllerName");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("heard");
        const QString desk = QStringLiteral("Front desk");
        QTest::addRow("named controller") << desk << int(AppScreen::home) << false
                                          << QStringLiteral("Connected to Front desk");
        // A name of two blanks counts as no name, so the host takes its place in the announcement.
        QTest::addRow("nameless controller: its host") << QStringLiteral("  ") << int(AppScreen::home) << false
                                                       << QStringLiteral("Connected to 192.168.1.1");
        QTest::addRow("back on the landing") << desk << int(AppScreen::connect) << false << QString();
        // Same name and same screen as the first row: the error alone is what silences the notice.
        QTest::addRow("failed") << desk << int(AppScreen::home) << true << QString();
    }
    void connectionNotice() {
        QFETCH(QString, controllerName);
        QFETCH(int, screen);
        QFETCH(bool, failed);
        QFETCH(QString, heard);
        ProviderContainer container{{}};
        auto controller = std::make_shared<StateController>(container);
        controller->build();
        ConnectionNoticeModel model;
        model.attach(controller.get());
        QSignalSpy connected(&model, &ConnectionNoticeModel::connected);
        AppState s = controller->state();
        // The notice hangs on the change of "connecting" from true to false, so this first publish
        // is needed to start an attempt. It must not announce anything by itself.
        s.connecting = true;
        controller->publish(s);
        QCOMPARE(connected.count(), 0);
        // The ids are tied together so that the state points at exactly one controller:
        // selectedProfileId names the profile p1, and its activeControllerId names this entry. The
        // host is the same in the entry and in the state.
        SavedController c;
        c.host = QStringLiteral("192.168.1.1");
        c.id = QStringLiteral("https://192.168.1.1");
        c.name = controllerName;
        Profile p;
        p.id = QStringLiteral("p1");
        p.name = QStringLiteral("Café");
        p.controllers = {c};
        p.activeControllerId = c.id;
        s.profiles = {p};
        s.selectedProfileId = p.id;
        s.host = c.host;
        s.screen = AppScreen(screen);
        s.connecting = false;
        // An error without any text is enough: that the optional is set marks the attempt as
        // failed, not what the message says.
        if (failed)
            s.error = AppError{};
        controller->publish(s);
        QCOMPARE(connected.count(), heard.isEmpty() ? 0 : 1);
        QCOMPARE(model.message(), heard);
        // Another change of the state, not a connection: nothing more is said.
        s.tab = HomeTab::vouchers;
        controller->publish(s);
        QCOMPARE(connected.count(), heard.isEmpty() ? 0 : 1);
    }

    // ---- The introduction ----

    void introduction_data() {
        // Pages count from 0 and the test sets up four, so 3 is the last one. An empty action
        // presses nothing and only looks at the page. The "back" and "skip" columns hold for the
        // page reached, not for the one started from.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("skip");
        QTest::newRow("first page offers no Back") << 0 << "" << int(Step::Stay) << 0 << false << true;
        QTest::newRow("Back from the second page") << 1 << "back" << int(Step::Moved) << 0 << false << true;
        QTest::newRow("Back on the first page stays") << 0 << "back" << int(Step::Stay) << 0 << false << true;
        QTest::newRow("Next moves on") << 1 << "next" << int(Step::Moved) << 2 << true << true;
        QTest::newRow("last page: no Skip") << 2 << "next" << int(Step::Moved) << 3 << true << false;
        // Finish leaves the index at 3. The model only reports that the introduction is over;
        // moving on from there is left to its caller.
        QTest::newRow("Get started finishes") << 3 << "next" << int(Step::Finish) << 3 << true << false;
        QTest::newRow("Right moves on") << 0 << "right" << int(Step::Moved) << 1 << true << true;
        QTest::newRow("Left moves back") << 2 << "left" << int(Step::Moved) << 1 << true << true;
        QTest::newRow("Left on the first page stays") << 0 << "left" << int(Step::Stay) << 0 << false << true;
        QTest::newRow("Right on the last page does not finish") << 3 << "right" << int(Step::Stay) << 3 << true << false;
        // Stay is also the answer for a key the model does not know, so a caller cannot tell "at
        // the edge" from "not handled" by the result.
        QTest::newRow("other keys are not handled") << 1 << "up" << int(Step::Stay) << 1 << true << true;
    }
    void introduction() {
        QFETCH(int, page);
        QFETCH(QString, action);
        QFETCH(int, step);
        QFETCH(int, pageAfter);
        QFETCH(bool, back);
        QFETCH(bool, skip);
        OnboardingModel intro;
        // The count goes in before the index, because setCurrentIndex() limits the page to the
        // pages there are.
        intro.setPageCount(4);
        intro.setCurrentIndex(page);
        // Rows with an empty action call nothing, so this starting value is what gets compared
        // with their expected Stay.
        Step result = Step::Stay;
        if (action == QLatin1String("next"))
            result = intro.next();
        else if (action == QLatin1String("back"))
            result = intro.back();
        else if (action == QLatin1String("right"))
            result = intro.key(Qt::Key_Right);
        else if (action == QLatin1String("left"))
            result = intro.key(Qt::Key_Left);
        else if (action == QLatin1String("up"))
            result = intro.key(Qt::Key_Up);
        QCOMPARE(int(result), step);
        QCOMPARE(intro.currentIndex(), pageAfter);
        QCOMPARE(intro.canGoBack(), back);
        QCOMPARE(intro.showSkip(), skip);
        QCOMPARE(intro.lastPage(), pageAfter == 3);
    }

    // No page count is set at first, so 9 being pulled back to 3 shows that a new model has four
    // pages. Cutting the count to 2 then moves the index from 3 to 1, the last page that is left.
    void introductionKeepsItsPageInRange() {
        OnboardingModel intro;
        intro.setCurrentIndex(9);
        QCOMPARE(intro.currentIndex(), 3);
        intro.setPageCount(2);
        QCOMPARE(intro.currentIndex(), 1);
        QVERIFY(intro.lastPage());
    }

    // ---- The wizard ----

    /** What the submit button says it still needs before it is pressed. */
    void submitHint_data() {
        // "profile" is the profile's name and "name" the controller's. An empty hint means that
        // the form is ready to submit.
        QTest::addColumn<bool>("newProfile");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("stepTwo");
        QTest::addColumn<bool>("proxy");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hint");
        QTest::newRow("step 1 without a name") << true << "" << false << false << "" << "" << ""
                                               << "Still missing: Profile name";
        QTest::newRow("step 1 with a blank name") << true << "   " << false << false << "" << "" << ""
                                                  << "Still missing: Profile name";
        QTest::newRow("step 1 ready") << true << "Bistro" << false << false << "" << "" << "" << "";
        QTest::newRow("step 2 empty") << true << "Bistro" << true << false << "" << "" << ""
                                      << "Still missing: Controller name, Controller address, API key";
        // Proxy mode changes the words for two of the three inputs: the address becomes "Proxy
        // address" and the key "Proxy token". The order stays name, address, secret.
        QTest::newRow("step 2 proxy empty") << true << "Bistro" << true << true << "" << "" << ""
                                            << "Still missing: Controller name, Proxy address, Proxy token";
        // The field is filled, yet it is listed as missing, because an ftp address cannot be used.
        // Name and token are given, so nothing else appears in the hint.
        QTest::newRow("invalid address") << false << "Café" << true << true << "Desk" << "ftp://10.0.0.5" << "t"
                                         << "Still missing: Proxy address";
        QTest::newRow("only the key") << false << "Café" << true << true << "Desk" << "http://10.0.0.50:8080" << " "
                                      << "Still missing: Proxy token";
        QTest::newRow("ready") << false << "Café" << true << true << "Desk" << "http://10.0.0.50:8080" << "t" << "";
    }
    void submitHint() {
        QFETCH(bool, newProfile);
        QFETCH(QString, profile);
        QFETCH(bool, stepTwo);
        QFETCH(bool, proxy);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, key);
        QFETCH(QString, hint);
        Wizard w(newProfile);
        w.model.setProfileName(profile);
        // A wizard for an existing profile is already on step 2, so next() is called only while
        // the profile step is showing.
        if (stepTwo && w.model.profileStep())
            QVERIFY(w.model.next());
        // The mode has to be set before the inputs. Switching it clears the address and the key,
        // so a later switch would wipe the values of the row and every proxy row would report them
        // as missing.
        w.model.setProxyMode(proxy);
        w.model.setControllerName(name);
        w.model.setAddress(address);
        w.model.setApiKey(key);
        QCOMPARE(w.model.submitHint(), hint);
        // Hint and readiness must agree: the button is ready exactly when there is nothing left to
        // name.
        QCOMPARE(w.model.submitReady(), hint.isEmpty());
    }

    /** A mode switch starts the other kind of connection afresh, without the old error. */
    void modeSwitchClearsInputsAndError() {
        Wizard w;
        w.filled();
        w.fail(QStringLiteral("The controller refused the API key."));
        w.model.setProxyMode(true);
        QVERIFY(!w.controller->state().error);
        QCOMPARE(w.model.selectedAddress(), QString());
        QCOMPARE(w.model.apiKey(), QString());
        QVERIFY(w.model.manualEntry());
        QCOMPARE(w.model.controllerName(), QStringLiteral("udm-pro"));

        // Choosing the mode already chosen changes nothing, not even a fresh error.
        w.model.setAddress(QStringLiteral("http://10.0.0.50:8080"));
        // The error has to be published after the address is typed, since changing the address
        // clears it. Only then does the check below show that setting the same mode again leaves
        // the error alone.
        w.fail(QStringLiteral("Proxy refused the token."));
        w.model.setProxyMode(true);
        QVERIFY(w.controller->state().error);
        QCOMPARE(w.model.address(), QStringLiteral("http://10.0.0.50:8080"));
    }

    void addressProblems_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("problem");
        QTest::addColumn<bool>("plainHttp");
        using P = ControllerAddressProblem;
        QTest::newRow("empty") << QString() << int(P::empty) << false;
        QTest::newRow("scheme only") << QStringLiteral("https://") << int(P::noHost) << false;
        QTest::newRow("host with a space") << QStringLiteral("192.168.1. 1") << int(P::spaces) << false;
        // Rows 0, 99999 and 65535 mark the edges of the port range: 0 and anything above 65535 are
        // refused, while 65535 itself still passes.
        QTest::newRow("port 0") << QStringLiteral("unifi.local:0") << int(P::port) << false;
        QTest::newRow("port above 65535") << QStringLiteral("host:99999") << int(P::port) << false;
        QTest::newRow("port 65535") << QStringLiteral("host:65535") << int(P::none) << false;
        // Four numbers with dots are judged as an IPv4 address and not as a host name, so 300 is
        // an error here although it would do as a label.
        QTest::newRow("octet above 255") << QStringLiteral("300.1.1.1") << int(P::ipv4) << false;
        // Builds the longest host name that is accepted: three labels of 63 characters, one of 61
        // and three dots make 189 + 61 + 3 = 253. No label goes over the DNS limit of 63, even
        // with the extra "d" of the next row, so there only the total of 254 is at fault.
        const QString longest = QString(63, QLatin1Char('a')) + QLatin1Char('.') + QString(63, QLatin1Char('b')) +
                                QLatin1Char('.') + QString(63, QLatin1Char('c')) + QLatin1Char('.') +
                                QString(61, QLatin1Char('d'));
        QTest::newRow("253 characters") << longest << int(P::none) << false;
        QTest::newRow("254 characters") << longest + QLatin1Char('d') << int(P::tooLong) << false;
        QTest::newRow("2,000 characters") << QString(2000, QLatin1Char('b')) << int(P::tooLong) << false;
        QTest::newRow("plain http") << QStringLiteral("http://10.0.0.50:8080") << int(P::none) << true;
        QTest::newRow("other scheme") << QStringLiteral("ftp://10.0.0.5") << int(P::scheme) << false;
        QTest::newRow("user part") << QStringLiteral("admin@10.0.0.5") << int(P::userPart) << false;
        // The brackets keep the colons of the IPv6 address apart from the one before the port, so
        // 8443 is read as the port and not as part of the address.
        QTest::newRow("IPv6 with port") << QStringLiteral("[fe80::1]:8443") << int(P::none) << false;
    }
    /** Each mistake in a typed address has its own message under the field, in both languages. */
    void addressProblems() {
        QFETCH(QString, address);
        QFETCH(int, problem);
        QFETCH(bool, plainHttp);
        // The rule is checked first as a plain function, then once more through the wizard, which
        // adds its own decision on when to show the message.
        QCOMPARE(int(controllerAddressProblem(address)), problem);
        Wizard w;
        w.filled();
        // filled() picked a controller from the list. Typing has to be turned on first, so that
        // the typed address is the one the wizard judges.
        w.model.toggleManualEntry();
        w.model.setAddress(address);
        // An empty field is pointed out only once the user tried to go on.
        if (address.isEmpty()) {
            QCOMPARE(w.model.addressProblem(), QString());
            // The refused connect() is what brings out the message for an empty field. Without
            // this call the comparison below would still find no text and fail for the "empty"
            // row.
            QVERIFY(!w.model.connect());
        }
        // Only whether there is a message is compared, not its wording.
        QCOMPARE(w.model.addressProblem().isEmpty(), problem == int(ControllerAddressProblem::none));
        QCOMPARE(w.model.plainHttp(), plainHttp);
    }

    void changedAddressOrKeyClearsTheControllersAnswer() {
        Wizard w;
        w.filled();
        w.model.toggleManualEntry();
        w.model.setAddress(QStringLiteral("300.1.2.3"));
        w.fail(QStringLiteral("Host 300.1.2.3 not found"));
        // The address changes from one that was answered with an error to another, so the old
        // answer no longer applies and is dropped from the controller's state, not just hidden by
        // the wizard.
        w.model.setAddress(QStringLiteral("10.1.2.3"));
        QVERIFY(!w.controller->state().error);
        // A second error is needed because the first is already gone; otherwise the check after
        // the key change would pass without testing anything.
        w.fail(QStringLiteral("The controller refused the API key."));
        w.model.setApiKey(QStringLiteral("another key"));
        QVERIFY(!w.controller->state().error);
    }

    /** Typing an address and going back to the scan list keeps the controller that was picked. */
    void pickSurvivesManualEntry() {
        Wizard w;
        w.filled();
        // While typing, the effective host comes from the text field, which is still empty here.
        // The pick is only set aside, not forgotten.
        w.model.toggleManualEntry();
        QVERIFY(w.model.manualEntry());
        QCOMPARE(w.model.effectiveHost(), QString());
        w.model.toggleManualEntry();
        QCOMPARE(w.model.selectedAddress(), QStringLiteral("192.168.1.1"));
        QCOMPARE(w.model.effectiveHost(), QStringLiteral("192.168.1.1"));
        // The key typed before also survived both toggles, since canConnect() would be false
        // without it.
        QVERIFY(w.model.canConnect());
    }

    void pickFillsOnlyAnEmptyName() {
        Wizard w;
        w.model.setProfileName(QStringLiteral("Bistro"));
        w.model.next();
        w.model.pick(QStringLiteral("10.0.0.2"), QString());
        QCOMPARE(w.model.controllerName(), QStringLiteral("10.0.0.2"));
        w.model.setControllerName(QStringLiteral("Bar"));
        w.model.pick(QStringLiteral("10.0.0.3"), QStringLiteral("udm-pro"));
        QCOMPARE(w.model.controllerName(), QStringLiteral("Bar"));
        QCOMPARE(w.model.selectedAddress(), QStringLiteral("10.0.0.3"));
    }

    void backStepsOrLeaves() {
        Wizard w;
        w.filled();
        w.fail(QStringLiteral("Timed out"));
        // From step 2 the first back() returns to the profile step, takes the error with it and
        // leaves the screen as it is. Only the second one leaves the wizard for the landing.
        w.model.back();
        QVERIFY(w.model.profileStep());
        QVERIFY(!w.controller->state().error);
        QCOMPARE(w.controller->state().screen, AppScreen::addController);
        w.model.back();
        QCOMPARE(w.controller->state().screen, AppScreen::connect);

        // An existing profile has no profile step to return to, so a single back() already leaves.
        Wizard existing(false);
        QVERIFY(!existing.model.profileStep());
        existing.model.back();
        QCOMPARE(existing.controller->state().screen, AppScreen::connect);
    }

    /**
     * Sign-in by key or by an administrator's account: what each way needs before the wizard
     * connects, as the requirements list and the submit hint say it.
     */
    void signInRequirements_data() {
        // "missing" holds the full sentences of the requirements list and "hint" the short form of
        // the same items in the same order. An empty list means that the wizard can connect.
        QTest::addColumn<bool>("proxy");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("hint");
        const QString user = QStringLiteral("User name is required.");
        const QString pass = QStringLiteral("Password is required.");
        QTest::newRow("key") << false << false << "k" << "" << "" << QStringList() << "";
        QTest::newRow("key missing") << false << false << " " << "" << ""
                                     << QStringList{QStringLiteral("API key is required.")} << "Still missing: API key";
        QTest::newRow("account missing") << false << true << "" << "" << "" << QStringList{user, pass}
                                         << "Still missing: User name, Password";
        QTest::newRow("blank user name") << false << true << "" << "  " << "secret" << QStringList{user}
                                         << "Still missing: User name";
        QTest::newRow("no password") << false << true << "" << "admin" << "" << QStringList{pass}
                                     << "Still missing: Password";
        // Passwords are taken as typed: blanks are a password.
        QTest::newRow("password of blanks") << false << true << "" << "admin" << "  " << QStringList() << "";
        QTest::newRow("account") << false << true << "" << "admin" << "secret" << QStringList() << "";
        // A key typed into the account's way does not stand in for the login.
        QTest::newRow("key instead of the account") << false << true << "k" << "" << "" << QStringList{user, pass}
                                                    << "Still missing: User name, Password";
        // A proxy takes its token only: the account is not offered there.
        QTest::newRow("proxy ignores the account") << true << true << "" << "admin" << "secret"
                                                   << QStringList{QStringLiteral("Proxy token is required.")}
                                                   << "Still missing: Proxy token";
    }
    void signInRequirements() {
        QFETCH(bool, proxy);
        QFETCH(bool, admin);
        QFETCH(QString, key);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QStringList, missing);
        QFETCH(QString, hint);
        Wizard w;
        w.model.setProfileName(QStringLiteral("Bistro"));
        QVERIFY(w.model.next());
        w.model.setControllerName(QStringLiteral("Desk"));
        // The mode comes before the address and the secrets for the same reason as in
        // submitHint(): switching it clears them.
        w.model.setProxyMode(proxy);
        // Proxy mode has already turned manual entry on, so toggling it there would switch it off
        // again. Only a direct connection needs the toggle before an address can be typed.
        if (!proxy)
            w.model.toggleManualEntry();
        w.model.setAddress(QStringLiteral("https://10.0.0.5:8443"));
        // The way of signing in is chosen before any secret is typed, because changing it drops
        // the secret of the other way. In proxy mode the request has no effect and adminAccount()
        // stays false.
        w.model.setAdminAccount(admin);
        QCOMPARE(w.model.adminAccount(), admin && !proxy);
        // All three inputs are set whatever the way of signing in, so that a row can show that an
        // input of the other way does not count.
        w.model.setApiKey(key);
        w.model.setUsername(username);
        w.model.setPassword(password);
        QCOMPARE(w.model.submitHint(), hint);
        QCOMPARE(w.model.canConnect(), missing.isEmpty());
        // Complete rows end here, since connect() would no longer be refused. The rest checks
        // refusals: both buttons decline, the list names what is missing and no attempt has begun.
        if (missing.isEmpty())
            return;
        QVERIFY(!w.model.connect());
        QVERIFY(!w.model.testConnection());
        QCOMPARE(w.model.requirements(), missing);
        QVERIFY(!w.controller->state().connecting);
    }

    /** Changing the way of signing in drops the other way's secret and its error; the user name stays. */
    void signInSwitchDropsTheOtherSecret() {
        Wizard w;
        w.filled();
        w.fail(QStringLiteral("The controller refused the API key."));
        w.model.setAdminAccount(true);
        QCOMPARE(w.model.apiKey(), QString());
        QVERIFY(!w.controller->state().error);
        w.model.setUsername(QStringLiteral("admin"));
        w.model.setPassword(QStringLiteral("secret"));
        QVERIFY(w.model.canConnect());

        // The key was already dropped by the first switch and does not come back, so after this
        // one neither secret is left and the wizard cannot connect until a key is typed again.
        w.model.setAdminAccount(false);
        QCOMPARE(w.model.password(), QString());
        QCOMPARE(w.model.username(), QStringLiteral("admin"));
        QVERIFY(!w.model.canConnect());

        // The proxy way resets to its token.
        w.model.setAdminAccount(true);
        w.model.setPassword(QStringLiteral("secret"));
        // Going over to the proxy turns the account off by itself, and its password is dropped
        // along with it.
        w.model.setProxyMode(true);
        QVERIFY(!w.model.adminAccount());
        QCOMPARE(w.model.password(), QString());
    }

    /** The words for what a check found. */
    void foundKindLabels_data() {
        // The two flags are looked at before the kind: in the first two rows the kind is unknown
        // and the label still comes out. The kind decides only between the two rows with
        // classicApi set.
        QTest::addColumn<bool>("viaProxy");
        QTest::addColumn<bool>("classicApi");
        QTest::addColumn<ControllerKind>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("key") << false << false << ControllerKind::unknown << "Console with Integration API";
        QTest::newRow("proxy") << true << false << ControllerKind::unknown << "Proxy service";
        QTest::newRow("self-hosted") << false << true << ControllerKind::selfHosted << "Self-hosted controller";
        QTest::newRow("console by its login") << false << true << ControllerKind::console
                                              << "Console (administrator account)";
    }
    void foundKindLabels() {
        QFETCH(bool, viaProxy);
        QFETCH(bool, classicApi);
        QFETCH(ControllerKind, kind);
        QFETCH(QString, label);
        ControllerCheck check;
        check.viaProxy = viaProxy;
        check.classicApi = classicApi;
        check.kind = kind;
        QCOMPARE(SetupWizardModel::kindLabel(check), label);
    }

    void submittingTooEarlyRevealsTheRequirements() {
        Wizard w;
        // The refused next() does two things: it keeps the wizard on step 1 and turns the list of
        // requirements on.
        QVERIFY(!w.model.next());
        QVERIFY(w.model.showRequirements());
        QCOMPARE(w.model.requirements(), QStringList{QStringLiteral("Profile name is required.")});
        w.model.setProfileName(QStringLiteral("Bistro"));
        QVERIFY(w.model.next());
        // Passing step 1 hides the list again, so step 2 does not open with complaints about
        // inputs the user has not seen yet.
        QVERIFY(!w.model.showRequirements());
        QVERIFY(!w.model.connect());
        // The extra parentheses around the list are needed: the preprocessor does not treat braces
        // as grouping and would split the macro's arguments at the commas inside them.
        QCOMPARE(w.model.requirements(),
                 (QStringList{QStringLiteral("Controller name is required."),
                              QStringLiteral("Select a controller or enter a valid HTTP/HTTPS address."),
                              QStringLiteral("API key is required.")}));
    }

    /** A failed attempt names the input it concerns: the key when it was refused, else the address. */
    void errorField_data() {
        // The status outweighs the code: 401 and 403 point at the key under three different codes,
        // while the same http code with 404 points at the address. Without a status the address is
        // named.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status"); // 0: none
        QTest::addColumn<QString>("field");
        QTest::newRow("key refused") << int(UnifiErrorCode::auth) << 401 << QStringLiteral("apiKey");
        QTest::newRow("refusal in the controller's words") << int(UnifiErrorCode::fromController) << 401
                                                           << QStringLiteral("apiKey");
        QTest::newRow("forbidden") << int(UnifiErrorCode::http) << 403 << QStringLiteral("apiKey");
        QTest::newRow("nobody answers") << int(UnifiErrorCode::unreachable) << 0 << QStringLiteral("address");
        QTest::newRow("not the API") << int(UnifiErrorCode::http) << 404 << QStringLiteral("address");
        QTest::newRow("anything else") << int(UnifiErrorCode::fromController) << 0 << QStringLiteral("address");
    }
    void errorField() {
        QFETCH(int, code);
        QFETCH(int, status);
        QFETCH(QString, field);
        Wizard w;
        QCOMPARE(w.model.errorField(), QString());
        QSignalSpy changed(&w.model, &SetupWizardModel::errorFieldChanged);
        AppState s = w.controller->state();
        AppError e;
        e.code = UnifiErrorCode(code);
        e.message = QStringLiteral("failed");
        // A status of 0 leaves statusCode unset, which is how an attempt without any HTTP answer
        // looks.
        if (status)
            e.statusCode = status;
        s.error = e;
        w.controller->publish(s);
        // Only that the signal came is checked, not how often, so the model may notify more than
        // once for one change.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(w.model.errorField(), field);
        s.error.reset();
        // With the error gone the field must be released too, or the input would stay marked after
        // the problem was dealt with.
        w.controller->publish(s);
        QCOMPARE(w.model.errorField(), QString());
    }
};

// Defines main(), so this file is a test program of its own. The class with Q_OBJECT is defined in
// a .cpp file, so its moc code has to be included after it.
QTEST_MAIN(TestScreenRules)
#include "test_screen_rules.moc"
