// Walks by key through the create tab, the preset editors and the tray's quick-create entries,
// against the simulated controller on 127.0.0.1.
#include "ui/screen_harness.h"
#include "ui/sim_profile.h"

#include "output/output_test_util.h"
#include "platform/desktop_tray_service.h"
#include "sim_controller.h"
#include "state/secure_settings_store.h"
#include "ui/shell/tray_quick_create.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QQmlExpression>

namespace {

// Plays whole user journeys in the real window: clicks, typing and key presses go in, and the
// outcome is checked on screen, in the settings store and in what the simulated controller
// received. Walk owns the simulator, the window harness and the settings. Its constructor seeds
// and starts the simulator, then connect() opens the window and waits until the create tab is
// usable. Provider overrides and profiles must be set before the window starts. Items are found by
// their object names, and most steps wait for an item or a state because the interface reacts
// asynchronously.
QStringList codesOn(const SimController &sim) {
    // Gathers the codes of all sites into one list. A voucher without a code adds an empty string.
    QStringList codes;
    for (const QString &site : sim.siteIds())
        for (const Json &v : sim.vouchers(site))
            codes << QString::fromStdString(v.value("code", std::string()));
    return codes;
}

/** The voucher creations the simulator received. */
QList<SimRequest> creations(const SimController &sim) {
    // Matches the end of the path, so creations count for whichever site they were sent to, while
    // reads and other calls in the log are skipped.
    QList<SimRequest> posts;
    for (const SimRequest &r : sim.requestLog())
        if (r.method == "POST" && r.path.endsWith(QLatin1String("/hotspot/vouchers")))
            posts << r;
    return posts;
}

/** The window with the settings kept in memory, connected to the simulated controller's profile. */
struct Walk {
    // Declared before the window so that it is destroyed after it: the interface can still reach
    // its server while it shuts down.
    SimController sim;
    UiHarness ui;
    // Kept as a member so that a walk can read back what the interface stored.
    std::shared_ptr<InMemorySettingsStore> settings = InMemorySettingsStore::returningUser();

    explicit Walk(int sites = 1) {
        sim.seed(sites, 2);
        sim.start();
        // Collected here and not applied yet: the harness gets its overrides before start(), and a
        // walk may add more until then.
        ui.extra.push_back(ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings));
    }
    /** Starts the window and connects; `apiKey` defaults to the simulator's key. */
    bool connect(QSize size = QSize(1180, 1700), QString apiKey = {}) {
        // The profile must be in place before the window starts, and its id "p1" gives the list
        // entry the name "profile-p1" used below.
        ui.profiles->profiles = {profileFor(sim, apiKey.isEmpty() ? sim.apiKey() : apiKey)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(size);
        // Returns false instead of using QVERIFY, which would leave this helper alone. The caller
        // wraps connect() in QVERIFY and so ends the whole test.
        if (!ui.waitForHome() || !ui.waitFor(QStringLiteral("profile-p1")))
            return false;
        ui.connectTo(QStringLiteral("profile-p1"));
        if (!QTest::qWaitFor([&] { return ui.controller->state().screen == AppScreen::home; }, 10000))
            return false;
        // Several sites: the tab asks for one first, offering the controller's default site.
        if (QTest::qWaitFor([&] { return ui.shows(QStringLiteral("choose-site")) || ui.shows(QStringLiteral("create-form")); },
                            5000) &&
            ui.shows(QStringLiteral("choose-suggested-site")))
            ui.tap(QStringLiteral("choose-suggested-site"));
        // The button alone is not enough: the quick-create entries appear separately, and the
        // walks tap them straight away.
        return ui.waitFor(QStringLiteral("create-button")) &&
               QTest::qWaitFor([&] { return ui.shows(QStringLiteral("quick-1-hour guest")); }, 5000);
    }
    // Looks at the first visible item with this name and gives false when there is none. A negated
    // check therefore also passes for a missing item, so first make sure that the item is shown.
    bool enabled(const QString &key) const {
        QQuickItem *item = ui.visibleAll(key).value(0);
        return item && item->isEnabled();
    }
    // Sends the key to the window, so it goes to whichever item has the focus. Set the focus
    // first.
    void key(int key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(ui.window, Qt::Key(key), modifiers); }
    /** Runs a QML expression in the main content's context (the Dialogs functions). */
    QVariant evaluate(const QString &expression) const {
        // The expression needs the content's own context, because names such as Dialogs are
        // resolved there.
        QQmlExpression e(qmlContext(ui.content.get()), ui.content.get(), expression);
        return e.evaluate();
    }
};

} // namespace

class TestCreateWalks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /** One tap on the first default preset creates a voucher; the ticket shows it with a readable QR code. */
    void quickCreateShowsTheTicket() {
        Walk w;
        QVERIFY(w.connect());
        QVERIFY(!w.ui.shows(QStringLiteral("site-select"))); // one site
        QVERIFY(!w.ui.shows(QStringLiteral("no-create-scope-note")));
        // Clears the requests made while connecting, so the count below covers this tap alone.
        w.sim.clearRequestLog();
        w.ui.tap(QStringLiteral("quick-1-hour guest"));
        QVERIFY(w.ui.waitFor(QStringLiteral("create-result"), 10000));
        QVERIFY(!w.ui.shows(QStringLiteral("create-form")));

        const Voucher created = w.ui.controller->state().created.value(0);
        // Compares with the simulator's own vouchers, which shows that the voucher exists there
        // and not just in the window's state.
        QVERIFY(codesOn(w.sim).contains(created.code));
        QCOMPARE(w.ui.text(QStringLiteral("result-title")), QStringLiteral("Voucher created"));
        QCOMPARE(w.ui.text(QStringLiteral("primary-code")), created.formattedCode());
        QCOMPARE(w.ui.text(QStringLiteral("primary-name")), QStringLiteral("1-hour guest"));
        QCOMPARE(w.ui.text(QStringLiteral("primary-validity")), QStringLiteral("Valid for 1 hour"));
        QVERIFY(!w.ui.shows(QStringLiteral("more-voucher-row")));
        QCOMPARE(creations(w.sim).size(), 1);
        const auto body = json::parse(creations(w.sim).first().body);
        // The request carries the preset's hour as 60 minutes.
        QCOMPARE(json::integerAt(*body, "timeLimitMinutes"), std::optional<qint64>(60));
        // A preset without a data limit must leave the key out.
        QVERIFY(!body->contains("dataUsageLimitMBytes"));

        // The QR code on screen carries the raw code.
        QQuickItem *qr = w.ui.find(QStringLiteral("primary-qr"));
        QVERIFY(qr);
        // Gives the card time to be drawn before the window is captured.
        QTest::qWait(50);
        const QImage shot = w.ui.window->grabWindow();
        // Widened by 16 on each side because a QR code needs a light margin around it to be
        // readable.
        const QRectF area = qr->mapRectToScene(QRectF(-16, -16, qr->width() + 32, qr->height() + 32));
        const QImage tile = shot.copy(area.toAlignedRect());
        w.ui.grab(QStringLiteral("create-result"));
        // The picture itself is decoded, so this fails if the code is cut off, blurred or carries
        // the hyphenated form.
        QCOMPARE(decodeQrCodes(tile), QStringList{created.code});

        // Ctrl+C copies the formatted code; "Copy code" does the same.
        QGuiApplication::clipboard()->clear();
        w.key(Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), created.formattedCode());
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        w.ui.tap(QStringLiteral("copy-button"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), created.formattedCode());

        // "Print & export" opens the print wizard with the created voucher.
        w.ui.tap(QStringLiteral("open-print-wizard"));
        QVERIFY(w.ui.waitFor(QStringLiteral("print-wizard")));
        // Reads the list given to the wizard, which proves that the created voucher was passed on
        // and not just that a dialog opened.
        const QVariantList handed = w.ui.find(QStringLiteral("print-wizard"))->property("vouchers").toList();
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().value<Voucher>().code, created.code);
    }

    /**
     * The form with three vouchers and all limits reaches the controller with those limits; the
     * result lists the further codes; "Create another" brings the form back as it was.
     */
    void formCreatesSeveralWithLimits() {
        Walk w;
        QVERIFY(w.connect());
        w.ui.type(QStringLiteral("name-input"), QStringLiteral("Room 12"));
        w.ui.tap(QStringLiteral("preset-1440"));
        // Below the minimum of 1, so the error must appear and the button must be disabled before
        // anything is sent.
        w.ui.type(QStringLiteral("data-input"), QStringLiteral("0"));
        QVERIFY(w.ui.waitFor(QStringLiteral("data-input-error")));
        QCOMPARE(w.ui.text(QStringLiteral("data-input-error")), QStringLiteral("Must be between 1 and 1048576 MB."));
        QVERIFY(!w.enabled(QStringLiteral("create-button")));
        // Deletes the "0" while the field still has the focus. Otherwise the digits typed next
        // would be added to it.
        w.key(Qt::Key_Backspace);
        w.ui.type(QStringLiteral("data-input"), QStringLiteral("512"));
        QVERIFY(!w.ui.shows(QStringLiteral("data-input-error")));
        w.ui.type(QStringLiteral("rx-input"), QStringLiteral("2048"));
        w.ui.type(QStringLiteral("tx-input"), QStringLiteral("1024"));
        // The slider by keyboard: two steps up.
        w.ui.find(QStringLiteral("count-slider"))->forceActiveFocus();
        w.key(Qt::Key_Right);
        w.key(Qt::Key_Right);
        // Starts at 1, and two steps of one give 3.
        QTRY_COMPARE(w.ui.text(QStringLiteral("count-value")), QStringLiteral("3"));
        w.ui.grab(QStringLiteral("create-form"));

        w.sim.clearRequestLog();
        QVERIFY(w.enabled(QStringLiteral("create-button")));
        w.ui.tap(QStringLiteral("create-button"));
        QVERIFY(w.ui.waitFor(QStringLiteral("create-result"), 10000));
        const QList<SimRequest> posts = creations(w.sim);
        // Three vouchers are one request with a count of 3, not three requests.
        QCOMPARE(posts.size(), 1);
        const auto body = json::parse(posts.first().body);
        QCOMPARE(json::textAt(*body, "name"), QStringLiteral("Room 12"));
        QCOMPARE(json::integerAt(*body, "count"), std::optional<qint64>(3));
        QCOMPARE(json::integerAt(*body, "timeLimitMinutes"), std::optional<qint64>(1440));
        QCOMPARE(json::integerAt(*body, "dataUsageLimitMBytes"), std::optional<qint64>(512));
        QCOMPARE(json::integerAt(*body, "rxRateLimitKbps"), std::optional<qint64>(2048));
        QCOMPARE(json::integerAt(*body, "txRateLimitKbps"), std::optional<qint64>(1024));

        QCOMPARE(w.ui.text(QStringLiteral("result-title")), QStringLiteral("3 vouchers created"));
        // The first voucher is shown large, so a result of three has two further rows.
        QCOMPARE(w.ui.visibleAll(QStringLiteral("more-voucher-row")).size(), 2);
        const QList<Voucher> created = w.ui.controller->state().created;
        QCOMPARE(w.ui.text(QStringLiteral("primary-code")), created.at(0).formattedCode());
        // Row 1 of the further codes is voucher 2 of the result, since the primary voucher is not
        // repeated in the rows.
        QCOMPARE(w.ui.visibleAll(QStringLiteral("more-voucher-code")).at(1)->property("text").toString(),
                 created.at(2).formattedCode());
        w.ui.grab(QStringLiteral("create-result-several"));

        w.ui.tap(QStringLiteral("create-another"));
        QVERIFY(w.ui.waitFor(QStringLiteral("create-form")));
        // Going back must not rebuild the form with empty fields. The name, a limit of each kind
        // and the count are checked for that.
        QCOMPARE(w.ui.text(QStringLiteral("name-input")), QStringLiteral("Room 12"));
        QCOMPARE(w.ui.text(QStringLiteral("data-input")), QStringLiteral("512"));
        QCOMPARE(w.ui.text(QStringLiteral("rx-input")), QStringLiteral("2048"));
        QCOMPARE(w.ui.text(QStringLiteral("count-value")), QStringLiteral("3"));

        // Enter in a field creates again, with the same inputs.
        w.sim.clearRequestLog();
        // Puts the focus in the field, so that Enter is handled from there.
        w.ui.tap(QStringLiteral("tx-input"));
        w.key(Qt::Key_Return);
        QVERIFY(w.ui.waitFor(QStringLiteral("create-result"), 10000));
        QCOMPARE(creations(w.sim).size(), 1);

        // Ctrl+N goes back to the form with the focus in the name field.
        w.key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.ui.waitFor(QStringLiteral("create-form")));
        // The focus may arrive after the form is shown, so it is awaited.
        QTRY_VERIFY(w.ui.find(QStringLiteral("name-input"))->hasActiveFocus());
    }

    /** Custom minutes: the hint follows the input and "Save as preset" adds a chip. */
    void customMinutesSavedAsPreset() {
        // Two sites make connect() pass through the site question before the form appears.
        Walk w(2);
        QVERIFY(w.connect());
        QVERIFY(w.ui.shows(QStringLiteral("site-select"))); // two sites
        w.ui.tap(QStringLiteral("preset-custom"));
        QVERIFY(w.ui.waitFor(QStringLiteral("minutes-input")));
        QCOMPARE(w.ui.text(QStringLiteral("minutes-input")), QStringLiteral("120"));
        QCOMPARE(w.ui.text(QStringLiteral("custom-duration-hint")), QStringLiteral("2 hours"));
        w.ui.tap(QStringLiteral("minutes-input"));
        // One press for each digit of the prefilled "120". With fewer, the rest would stay in
        // front of the 90.
        w.key(Qt::Key_Backspace);
        w.key(Qt::Key_Backspace);
        w.key(Qt::Key_Backspace);
        w.ui.type(QStringLiteral("minutes-input"), QStringLiteral("90"));
        // 90 minutes are not a whole number of hours, so the hint stays in minutes, unlike the 120
        // above.
        QCOMPARE(w.ui.text(QStringLiteral("custom-duration-hint")), QStringLiteral("90 min"));
        QVERIFY(w.enabled(QStringLiteral("save-preset")));
        w.ui.tap(QStringLiteral("save-preset"));
        // The new chip is named after its minutes and appears once the value has been stored.
        QVERIFY(w.ui.waitFor(QStringLiteral("preset-90")));
        QVERIFY(!w.ui.shows(QStringLiteral("minutes-input")));
        // The saved value is also the chosen one, so leaving custom mode does not change the
        // validity of the next voucher.
        QVERIFY(w.ui.find(QStringLiteral("preset-90"))->property("selected").toBool());
        QCOMPARE(QCoro::waitFor(w.settings->getValidityPresets()), QList<int>({30, 60, 90, 1440}));
    }

    /** A proxy token without the create scope: the note, a disabled create button, quick create still offered. */
    void proxyWithoutCreateScope() {
        Walk w;
        // Set before connect(), so the window meets the proxy from its first request.
        w.sim.setProxyMode(true);
        SimProxyToken token;
        token.token = QStringLiteral("reader-token");
        token.name = QStringLiteral("reader");
        // Lacks "vouchers:create", which is what the note and the disabled button depend on.
        token.scopes = {QStringLiteral("vouchers:read")};
        token.maxVouchersPerRequest = 5;
        w.sim.addProxyToken(token);
        // The token takes the place of the API key in the profile.
        QVERIFY(w.connect(QSize(1180, 1700), token.token));
        QVERIFY(w.ui.waitFor(QStringLiteral("no-create-scope-note")));
        QCOMPARE(w.ui.text(QStringLiteral("no-create-scope-note")),
                 QStringLiteral("This proxy token can read vouchers but not create them. Give it the vouchers:create "
                                "scope to enable this."));
        QVERIFY(!w.enabled(QStringLiteral("create-button")));
        QVERIFY(w.enabled(QStringLiteral("quick-1-hour guest")));
        // The slider ends at the token's maximum of 5 instead of the usual 20.
        QCOMPARE(w.ui.find(QStringLiteral("count-slider"))->property("to").toDouble(), 5.0);
        w.ui.grab(QStringLiteral("create-proxy-note"));
    }

    /** The voucher preset editor, opened through its Dialogs function: add, refuse, and the form follows. */
    void voucherPresetEditorWalk() {
        Walk w;
        QVERIFY(w.connect());
        // Calls the function directly, so the walk does not depend on where the interface places
        // the button for it.
        w.evaluate(QStringLiteral("Dialogs.showVoucherPresetsEditor()"));
        QVERIFY(w.ui.waitFor(QStringLiteral("vpreset-row-Day pass")));
        QTest::qWait(100); // laid out
        // Nothing to reset while the list equals the defaults. The button becomes enabled after
        // the first change.
        QVERIFY(!w.enabled(QStringLiteral("vpreset-reset")));
        w.ui.type(QStringLiteral("vpreset-label"), QStringLiteral("Weekend pass"));
        w.ui.type(QStringLiteral("vpreset-amount"), QStringLiteral("2"));
        w.ui.tap(QStringLiteral("vpreset-add"));
        QVERIFY(w.ui.waitFor(QStringLiteral("vpreset-row-Weekend pass")));
        QCOMPARE(w.ui.text(QStringLiteral("vpreset-label")), QString());
        QVERIFY(w.enabled(QStringLiteral("vpreset-reset")));
        const auto stored = QCoro::waitFor(w.settings->getVoucherPresets());
        QVERIFY(stored);
        // Two days are 2880 minutes. The outer parentheses are needed because the commas inside
        // the braces would otherwise split the macro's arguments.
        QCOMPARE(stored->last(), (VoucherPreset{QStringLiteral("Weekend pass"), 2880, 1, 1}));

        // The fields were emptied by the successful add, so this text is not joined to the old
        // one.
        w.ui.type(QStringLiteral("vpreset-label"), QStringLiteral("DAY PASS"));
        w.ui.type(QStringLiteral("vpreset-amount"), QStringLiteral("1"));
        w.ui.tap(QStringLiteral("vpreset-add"));
        QVERIFY(w.ui.waitFor(QStringLiteral("vpreset-error")));
        QCOMPARE(w.ui.text(QStringLiteral("vpreset-error")), QStringLiteral("There is already a preset called “DAY PASS”."));
        // Typing in a field removes the error at once, before the preset is added again.
        w.ui.type(QStringLiteral("vpreset-amount"), QStringLiteral("0"));
        QVERIFY(!w.ui.shows(QStringLiteral("vpreset-error")));
        w.ui.grab(QStringLiteral("voucher-presets-sheet"));

        w.ui.tap(QStringLiteral("editor-close"));
        // Waits until the item no longer exists, not just until it is hidden.
        QTRY_VERIFY(!w.ui.find(QStringLiteral("voucher-presets-sheet")));
        // The form behind the editor must pick up the new preset without being reopened.
        QVERIFY(w.ui.waitFor(QStringLiteral("quick-Weekend pass")));
    }

    /** The validity editor: a value in its sorted place, the duplicate text, and the form's chips follow. */
    void validityPresetEditorWalk() {
        Walk w;
        QVERIFY(w.connect());
        w.evaluate(QStringLiteral("Dialogs.showValidityPresetsEditor()"));
        QVERIFY(w.ui.waitFor(QStringLiteral("preset-row-1440")));
        QTest::qWait(100); // laid out
        // The editor starts with days as its unit, so "1" means 1440 minutes and collides with an
        // existing default.
        w.ui.type(QStringLiteral("preset-amount"), QStringLiteral("1"));
        w.ui.tap(QStringLiteral("preset-add"));
        QVERIFY(w.ui.waitFor(QStringLiteral("preset-error")));
        QCOMPARE(w.ui.text(QStringLiteral("preset-error")), QStringLiteral("1 day is already there."));
        QVERIFY(!w.enabled(QStringLiteral("preset-reset")));
        // Removing asks first, by key: Enter right after opening cancels, Tab reaches "Remove".
        auto focused = [&] { return w.ui.window->activeFocusItem() ? w.ui.window->activeFocusItem()->objectName() : QString(); };
        w.ui.find(QStringLiteral("preset-remove-30"))->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QVERIFY(w.ui.waitFor(QStringLiteral("confirm-dialog")));
        // The focus starts on the cancel button, so an Enter pressed too quickly does not remove
        // anything.
        QCOMPARE(focused(), QStringLiteral("confirm-cancel"));
        w.key(Qt::Key_Return);
        QTRY_VERIFY(!w.ui.find(QStringLiteral("confirm-dialog")));
        // The focus must return to the button that opened the dialog. The next Enter relies on
        // this to open it again.
        QTRY_COMPARE(focused(), QStringLiteral("preset-remove-30"));
        QVERIFY(w.ui.shows(QStringLiteral("preset-row-30")));
        w.key(Qt::Key_Return);
        QVERIFY(w.ui.waitFor(QStringLiteral("confirm-dialog")));
        w.key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("confirm-accept"));
        w.key(Qt::Key_Return);
        QTRY_VERIFY(!w.ui.shows(QStringLiteral("preset-row-30")));
        QVERIFY(w.ui.waitFor(QStringLiteral("preset-removed-toast")));
        QVERIFY(w.enabled(QStringLiteral("preset-reset")));
        // A reset brings the removed 30 back, and the button is disabled again as the list equals
        // the defaults.
        w.ui.tap(QStringLiteral("preset-reset"));
        QVERIFY(w.ui.waitFor(QStringLiteral("preset-row-30")));
        QTRY_VERIFY(!w.enabled(QStringLiteral("preset-reset")));
        w.ui.grab(QStringLiteral("validity-presets-sheet"));
        w.ui.tap(QStringLiteral("editor-close"));
        QTRY_VERIFY(!w.ui.find(QStringLiteral("validity-presets-sheet")));
    }

    /** The tray's quick-create entries: disabled until connected, then a creation shown on the result card. */
    void trayQuickCreate() {
        // Does the steps of connect() itself, because the entries have to be looked at before a
        // connection exists.
        Walk w;
        auto tray = std::make_shared<DesktopTrayService>();
        // Must be added before the window starts, so that the interface and this test share one
        // tray object.
        w.ui.extra.push_back(ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider, tray));
        w.ui.profiles->profiles = {profileFor(w.sim, w.sim.apiKey())};
        w.ui.profiles->selected = QStringLiteral("p1");
        w.ui.start(QSize(1180, 1700));
        tray->setWindow(w.ui.window);
        QCoro::waitFor(tray->init(false));
        // Declared last and so destroyed first, while the container, the tray and the window's
        // root it was given still exist.
        TrayQuickCreate quick(*w.ui.container, tray, *w.ui.root);
        QVERIFY(w.ui.waitForHome());
        QMenu *submenu = tray->quickCreateMenu();
        QVERIFY(submenu);
        QCOMPARE(tray->menu()->actions().at(0)->text(), QStringLiteral("Quick create"));
        // One entry for each of the four default presets, in their order, which is why positions
        // can be used below.
        QTRY_COMPARE(submenu->actions().size(), 4);
        QCOMPARE(submenu->actions().at(1)->text(), QStringLiteral("Day pass"));
        // Present but disabled: without a connection there is nothing to create a voucher on.
        QVERIFY(!submenu->actions().at(0)->isEnabled());

        QVERIFY(w.ui.waitFor(QStringLiteral("profile-p1")));
        w.ui.connectTo(QStringLiteral("profile-p1"));
        QTRY_VERIFY_WITH_TIMEOUT(submenu->actions().at(0)->isEnabled(), 10000);
        // From the vouchers tab with the window hidden: the window comes back on the create tab's result.
        w.ui.shell->selectTab(QStringLiteral("vouchers"));
        // Hidden and on another tab, so the entry has to show the window and change the tab as
        // well as create the voucher.
        w.ui.window->hide();
        // Fires the entry for "Day pass" as a click in the menu would, without needing a visible
        // tray.
        submenu->actions().at(1)->trigger();
        QTRY_VERIFY(w.ui.window->isVisible());
        QVERIFY(w.ui.waitFor(QStringLiteral("create-result"), 10000));
        QCOMPARE(w.ui.controller->state().tab, HomeTab::create);
        QCOMPARE(w.ui.text(QStringLiteral("primary-name")), QStringLiteral("Day pass"));
        QVERIFY(codesOn(w.sim).contains(w.ui.controller->state().created.value(0).code));

        // An editor's change reaches the entries.
        w.evaluate(QStringLiteral("Dialogs.showVoucherPresetsEditor()"));
        QVERIFY(w.ui.waitFor(QStringLiteral("vpreset-remove-Week pass")));
        QTest::qWait(100); // laid out
        w.ui.tap(QStringLiteral("vpreset-remove-Week pass"));
        QVERIFY(w.ui.waitFor(QStringLiteral("confirm-dialog")));
        w.ui.tap(QStringLiteral("confirm-accept"));
        // The menu is rebuilt from the editor's new list without a restart.
        QTRY_COMPARE(submenu->actions().size(), 3);
        // This preset moved from position 3 to 2 when "Week pass" went away.
        QCOMPARE(submenu->actions().at(2)->text(), QStringLiteral("Conference · 5"));
    }
};

// A second main(), so this test is built as a program separate from the rules test.
QTEST_MAIN(TestCreateWalks)
#include "test_create_walks.moc"
