/*
 * Drives the window over a simulated controller and checks both ends: what the tab shows and what
 * the simulator holds or was asked. Walk starts the simulator, brings up the window, connects and
 * waits until the voucher list has loaded; the tests then tap, type or press keys and look items
 * up by object name. Requests run asynchronously, so expected changes are polled for, while a
 * fixed wait precedes several checks that something did not happen. One Walk with 10,000 vouchers
 * is shared by the data rows of the long list test.
 */
#include "ui/screen_harness.h"
#include "ui/sim_profile.h"

#include "output/voucher_csv.h"
#include "platform/file_export.h"
#include "sim_controller.h"
#include "ui/vouchers/voucher_list_model.h"

#include <QClipboard>
#include <qcorotask.h>
#include <QGuiApplication>

namespace {

/** The window over a simulated controller with one site, connected and on the vouchers tab. */
struct Walk {
    // Declared before the window's harness and so destroyed after it: the server is still there
    // while the window goes down.
    SimController sim;
    UiHarness ui;
    DesktopShareSheet shares;

    // Runs arrange after seeding and before the start, so the controller kind, proxy mode and
    // tokens are in place before the first request can arrive. An empty std::function throws when
    // called, hence the test for it.
    explicit Walk(int vouchers, std::function<void(SimController &)> arrange = {}) {
        sim.seed(1, vouchers);
        if (arrange)
            arrange(sim);
        sim.start();
    }
    // The default share sheet points at a member of this object, so it has to be cleared before
    // that member is destroyed; the next Walk sets its own in open().
    ~Walk() { setDefaultShareSheet(nullptr); }

    QString siteId() const { return sim.siteIds().first(); }
    /** Connects with the key (the controller's own unless given) and opens the tab. */
    bool open(const QString &apiKey = {}, QSize size = QSize(1180, 900)) {
        // An empty key stands for the simulator's own, so a profile without a key can't be opened
        // this way; classicControllerWalk builds its profile itself.
        ui.profiles->profiles = {profileFor(sim, apiKey.isEmpty() ? sim.apiKey() : apiKey)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(size);
        // Both the default and the shell's own share sheet are replaced, so an export ends in
        // shares, where a test can read the pending request.
        setDefaultShareSheet(&shares);
        ui.shell->setShareSheet(&shares);
        if (!ui.waitForHome() || !ui.waitFor(QStringLiteral("profile-p1")))
            return false;
        ui.connectTo(QStringLiteral("profile-p1"));
        if (!QTest::qWaitFor([&] { return ui.controller->state().screen == AppScreen::home; }, 10000))
            return false;
        ui.shell->selectTab(QStringLiteral("vouchers"));
        return QTest::qWaitFor(
            [&] {
                // The busy flag is also down before a load begins, so the number of vouchers is
                // compared with the simulator's as well. Tests may index into state() once this
                // has returned true.
                return !ui.controller->state().loadingVouchers &&
                       ui.controller->state().allVouchers.size() == qsizetype(sim.vouchers(siteId()).size()) &&
                       ui.find(QStringLiteral("vouchers-tab"));
            },
            10000);
    }
    VoucherListModel *model() const {
        // Uses the tab without testing that it was found, so call it after open() has succeeded
        // and while the vouchers tab exists.
        return ui.find(QStringLiteral("vouchers-tab"))->property("model").value<VoucherListModel *>();
    }
    // Asks the simulator directly, not the app, so a revoke is proved on the controller's side and
    // not just by a row that vanished.
    QStringList simIds() const {
        QStringList ids;
        for (const Json &v : sim.vouchers(siteId()))
            ids << QString::fromStdString(v["id"].get<std::string>());
        return ids;
    }
    QList<Voucher> state() const { return ui.controller->state().allVouchers.toList(); }
    // Goes to the window, not to an item, so whichever item has the focus receives the key, as
    // with a real keyboard.
    void key(int key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(ui.window, Qt::Key(key), modifiers); }
};

/** The warnings of the QML engine and the scene graph printed while it is installed. */
struct QmlWarnings {
    // Static because a Qt message handler is a plain function pointer that carries no object. For
    // the same reason one QmlWarnings may exist at a time: a second would clear the first one's
    // list and overwrite the saved handler.
    static inline QStringList seen;
    static inline QtMessageHandler previous = nullptr;
    QmlWarnings() {
        seen.clear();
        previous = qInstallMessageHandler(&QmlWarnings::handle);
    }
    ~QmlWarnings() { qInstallMessageHandler(previous); }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        // A message may come without a category; the empty string then leaves the decision to the
        // text tests below.
        const QByteArray category(context.category ? context.category : "");
        const bool qml = category.startsWith("qml") || category.startsWith("js") ||
                         message.contains(QLatin1String("QQmlComponent")) || message.contains(QLatin1String("Polish loop")) ||
                         message.contains(QLatin1String(".qml"));
        // Debug and info output is left out; warnings, critical and fatal messages are kept.
        if (type != QtDebugMsg && type != QtInfoMsg && qml)
            seen << message;
        // Passes messages on, the recorded ones too, so the test log still shows them.
        if (previous)
            previous(type, context, message);
    }
};

} // namespace

// Lets QVariant hold the enum, which is how addColumn and QFETCH carry it from the data rows to
// the test.
Q_DECLARE_METATYPE(SimController::Kind)

class TestVouchersTab : public QObject {
    Q_OBJECT
    std::unique_ptr<Walk> m_long;

  private Q_SLOTS:
    // Runs before each test function and data row, and points the standard paths at Qt's test
    // locations instead of the user's own.
    void init() { QStandardPaths::setTestModeEnabled(true); }
    // The long list's Walk normally ends with the "Page Up" row; this frees it when that row
    // wasn't run or failed earlier.
    void cleanupTestCase() { m_long.reset(); }

    /**
     * A controller without the Integration API, kept with an administrator's login and no key: a
     * one-tap preset creates a voucher, the list shows it, the sheet revokes it.
     */
    void classicControllerWalk_data() {
        QTest::addColumn<SimController::Kind>("kind");
        QTest::newRow("self-hosted") << SimController::Kind::selfHosted;
        QTest::newRow("console without the Integration API") << SimController::Kind::classicOnly;
    }
    void classicControllerWalk() {
        QFETCH(SimController::Kind, kind);
        Walk w(3, [kind](SimController &sim) { sim.setKind(kind); });
        // open() isn't used here because it would put the simulator's key in place of the empty
        // one. The profile carries the administrator's name and password instead.
        Profile profile = profileFor(w.sim, QString());
        profile.controllers[0].username = w.sim.classicUsername();
        profile.controllers[0].password = w.sim.classicPassword();
        profile.controllers[0].rememberAdminPassword = true;
        w.ui.profiles->profiles = {profile};
        w.ui.profiles->selected = QStringLiteral("p1");
        w.ui.start(QSize(1180, 1400));
        QVERIFY(w.ui.waitForHome() && w.ui.waitFor(QStringLiteral("profile-p1")));
        w.ui.connectTo(QStringLiteral("profile-p1"));
        QVERIFY(QTest::qWaitFor([&] { return w.ui.controller->state().screen == AppScreen::home; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return w.ui.shows(QStringLiteral("quick-1-hour guest")); }, 5000));

        w.ui.tap(QStringLiteral("quick-1-hour guest"));
        QVERIFY(w.ui.waitFor(QStringLiteral("create-result"), 10000));
        // value(0) gives a default voucher when nothing was created, so the test fails at the next
        // check instead of reading past the end.
        const Voucher created = w.ui.controller->state().created.value(0);
        QVERIFY(w.simIds().contains(created.id));
        QCOMPARE(w.ui.text(QStringLiteral("primary-code")), created.formattedCode());

        w.ui.shell->selectTab(QStringLiteral("vouchers"));
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-") + created.id, 10000));
        QCOMPARE(w.ui.text(QStringLiteral("vouchers-title")), QStringLiteral("Vouchers (4)"));
        w.ui.tap(QStringLiteral("voucher-") + created.id);
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-sheet")));
        QCOMPARE(w.ui.text(QStringLiteral("sheet-code")), created.formattedCode());
        w.ui.tap(QStringLiteral("revoke-") + created.id);
        QVERIFY(w.ui.waitFor(QStringLiteral("revoke-confirm")));
        w.ui.tap(QStringLiteral("confirm-revoke"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.simIds().contains(created.id), 5000);
        QTRY_VERIFY(!w.ui.shows(QStringLiteral("voucher-") + created.id));
        QCOMPARE(w.state().size(), 3);
        // Still no key at the end: create, list and revoke all worked without one being added to
        // the profile.
        QVERIFY(w.ui.controller->state().activeController()->apiKey.isEmpty());
    }

    /** Open a voucher, revoke it through the sheet and the confirmation: gone from the list and the controller. */
    void revokeThroughTheSheet() {
        Walk w(5);
        QVERIFY(w.open());
        const Voucher v = w.state().at(1);
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-") + v.id));
        QCOMPARE(w.ui.text(QStringLiteral("vouchers-title")), QStringLiteral("Vouchers (5)"));
        w.ui.tap(QStringLiteral("voucher-") + v.id);
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-sheet")));
        QCOMPARE(w.ui.text(QStringLiteral("sheet-code")), v.formattedCode());
        QVERIFY(w.ui.shows(QStringLiteral("sheet-qr")));
        w.ui.grab(QStringLiteral("voucher-sheet"));

        w.ui.tap(QStringLiteral("sheet-copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), v.formattedCode());
        QVERIFY(w.ui.shows(QStringLiteral("voucher-sheet"))); // stays open after copy

        w.ui.tap(QStringLiteral("revoke-") + v.id);
        QVERIFY(w.ui.waitFor(QStringLiteral("revoke-confirm")));
        QTRY_VERIFY(!w.ui.find(QStringLiteral("voucher-sheet"))); // the sheet closed first
        QCOMPARE(w.ui.find(QStringLiteral("revoke-confirm"))->property("title").toString(),
                 QStringLiteral("Revoke voucher?"));
        QCOMPARE(w.ui.find(QStringLiteral("revoke-confirm"))->property("description").toString(),
                 QStringLiteral("Code %1 will stop working immediately.").arg(v.formattedCode()));
        w.ui.tap(QStringLiteral("confirm-revoke"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.simIds().contains(v.id), 5000);
        QTRY_VERIFY(!w.ui.shows(QStringLiteral("voucher-") + v.id));
        QCOMPARE(w.state().size(), 4);
        QCOMPARE(w.ui.text(QStringLiteral("vouchers-title")), QStringLiteral("Vouchers (4)"));
    }

    /**
     * Every revoke confirmation opened by a key: "Cancel" has the focus with its ring, so the next
     * Enter cancels and the controller hears no delete; Tab reaches "Revoke", which then acts and
     * a toast says how many went.
     */
    void strayEnterNeverRevokes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("revoked");
        QTest::addColumn<QString>("toast");
        QTest::newRow("one") << "one" << 1 << "Voucher revoked";
        QTest::newRow("several") << "several" << 3 << "3 vouchers revoked";
        QTest::newRow("all") << "all" << 6 << "6 vouchers revoked";
    }
    void strayEnterNeverRevokes() {
        QFETCH(QString, kind);
        QFETCH(int, revoked);
        QFETCH(QString, toast);
        Walk w(6);
        QVERIFY(w.open());
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-") + w.state().first().id));
        // Counts in the log of the whole run. Nothing before the first confirmation deletes, so 0
        // after cancelling means that no delete was sent at all, not even a refused one.
        auto deleteCount = [&] {
            int n = 0;
            for (const SimRequest &r : w.sim.requestLog())
                n += r.method == "DELETE";
            return n;
        };
        auto openByKey = [&] {
            // "all" goes through the button and Return, the other two through the focused list and
            // Delete. With a selection Delete asks about the selected vouchers, without one about
            // a single voucher.
            if (kind == QLatin1String("all")) {
                // The focus reason tells Qt Quick Controls that the focus came by keyboard, the
                // condition for visualFocus and so for a focus ring.
                w.ui.find(QStringLiteral("revoke-all"))->forceActiveFocus(Qt::TabFocusReason);
                w.key(Qt::Key_Return);
            } else {
                w.ui.find(QStringLiteral("voucher-list"))->forceActiveFocus(Qt::TabFocusReason);
                w.key(Qt::Key_Delete);
            }
            return w.ui.waitFor(QStringLiteral("revoke-confirm"));
        };
        if (kind == QLatin1String("several")) {
            w.ui.tap(QStringLiteral("select-mode"));
            QTRY_VERIFY(w.model()->selecting());
            for (int i : {0, 2, 4})
                w.model()->toggle(w.state().at(i).id);
            QCOMPARE(w.model()->selectionCount(), 3);
        }

        QVERIFY(openByKey());
        QQuickItem *focus = w.ui.window->activeFocusItem();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), QStringLiteral("confirm-cancel"));
        QVERIFY(focus->property("visualFocus").toBool());
        w.ui.grab(QStringLiteral("revoke-confirm-") + kind);
        w.key(Qt::Key_Return);
        QTRY_VERIFY(!w.ui.find(QStringLiteral("revoke-confirm")));
        // A delete sent by mistake could arrive a moment later; checking at once might miss it,
        // and polling for a count of 0 would pass immediately.
        QTest::qWait(300);
        QCOMPARE(deleteCount(), 0);
        QCOMPARE(w.simIds().size(), 6);

        // Opens the same dialog a second time. In the case "several" this needs the selection of
        // three to have survived the cancel.
        QVERIFY(openByKey());
        // One Tab has to take the focus from Cancel to Revoke, so an item placed between them in
        // the tab order would break this.
        w.key(Qt::Key_Tab);
        focus = w.ui.window->activeFocusItem();
        QCOMPARE(focus->objectName(), QStringLiteral("confirm-revoke"));
        QCOMPARE(focus->property("destructive").toBool(), true);
        QCOMPARE(focus->property("stateDescription").toString(), QStringLiteral("Destructive action"));
        w.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.simIds().size(), 6 - revoked, 5000);
        // One DELETE for each voucher revoked: the count was 0 after the cancel, so a bundled or
        // repeated request would show here.
        QCOMPARE(deleteCount(), revoked);
        QVERIFY(w.ui.waitFor(QStringLiteral("revoked-toast")));
        QCOMPARE(w.ui.find(QStringLiteral("revoked-toast"))->property("toastTitle").toString(), toast);
    }

    /** Cancelling the confirmation, or closing it, revokes nothing. */
    void cancelledConfirmationRevokesNothing() {
        Walk w(3);
        QVERIFY(w.open());
        const Voucher v = w.state().first();
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-") + v.id));
        w.ui.tap(QStringLiteral("revoke-all"));
        QVERIFY(w.ui.waitFor(QStringLiteral("revoke-confirm")));
        QCOMPARE(w.ui.find(QStringLiteral("revoke-confirm"))->property("title").toString(),
                 QStringLiteral("Revoke all 3 vouchers?"));
        w.ui.tap(QStringLiteral("confirm-cancel"));
        // The dialog has to be gone before revoke-all is tapped again; otherwise the next wait
        // could find the old one.
        QTRY_VERIFY(!w.ui.find(QStringLiteral("revoke-confirm")));
        w.ui.tap(QStringLiteral("revoke-all"));
        QVERIFY(w.ui.waitFor(QStringLiteral("revoke-confirm")));
        w.ui.tap(QStringLiteral("editor-close"));
        QTRY_VERIFY(!w.ui.find(QStringLiteral("revoke-confirm")));
        QTest::qWait(300);
        QCOMPARE(w.simIds().size(), 3);
    }

    /** Select three, bulk revoke: three fewer on the controller, selection mode over. */
    void bulkRevokeOfThree() {
        Walk w(6);
        QVERIFY(w.open());
        // Keeps the order from before the revoke; w.state() holds three vouchers afterwards, so
        // its indexes no longer fit.
        const QList<Voucher> list = w.state();
        QVERIFY(!w.ui.shows(QStringLiteral("voucher-mark")));
        w.ui.tap(QStringLiteral("select-mode"));
        QVERIFY(w.ui.waitFor(QStringLiteral("cancel-select")));
        QTRY_VERIFY(w.ui.shows(QStringLiteral("voucher-mark"))); // each row shows its selection mark
        QVERIFY(!w.ui.find(QStringLiteral("bulk-revoke"))->isEnabled());
        for (int i : {0, 2, 4})
            w.ui.tapAlone(QStringLiteral("voucher-") + list.at(i).id);
        QVERIFY(!w.ui.shows(QStringLiteral("voucher-sheet"))); // taps select, they never open the sheet
        QCOMPARE(w.ui.text(QStringLiteral("selection-count")), QStringLiteral("3 selected"));
        QCOMPARE(w.ui.text(QStringLiteral("bulk-revoke")), QStringLiteral("Revoke (3)"));
        w.ui.grab(QStringLiteral("selection"));
        w.ui.tap(QStringLiteral("bulk-revoke"));
        QVERIFY(w.ui.waitFor(QStringLiteral("revoke-confirm")));
        QCOMPARE(w.ui.find(QStringLiteral("revoke-confirm"))->property("title").toString(),
                 QStringLiteral("Revoke 3 vouchers?"));
        w.ui.tap(QStringLiteral("confirm-revoke"));
        QTRY_COMPARE_WITH_TIMEOUT(w.simIds().size(), 3, 5000);
        for (int i : {0, 2, 4})
            QVERIFY(!w.simIds().contains(list.at(i).id));
        // The mode ends by itself once the selected vouchers are gone; there is no tap on
        // cancel-select here.
        QTRY_VERIFY(!w.model()->selecting());
        QVERIFY(w.ui.shows(QStringLiteral("select-mode")));
        QCOMPARE(w.state().size(), 3);
    }

    /** A proxy token without the revoke scope: no Select, no revoke-all, no revoke in the sheet. */
    void proxyWithoutRevokeScope() {
        Walk w(4, [](SimController &sim) {
            sim.setProxyMode(true);
            SimProxyToken token;
            token.token = QStringLiteral("front-desk-token");
            token.name = QStringLiteral("front desk");
            // Creating and reading are granted, revoking isn't, so the list loads and open() can
            // succeed while the revoke controls have to stay away.
            token.scopes = {QStringLiteral("vouchers:create"), QStringLiteral("vouchers:read")};
            sim.addProxyToken(token);
        });
        QVERIFY(w.open(QStringLiteral("front-desk-token")));
        const Voucher v = w.state().first();
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-") + v.id));
        QVERIFY(!w.ui.shows(QStringLiteral("select-mode")));
        QVERIFY(!w.ui.shows(QStringLiteral("revoke-all")));
        // These buttons stay, which also proves that the toolbar was there when select-mode and
        // revoke-all were found missing.
        for (const char *key : {"print-vouchers", "export-vouchers", "refresh-vouchers"}) {
            QVERIFY2(w.ui.shows(QString::fromLatin1(key)), key);
            QVERIFY2(w.ui.find(QString::fromLatin1(key))->isEnabled(), key);
        }
        w.ui.grab(QStringLiteral("proxy-no-revoke"));
        w.ui.tap(QStringLiteral("voucher-") + v.id);
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-sheet")));
        QVERIFY(w.ui.shows(QStringLiteral("sheet-share")));
        QVERIFY(!w.ui.shows(QStringLiteral("revoke-") + v.id));
        w.key(Qt::Key_Delete); // the keyboard offers no revoke either
        QTest::qWait(200);
        QVERIFY(!w.ui.find(QStringLiteral("revoke-confirm")));
    }

    /** Export writes the CSV of the shown vouchers (the search applied) to the share page. */
    void exportWritesShownVouchers() {
        Walk w(14);
        QVERIFY(w.open());
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-search")));
        const Voucher wanted = w.state().at(3);
        // Types the code with a blank after its fifth character. The search ignores that
        // separator, so one row of the 14 is left.
        w.ui.type(QStringLiteral("voucher-search"), wanted.code.left(5) + QLatin1Char(' ') + wanted.code.mid(5));
        QTRY_COMPARE(w.model()->rowCount(), 1);
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-") + wanted.id));
        w.ui.tap(QStringLiteral("export-vouchers"));
        QVERIFY(w.ui.waitFor(QStringLiteral("share-page")));
        QVERIFY(w.shares.pendingRequest());
        const ShareFile file = w.shares.pendingRequest()->files.value(0);
        QVERIFY(file.suggestedName.startsWith(QStringLiteral("vouchers-")) && file.suggestedName.endsWith(QStringLiteral(".csv")));
        const QStringList lines = QString::fromUtf8(file.bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2); // header and the one shown voucher
        QVERIFY(lines.at(1).contains(wanted.code) || lines.at(1).contains(wanted.formattedCode()));

        // A search that leaves nothing: "Nothing matches", print and export disabled.
        w.ui.tap(QStringLiteral("editor-close"));
        QTRY_VERIFY(!w.ui.find(QStringLiteral("share-page")));
        w.ui.tap(QStringLiteral("clear-search"));
        QTRY_COMPARE(w.model()->rowCount(), 14);
        // Filter and search apply together, but the search text alone matches nothing, so the
        // outcome doesn't depend on how many of the seeded vouchers are expired.
        w.ui.tap(QStringLiteral("filter-expired"));
        w.ui.type(QStringLiteral("voucher-search"), QStringLiteral("no such voucher"));
        QVERIFY(w.ui.waitFor(QStringLiteral("no-matches")));
        QVERIFY(!w.ui.find(QStringLiteral("print-vouchers"))->isEnabled());
        QVERIFY(!w.ui.find(QStringLiteral("export-vouchers"))->isEnabled());
        w.ui.grab(QStringLiteral("no-match"));
    }

    /** The print button opens the print wizard with the shown vouchers (the search applied). */
    void printOpensTheWizardWithTheShownVouchers() {
        Walk w(14);
        QVERIFY(w.open());
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-search")));
        w.ui.type(QStringLiteral("voucher-search"), QStringLiteral("zzz"));
        QTRY_COMPARE(w.model()->rowCount(), 0);
        QVERIFY(!w.ui.find(QStringLiteral("print-vouchers"))->isEnabled());
        w.ui.tap(QStringLiteral("clear-search"));
        w.ui.tap(QStringLiteral("filter-active"));
        QTRY_VERIFY(w.model()->rowCount() > 0);
        // Read from the model because the number of active vouchers depends on the seeding; the
        // wizard must receive exactly as many.
        const int shown = w.model()->rowCount();
        w.ui.tapAlone(QStringLiteral("print-vouchers"));
        QVERIFY(w.ui.waitFor(QStringLiteral("print-wizard")));
        QTest::qWait(300);
        QCOMPARE(w.ui.find(QStringLiteral("print-wizard"))->property("vouchers").toList().size(), shown);
        QCOMPARE(w.ui.text(QStringLiteral("print-selection")), QStringLiteral("%1 vouchers selected").arg(shown));
    }

    /** An empty site says so. */
    void emptySite() {
        Walk w(0);
        QVERIFY(w.open());
        QVERIFY(w.ui.waitFor(QStringLiteral("no-vouchers")));
        QCOMPARE(w.ui.text(QStringLiteral("vouchers-title")), QStringLiteral("Vouchers"));
        QVERIFY(!w.ui.shows(QStringLiteral("select-mode")));
        QVERIFY(!w.ui.shows(QStringLiteral("print-vouchers")));
        QVERIFY(w.ui.shows(QStringLiteral("refresh-vouchers")));
    }

    /**
     * Two sites and none chosen: the tabs ask for a site instead of claiming there is nothing; the
     * site chosen in the side panel lists its vouchers, and the next connect opens on it.
     */
    void severalSitesAskForAChoice() {
        // Walk seeds a single site and its open() waits for that site's vouchers, so this test
        // sets up its own simulator and window. The simulator is declared first and so outlives
        // the window.
        SimController sim;
        sim.seed(2, 4);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim, sim.apiKey())};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        // Unlike Walk::open this stops at the home screen, because with two sites and none chosen
        // there is no voucher list to wait for.
        const auto connect = [&] {
            if (!QTest::qWaitFor([&] { return ui.shows(QStringLiteral("profile-p1")); }, 5000))
                return false;
            QTest::qWait(200); // laid out
            ui.connectTo(QStringLiteral("profile-p1"));
            return QTest::qWaitFor([&] { return ui.controller->state().screen == AppScreen::home; }, 10000);
        };
        QVERIFY(ui.waitForHome());
        QVERIFY(connect());
        for (const QString &tab : {QStringLiteral("vouchers"), QStringLiteral("create"), QStringLiteral("wifi")}) {
            ui.shell->selectTab(tab);
            QTRY_VERIFY(ui.shows(QStringLiteral("choose-site")));
            QVERIFY(!ui.shows(QStringLiteral("no-vouchers")));
            QVERIFY(!ui.shows(QStringLiteral("create-form")));
        }
        ui.shell->selectTab(QStringLiteral("vouchers"));
        ui.tap(QStringLiteral("site-switcher"));
        // The options count from 0 as the sites do, so 1 is the second site, Terrace.
        QVERIFY(ui.waitFor(QStringLiteral("site-option-1")));
        ui.tap(QStringLiteral("site-option-1"));
        QTRY_VERIFY(ui.controller->state().selectedSite);
        QCOMPARE(ui.controller->state().selectedSite->name, QStringLiteral("Terrace"));
        QTRY_VERIFY(!ui.shows(QStringLiteral("choose-site")));
        QTRY_COMPARE(ui.controller->state().allVouchers.size(), 4);
        QTRY_VERIFY(ui.shows(QStringLiteral("vouchers-title")));

        // Disconnected and connected again (as the landing does), the saved controller opens on it.
        ui.controller->disconnect();
        QTRY_VERIFY(ui.shows(QStringLiteral("connect-landing")));
        // Waits for the whole connect. Nothing is tapped to pick a site this time, so the
        // selection checked below comes from the choice made in the first session.
        QCoro::waitFor(ui.controller->connectProfile(ui.controller->state().profiles.first()));
        QTRY_COMPARE(ui.controller->state().screen, AppScreen::home);
        QTRY_VERIFY(ui.controller->state().selectedSite);
        QCOMPARE(ui.controller->state().selectedSite->name, QStringLiteral("Terrace"));
    }

    /** A walk through the tabs, the print wizard and the settings (switching the language) prints no QML warning. */
    void walkPrintsNoQmlWarning() {
        // Installed before the window is built, so warnings from loading the QML count too. Locals
        // go in reverse order, so the handler is still in place while the Walk is destroyed, but
        // the check has run by then.
        QmlWarnings warnings;
        Walk w(400);
        QVERIFY(w.open());
        QTRY_VERIFY(w.ui.shows(QStringLiteral("voucher-list")));
        w.model()->setSearchText(QStringLiteral("1"));
        w.model()->setSearchText(QString());
        w.ui.tap(QStringLiteral("print-vouchers"));
        QVERIFY(w.ui.waitFor(QStringLiteral("print-wizard")));
        QTest::qWait(300);
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!w.ui.shows(QStringLiteral("print-wizard")));
        for (const QString &tab : {QStringLiteral("create"), QStringLiteral("wifi"), QStringLiteral("controllers"),
                                   QStringLiteral("vouchers")}) {
            w.ui.shell->selectTab(tab);
            QTest::qWait(200);
        }
        w.ui.shell->openSettings();
        for (const QString &language : {QStringLiteral("de"), QStringLiteral("en")}) {
            // The button's name carries the current choice: "system" at first, "de" after the
            // first round. So the first pass goes from system to German, the second from German to
            // English.
            const QString select = QStringLiteral("settings-language-") +
                                   (language == QLatin1String("de") ? QStringLiteral("system") : QStringLiteral("de"));
            QVERIFY(w.ui.waitFor(select));
            w.ui.tap(select);
            QVERIFY(w.ui.waitFor(QStringLiteral("language-") + language));
            w.ui.tap(QStringLiteral("language-") + language);
            QTest::qWait(300);
        }
        w.ui.shell->closeSettings();
        QTest::qWait(200);
        QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join(QLatin1Char('\n'))));
    }

    /**
     * Scrolled part way, with a row cut by the list's top edge, the list clips its rows (their
     * texts, chips and icons): the band between the filters and the list looks as it did with the
     * list at its start, pixel for pixel.
     */
    void rowsClippedWhenScrolled() {
        Walk w(40);
        QVERIFY(w.open());
        QTRY_VERIFY(w.ui.shows(QStringLiteral("voucher-list")));
        auto *list = w.ui.find(QStringLiteral("voucher-list"));
        QTRY_COMPARE(list->property("count").toInt(), 40);
        QTest::qWait(200);
        const QPoint at = list->mapToScene(QPointF(0, 0)).toPoint();
        // The band lies outside the list, 14 pixels high and as wide as the list, so rows painted
        // beyond the top edge would change it.
        const QRect band(at.x(), at.y() - 14, int(list->width()), 14); // the margin above the list
        const QImage start = w.ui.window->grabWindow().copy(band);
        list->setProperty("contentY", list->property("contentY").toReal() + 137.5);
        QTest::qWait(200);
        const QImage scrolled = w.ui.window->grabWindow().copy(band);
        // Makes sure that the list did scroll; two pictures of an unmoved list would be equal
        // without proving anything.
        QVERIFY(list->property("contentY").toReal() > 100);
        QCOMPARE(scrolled, start);
    }

    /**
     * Through 10,000 vouchers by keys: End and Ctrl+End to the last, Home and Ctrl+Home to the
     * first, Page Down and Page Up by the rows shown (also from the search field); the current
     * row is always in view. Ctrl+A selects every shown voucher.
     */
    void longListByKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected"); // "last", "first", "page", "page back"
        QTest::newRow("End") << int(Qt::Key_End) << 0 << QStringLiteral("last");
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << QStringLiteral("last");
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QStringLiteral("first");
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QStringLiteral("first");
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << QStringLiteral("page");
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << QStringLiteral("page back");
    }
    void longListByKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        if (!m_long) { // one connection with 10,000 vouchers for every row
            m_long = std::make_unique<Walk>(10000);
            QVERIFY(m_long->open());
        }
        Walk &w = *m_long;
        QTRY_VERIFY(w.ui.shows(QStringLiteral("voucher-list")));
        auto *list = w.ui.find(QStringLiteral("voucher-list"));
        const int count = w.model()->rowCount();
        // The data rows share one window, so none may leave a search or filter behind; this check
        // would catch it.
        QCOMPARE(count, 10000);
        auto current = [&] { return list->property("currentIndex").toInt(); };
        // A list view makes items for rows in and near the view, so the current one may not exist
        // yet while the list is moving; false then lets the caller poll again. One pixel of
        // tolerance absorbs rounding in the mapped positions.
        auto inView = [&] {
            QQuickItem *row = list->property("currentItem").value<QQuickItem *>();
            if (!row)
                return false;
            const QRectF r = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            return r.top() >= -1 && r.bottom() <= list->height() + 1;
        };

        // From the middle of the list, in the list and in the search field.
        for (const QString &from : {QStringLiteral("voucher-list"), QStringLiteral("voucher-search")}) {
            // Skips plain Home and End for the search field and keeps them with Ctrl; the page
            // keys run from both places.
            if (expected.startsWith(QLatin1String("first")) || expected == QLatin1String("last")) {
                if (from == QLatin1String("voucher-search") && !(modifiers & Qt::ControlModifier))
                    continue; // Home and End alone belong to the text
            }
            list->forceActiveFocus(Qt::TabFocusReason);
            // Row 5000 lies far from both ends, so a page is never cut short there. It is set anew
            // for the second round, which would otherwise start where the first one ended.
            list->setProperty("currentIndex", 5000);
            QTRY_COMPARE(current(), 5000);
            if (from == QLatin1String("voucher-search"))
                w.ui.find(from)->forceActiveFocus(Qt::TabFocusReason);
            // A page must move by more than one row but fewer than 40: to 5002 up to 5039 going
            // down, to 4961 up to 4998 going back. The exact number depends on how many rows fit
            // the window.
            w.key(key, Qt::KeyboardModifiers(modifiers));
            if (expected == QLatin1String("last"))
                QTRY_COMPARE(current(), count - 1);
            else if (expected == QLatin1String("first"))
                QTRY_COMPARE(current(), 0);
            else if (expected == QLatin1String("page"))
                QTRY_VERIFY2(current() > 5001 && current() < 5040, qPrintable(QString::number(current())));
            else
                QTRY_VERIFY2(current() < 4999 && current() > 4960, qPrintable(QString::number(current())));
            // An index that changed without the view following would satisfy the checks above;
            // this one asks for the row on screen.
            QTRY_VERIFY2(inView(), qPrintable(from));
        }
        if (expected == QLatin1String("last")) {
            w.ui.grab(QStringLiteral("vouchers-end"));
            // The last row is the last voucher of the site.
            QCOMPARE(w.model()->idAt(count - 1), w.state().last().id);
        }

        // Done in the last data row because it ends by freeing the shared Walk. A row added after
        // it would find m_long empty and connect with 10,000 vouchers again.
        if (qstrcmp(QTest::currentDataTag(), "Page Up") == 0) {
            // Ctrl+A: selection mode with every shown voucher selected; Escape leaves it.
            list->forceActiveFocus(Qt::TabFocusReason);
            w.key(Qt::Key_A, Qt::ControlModifier);
            QTRY_VERIFY(w.model()->selecting());
            QCOMPARE(w.model()->selectionCount(), count);
            w.key(Qt::Key_Escape);
            QTRY_VERIFY(!w.model()->selecting());
            m_long.reset();
        }
    }

    /** The keyboard: find, move, open, select with Space, Delete asks, Escape leaves. */
    void keyboard() {
        Walk w(14);
        QVERIFY(w.open());
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-search")));
        const QList<Voucher> list = w.state();
        w.key(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(w.ui.find(QStringLiteral("voucher-search"))->hasActiveFocus());
        // Sends the characters to the window, so they reach the search field just because Ctrl+F
        // has given it the focus.
        for (const QChar c : list.at(2).code)
            QTest::keyClick(w.ui.window, c.toLatin1());
        QTRY_COMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.ui.text(QStringLiteral("vouchers-title")), QStringLiteral("Vouchers (1 of 14)"));
        // Down moves from the search field into the list and Return opens its current voucher;
        // with one row left, that is the third of the site.
        w.key(Qt::Key_Down);
        w.key(Qt::Key_Return);
        QVERIFY(w.ui.waitFor(QStringLiteral("voucher-sheet")));
        QCOMPARE(w.ui.text(QStringLiteral("sheet-code")), list.at(2).formattedCode());
        // Escape works from the innermost layer outwards: here it closes the sheet and leaves the
        // search as it is, and the next press takes the search.
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!w.ui.find(QStringLiteral("voucher-sheet")));
        w.key(Qt::Key_Escape); // clears the search
        QTRY_COMPARE(w.model()->rowCount(), 14);

        w.ui.tap(QStringLiteral("select-mode"));
        QTRY_VERIFY(w.model()->selecting());
        w.key(Qt::Key_Down);
        w.key(Qt::Key_Down);
        // Space toggles the current row. Which row the two Downs reach isn't checked, just that
        // one is selected.
        w.key(Qt::Key_Space);
        QCOMPARE(w.model()->selectionCount(), 1);
        w.key(Qt::Key_Delete);
        QVERIFY(w.ui.waitFor(QStringLiteral("revoke-confirm")));
        QCOMPARE(w.ui.find(QStringLiteral("revoke-confirm"))->property("title").toString(),
                 QStringLiteral("Revoke 1 vouchers?"));
        // Closes the dialog while selection mode stays, so a second Escape is needed below.
        // Nothing is revoked, as the final count of 14 shows.
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!w.ui.find(QStringLiteral("revoke-confirm")));
        w.key(Qt::Key_Escape); // leaves selection mode
        QTRY_VERIFY(!w.model()->selecting());
        QCOMPARE(w.model()->selectionCount(), 0);

        // Connecting and opening the tab may already have sent such requests, so a rise is
        // checked, not an absolute number.
        const int before = int(w.sim.requests(QStringLiteral("/proxy/network/integration/v1/sites")).size());
        w.key(Qt::Key_F5);
        QTRY_VERIFY(int(w.sim.requests(QStringLiteral("/proxy/network/integration/v1/sites")).size()) > before);
        QCOMPARE(w.simIds().size(), 14);
    }
};

// Windows, the clipboard and key events need a GUI application, so the main function without one
// won't do here.
QTEST_MAIN(TestVouchersTab)
#include "test_vouchers_tab.moc"
