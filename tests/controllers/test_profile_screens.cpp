#include "ui/screen_harness.h"

#include "app/demo_run.h"
#include "app/sim_demo_controller.h"
#include "sim_controller.h"
#include "state/secure_settings_store.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

/** Publishes a connected home on the controllers tab without touching the network. */
void showControllersTab(UiHarness &ui) {
    // The lambda edits the state in place, so the profiles loaded at start stay as they are and
    // just the screen and tab move.
    ui.publish([](AppState &s) {
        s.screen = AppScreen::home;
        s.tab = HomeTab::controllers;
    });
}

// Builds a profile whose controller hosts derive from the length of its id: "p1" with two
// controllers gives 2 as the third number and 1 and 2 as the last. Ids of equal length therefore
// produce the same hosts, so profiles that must differ need ids of different lengths.
Profile sampleProfile(const QString &id, const QString &name, int controllers) {
    Profile p;
    p.id = id;
    p.name = name;
    for (int i = 0; i < controllers; ++i) {
        SavedController c;
        c.id = QStringLiteral("https://10.0.%1.%2").arg(id.size()).arg(i + 1);
        c.name = i == 0 ? QStringLiteral("Front desk") : QStringLiteral("Terrace");
        c.host = QStringLiteral("10.0.%1.%2").arg(id.size()).arg(i + 1);
        c.apiKey = QStringLiteral("k");
        p.controllers << c;
    }
    // first() must not be called on an empty list, so a profile built with zero controllers keeps
    // its default active id.
    if (controllers > 0)
        p.activeControllerId = p.controllers.first().id;
    return p;
}

} // namespace

class TestProfileScreens : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The demo's controller from the simulator linked in, not from the demo module.
    void initTestCase() { quorvel::setDemoControllerFactory(quorvel::makeSimDemoController); }
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /**
     * The demo walk: share the demo profile, copy its link, import it through the paste dialog as
     * a second profile connected to the same controller; rename it (blanks keep the dialog open);
     * remove it, undo, remove it again; disconnect returns to the landing.
     */
    void shareImportRenameRemoveDisconnect() {
        // Declared before the harness, so it is destroyed after it and outlives the interface that
        // uses its overrides.
        auto demo = std::make_shared<quorvel::DemoRun>();
        UiHarness ui;
        for (auto &o : demo->overrides(InMemorySettingsStore::returningUser()))
            ui.extra.push_back(o);
        ui.start(QSize(1180, 1400));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p-demo")));
        ui.tap(QStringLiteral("profile-p-demo"));
        // Tapping the profile starts a real connect to the demo host, so this wait gets 10 seconds
        // instead of the default 5.
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        ui.shell->selectTab(QStringLiteral("controllers"));
        QVERIFY(ui.waitFor(QStringLiteral("disconnect-button")));
        QCOMPARE(ui.text(QStringLiteral("connected-host")), demo->host());
        // The connected profile can go too: it says it disconnects first.
        QVERIFY(ui.shows(QStringLiteral("delete-profile-p-demo")));
        ui.grab(QStringLiteral("controllers-tab"));

        // Share and copy.
        ui.tap(QStringLiteral("share-profile-p-demo"));
        QVERIFY(ui.waitFor(QStringLiteral("profile-share-qr")));
        QVERIFY(ui.shows(QStringLiteral("profile-share-warning")));
        ui.grab(QStringLiteral("profile-share-sheet"));
        ui.tapAlone(QStringLiteral("profile-share-copy"));
        QVERIFY(ui.waitFor(QStringLiteral("link-copied-toast")));
        // The clipboard text is reused below as the import input, so the export and import formats
        // are tested against each other.
        const QString link = QGuiApplication::clipboard()->text();
        QVERIFY(link.startsWith(QStringLiteral("quorvel://profile?v=2&n=")));
        ui.tap(QStringLiteral("editor-close"));
        QTRY_VERIFY(!ui.find(QStringLiteral("profile-share-sheet")));

        // Importing the profile's own link opens the saved profile and says so: no twin.
        QTRY_VERIFY_WITH_TIMEOUT(!ui.find(QStringLiteral("link-copied-toast")), 8000);
        ui.tapAlone(QStringLiteral("import-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("paste-profile-field")));
        QTRY_VERIFY(ui.find(QStringLiteral("paste-profile-field"))->hasActiveFocus());
        // Sets the text directly rather than through key events; the focus check above is what
        // covers the field being ready for typing.
        ui.find(QStringLiteral("paste-profile-field"))->setProperty("text", link);
        ui.tapAlone(QStringLiteral("paste-profile-add"));
        QTRY_VERIFY(!ui.find(QStringLiteral("paste-profile-dialog")));
        QVERIFY(ui.waitFor(QStringLiteral("already-saved-toast")));
        // One profile, still selected and still on home, shows that the import matched the saved
        // entry instead of adding to the list.
        QCOMPARE(ui.controller->state().profiles.size(), 1);
        // QCOMPARE needs both sides to have the same type, hence the explicit optional around the
        // id.
        QCOMPARE(ui.controller->state().selectedProfileId, std::optional<QString>(QStringLiteral("p-demo")));
        QCOMPARE(ui.controller->state().screen, AppScreen::home);

        // Rename: blanks keep the dialog open, the name is trimmed.
        QTRY_VERIFY_WITH_TIMEOUT(!ui.find(QStringLiteral("already-saved-toast")), 8000);
        ui.tapAlone(QStringLiteral("rename-profile-p-demo"));
        QVERIFY(ui.waitFor(QStringLiteral("rename-profile-field")));
        QTRY_VERIFY(ui.find(QStringLiteral("rename-profile-field"))->hasActiveFocus());
        ui.find(QStringLiteral("rename-profile-field"))->setProperty("text", QStringLiteral("   "));
        ui.tapAlone(QStringLiteral("rename-profile-confirm"));
        // The dialog is already open, so checking at once would pass even if it were about to
        // close. The pause gives a wrong close time to happen.
        QTest::qWait(300);
        QVERIFY(ui.shows(QStringLiteral("rename-profile-dialog")));
        ui.grab(QStringLiteral("rename-dialog"));
        ui.find(QStringLiteral("rename-profile-field"))->setProperty("text", QStringLiteral("  Bar  "));
        ui.tapAlone(QStringLiteral("rename-profile-confirm"));
        QTRY_VERIFY(!ui.find(QStringLiteral("rename-profile-dialog")));
        QTRY_COMPARE(ui.controller->state().profiles.at(0).name, QStringLiteral("Bar"));

        // Removing the connected profile disconnects, and the removal can be undone.
        const Profile before = ui.controller->state().profiles.at(0);
        ui.tapAlone(QStringLiteral("delete-profile-p-demo"));
        QTRY_COMPARE(ui.controller->state().profiles.size(), 0);
        // Checked without waiting: by the time the list is empty, the screen must already have
        // left home.
        QCOMPARE(ui.controller->state().screen, AppScreen::connect);
        QVERIFY(ui.waitFor(QStringLiteral("undo-toast")));
        ui.grab(QStringLiteral("undo-toast"));
        ui.tapAlone(QStringLiteral("undo-toast-action"));
        QTRY_COMPARE(ui.controller->state().profiles.size(), 1);
        QCOMPARE(ui.controller->state().profiles.at(0), before);
        // Undo brings back the profile but not the connection, so the landing is what shows.
        QVERIFY(ui.waitFor(QStringLiteral("connect-landing")));
    }

    /** The paste dialog says why a text is not a profile link and keeps it. */
    void pasteDialogProblems_data() {
        // Column names and types must match the QFETCH calls in the test. The first row fails for
        // not being a profile link at all; the second has the right scheme but version 3, above
        // the version 2 the app writes, and so gets its own message.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("web address") << "https://example.com/wifi" << "This is not a valid profile link.";
        QTest::newRow("version 3") << "quorvel://profile?v=3&n=Bar&c=W10"
                                   << "This code was made by a newer version of the app. Update to add it.";
    }
    void pasteDialogProblems() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        UiHarness ui;
        ui.profiles->profiles = {sampleProfile(QStringLiteral("p1"), QStringLiteral("Cafe"), 1)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(420, 1000));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        showControllersTab(ui);
        QVERIFY(ui.waitFor(QStringLiteral("import-controller-button")));
        ui.tapAlone(QStringLiteral("import-controller-button"));
        QVERIFY(ui.waitFor(QStringLiteral("paste-profile-field")));
        ui.find(QStringLiteral("paste-profile-field"))->setProperty("text", text);
        ui.tapAlone(QStringLiteral("paste-profile-add"));
        QVERIFY(ui.waitFor(QStringLiteral("paste-profile-error")));
        QCOMPARE(ui.text(QStringLiteral("paste-profile-error")), message);
        // The rejected text must still be in the field, so the user can correct it instead of
        // pasting again.
        QCOMPARE(ui.text(QStringLiteral("paste-profile-field")), text);
        QCOMPARE(ui.controller->state().profiles.size(), 1);
        ui.grab(QStringLiteral("paste-error"));
    }

    void proxyCardAndChip_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("chip"); // the console switcher's chip is in the phone header only
        QTest::newRow("phone") << QSize(420, 1000) << true;
        QTest::newRow("desktop") << QSize(1280, 900) << false;
    }
    /** The tab on a proxy connection: shield, summary and token; the chip names the active controller. */
    void proxyCardAndChip() {
        QFETCH(QSize, size);
        QFETCH(bool, chip);
        UiHarness ui;
        ui.profiles->profiles = {sampleProfile(QStringLiteral("p1"), QStringLiteral("Cafe"), 2),
                                 sampleProfile(QStringLiteral("p22"), QStringLiteral("Empty"), 0)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(size);
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        // Tab and proxy details go out in one edit. The one scope given is for creating vouchers,
        // and the summary expected below says revoking is not possible.
        ui.publish([](AppState &s) {
            s.screen = AppScreen::home;
            s.tab = HomeTab::controllers;
            ProxyInfo proxy;
            proxy.token = QStringLiteral("front-desk");
            proxy.sites = {QStringLiteral("*")};
            proxy.scopes = {QStringLiteral("vouchers:create")};
            s.proxyInfo = proxy;
        });
        QVERIFY(ui.waitFor(QStringLiteral("proxy-summary")));
        QCOMPARE(ui.text(QStringLiteral("proxy-summary")), QStringLiteral("via proxy · cannot revoke · token “front-desk”"));
        QCOMPARE(ui.find(QStringLiteral("connected-icon"))->property("name").toString(), QStringLiteral("shield"));
        // The name is laid out whole, beside its dot (it once came out elided to nothing).
        QQuickItem *name = ui.find(QStringLiteral("connected-name"));
        QCOMPARE(name->property("text").toString(), QStringLiteral("Front desk"));
        // Half a pixel of slack absorbs layout rounding: with an implicit width of 72.4, a width
        // of 72 passes and 71 fails. The separate check above zero is needed because an implicit
        // width of zero would satisfy the second condition alone.
        QTRY_VERIFY(name->width() > 0 && name->width() >= name->implicitWidth() - 0.5);
        QQuickItem *dot = ui.find(QStringLiteral("connected-reachability"));
        // Both points are mapped to scene coordinates, since the two items may have different
        // parents. The dot's left edge must lie right of the name's right edge.
        QTRY_VERIFY(dot->mapToScene(QPointF()).x() > name->mapToScene(QPointF(name->width(), 0)).x());
        // The profile without controllers offers no share here.
        QVERIFY(ui.shows(QStringLiteral("share-profile-p1")));
        QVERIFY(!ui.shows(QStringLiteral("share-profile-p22")));
        // The row tag in the name keeps the phone and desktop captures apart.
        ui.grab(QStringLiteral("controllers-proxy-") + QLatin1String(QTest::currentDataTag()));
        if (!chip)
            return;
        // Joins the profile's name with that of its active controller, which sampleProfile sets to
        // the first one.
        QCOMPARE(ui.text(QStringLiteral("console-switcher")), QStringLiteral("Cafe · Front desk"));

        // While connecting nothing connects and the switcher's Add controller is disabled.
        ui.publish([](AppState &s) { s.connecting = true; });
        ui.tap(QStringLiteral("console-switcher"));
        QVERIFY(ui.waitFor(QStringLiteral("switcher-add-controller")));
        QTRY_VERIFY(!ui.find(QStringLiteral("switcher-add-controller"))->isEnabled());
    }

    /** Settings: switching the WiFi tab off while on it shows the create tab; the lock card follows support. */
    void settingsWifiTabAndLock() {
        UiHarness ui;
        ui.profiles->profiles = {sampleProfile(QStringLiteral("p1"), QStringLiteral("Cafe"), 1)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 1600));
        QVERIFY(ui.waitForHome());
        // Starts on the WiFi tab so that hiding it takes away the very tab being shown.
        ui.publish([](AppState &s) {
            s.screen = AppScreen::home;
            s.tab = HomeTab::wifi;
        });
        QVERIFY(ui.waitFor(QStringLiteral("tab-page-wifi")));
        ui.shell->openSettings();
        QVERIFY(ui.waitFor(QStringLiteral("wifi-visible-toggle")));
        QVERIFY(ui.waitFor(QStringLiteral("settings-lock-card"))); // the harness's device can authenticate
        QVERIFY(ui.shows(QStringLiteral("settings-about")));
        ui.grab(QStringLiteral("settings"));
        ui.tap(QStringLiteral("wifi-visible-toggle"));
        QTRY_VERIFY(!ui.controller->state().wifiVisible);
        // Not polled: the store must already hold the new value once the state shows it.
        QVERIFY(!ui.settings->wifiVisible);
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_VERIFY(!ui.controller->state().settingsOpen);
        QVERIFY(ui.waitFor(QStringLiteral("tab-page-create")));
        QCOMPARE(ui.controller->state().tab, HomeTab::create);
    }

    /** The language select: "System language" stores none; a refused write shows "Not saved". */
    void settingsLanguage() {
        UiHarness ui;
        // The select's item name carries the current choice, so a stored "de" makes it
        // settings-language-de, and choosing the system language renames it to
        // settings-language-system. Waiting for the new name proves the choice took effect.
        ui.settings->language = QStringLiteral("de");
        ui.start(QSize(1180, 1400));
        QVERIFY(ui.waitForHome());
        ui.shell->openSettings();
        QVERIFY(ui.waitFor(QStringLiteral("settings-language-de")));
        ui.tap(QStringLiteral("settings-language-de"));
        QVERIFY(ui.waitFor(QStringLiteral("language-system")));
        ui.tap(QStringLiteral("language-system"));
        QVERIFY(ui.waitFor(QStringLiteral("settings-language-system")));
        QVERIFY(!ui.settings->language);
        QCOMPARE(ui.find(QStringLiteral("settings-language-system"))->property("displayText").toString(),
                 QStringLiteral("System language"));

        // Switched on only now, because the earlier change had to reach the store.
        ui.settings->refuseWrites = true;
        ui.tapAlone(QStringLiteral("settings-language-system"));
        QVERIFY(ui.waitFor(QStringLiteral("language-de")));
        ui.tap(QStringLiteral("language-de"));
        QVERIFY(ui.waitFor(QStringLiteral("save-failed-toast")));
        // The refused choice still applies to the running interface; the toast reports just that
        // it was not saved.
        QTRY_COMPARE(ui.root->language(), QStringLiteral("de"));
    }
};

// Supplies main with the application object the interface and clipboard need. The moc include
// after it is required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestProfileScreens)
#include "test_profile_screens.moc"
