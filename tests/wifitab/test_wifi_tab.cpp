// Walks through the WiFi tab by key against the simulated controller.
#include "qr_decode.h"
#include "ui/screen_harness.h"

#include "ui/sim_profile.h"
#include "ui/wifi/wifi_network_list_model.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString kOddPassword = QStringLiteral("a:b,c\"d");

Json wlan(const char *id, const QString &name, bool guest, std::optional<QString> passphrase) {
    Json c = Json::object();
    c["_id"] = id;
    c["name"] = json::std(name);
    c["enabled"] = true;
    c["is_guest"] = guest;
    if (passphrase)
        c["x_passphrase"] = json::std(*passphrase);
    return c;
}

/** The WiFi tab of a café whose controller has two sites, connected with the admin login. */
struct WifiTabWalk {
    SimController sim;
    UiHarness ui;

    void start(QSize size = QSize(1180, 900)) {
        sim.seed(2, 1);
        sim.setWifiNetworks(sim.siteIds().first(),
                            {wlan("w-garden", QStringLiteral("Garden"), true, QStringLiteral("garden-pass")),
                             wlan("w-staff", QStringLiteral("Staff"), false, QStringLiteral("staff-pass-1")),
                             wlan("w-bar", QStringLiteral("Bar;1"), false, kOddPassword),
                             wlan("w-open", QStringLiteral("Open"), false, std::nullopt)});
        sim.start();
        // Connected with the administrator login, so each site shows its passwords.
        Profile p = profileFor(sim);
        p.controllers.first().username = sim.classicUsername();
        p.controllers.first().password = sim.classicPassword();
        ui.profiles->profiles = {p};
        ui.profiles->selected = p.id;
        ui.start(size);
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        ui.connectTo(QStringLiteral("profile-p1"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        QTRY_VERIFY(!ui.controller->state().connecting);
        ui.controller->selectSite(ui.controller->state().sites.first());
        ui.shell->selectTab(QStringLiteral("wifi"));
        QVERIFY(ui.waitFor(QStringLiteral("wifi-w-garden"), 10000));
        settle(); // the loads of the tab selection and of the tab's first frame
    }
    WifiNetworkListModel *model() const {
        QQuickItem *list = ui.find(QStringLiteral("wifi-list"));
        return list ? qobject_cast<WifiNetworkListModel *>(list->property("model").value<QObject *>()) : nullptr;
    }
    QStringList names() const {
        QStringList out;
        if (WifiNetworkListModel *m = model())
            for (const WifiNetwork &n : m->networks())
                out << n.name;
        return out;
    }
    /** Opens the add dialog, fills it in and adds. */
    void add(const QString &ssid, const QString &password) {
        ui.tapAlone(QStringLiteral("wifi-add"));
        QVERIFY(ui.waitFor(QStringLiteral("wifi-add-ssid")));
        ui.type(QStringLiteral("wifi-add-ssid"), ssid);
        if (!password.isEmpty())
            ui.type(QStringLiteral("wifi-add-password"), password);
        ui.tapAlone(QStringLiteral("wifi-add-save"));
        QTRY_VERIFY(!ui.find(QStringLiteral("wifi-add-dialog")));
    }
    /** Replaces the text of an input by typing over it. */
    void typeOver(const QString &input, const QString &text) const {
        ui.tap(input);
        key(Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            key(Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(ui.window, c.toLatin1());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(ui.window, key, modifiers);
    }
    /** Waits until the reloads that an action started have ended. */
    void settle() {
        QTest::qWait(300);
        QTRY_VERIFY(!ui.controller->state().loadingWifi);
        QTest::qWait(100);
        QTRY_VERIFY(!ui.controller->state().loadingWifi);
    }
};

} // namespace

class TestWifiTab : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /** The rows: chips, buttons, masked and revealed passwords, the hint; the local notice. */
    void rowsShowTheSitesNetworks() {
        WifiTabWalk w;
        w.start();
        QCOMPARE(w.names(), (QStringList{"Garden", "Staff", "Bar;1", "Open"}));
        QVERIFY(w.ui.shows(QStringLiteral("wifi-local-notice")));
        QVERIFY(!w.ui.shows(QStringLiteral("wifi-error-banner")));
        QVERIFY(!w.ui.shows(QStringLiteral("manage-hidden-wifi")));
        // Hidden, the password is drawn as dots that a screen reader hears as "Password hidden".
        QVERIFY(!w.ui.shows(QStringLiteral("wifi-pass-w-staff")));
        QVERIFY(w.ui.shows(QStringLiteral("wifi-pass-hidden-w-staff")));
        QVERIFY(w.ui.shows(QStringLiteral("wifi-qr-w-staff")));
        QVERIFY(!w.ui.shows(QStringLiteral("wifi-remove-w-staff")));
        // Without a password: no QR, no password line, the hint.
        QVERIFY(!w.ui.shows(QStringLiteral("wifi-qr-w-open")));
        QVERIFY(!w.ui.shows(QStringLiteral("wifi-pass-w-open")));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-nopass-w-open")), QStringLiteral("No password set — tap edit to add one"));

        w.ui.tap(QStringLiteral("wifi-reveal-w-staff"));
        QTRY_COMPARE(w.ui.text(QStringLiteral("wifi-pass-w-staff")), QStringLiteral("staff-pass-1"));
        w.ui.grab(QStringLiteral("wifi-list-revealed"));
        w.ui.tap(QStringLiteral("wifi-copy-w-staff"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("staff-pass-1"));
    }

    /** Adding opens the join sheet only for an exact name with a password; removing a manual one. */
    /** Up and Down move to the same button of the row before or after, skipping rows without it. */
    void upAndDownMoveBetweenRows() {
        WifiTabWalk w;
        w.start();
        auto focused = [&w] {
            QQuickItem *item = w.ui.window->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        w.ui.find(QStringLiteral("wifi-setpass-w-garden"))->forceActiveFocus(Qt::TabFocusReason);
        const QStringList down{"wifi-setpass-w-staff", "wifi-setpass-w-bar", "wifi-setpass-w-open", "wifi-setpass-w-open"};
        for (const QString &expected : down) {
            w.key(Qt::Key_Down);
            QTRY_COMPARE(focused(), expected);
        }
        w.key(Qt::Key_Up);
        QTRY_COMPARE(focused(), QStringLiteral("wifi-setpass-w-bar"));
        // The open network has no QR button: Down from the last one stays where it is.
        w.ui.find(QStringLiteral("wifi-qr-w-staff"))->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("wifi-qr-w-bar"));
        w.key(Qt::Key_Down);
        QTest::qWait(50);
        QCOMPARE(focused(), QStringLiteral("wifi-qr-w-bar"));
    }

    void addNetworkOpensJoinSheetOnExactMatch() {
        WifiTabWalk w;
        w.start();
        w.add(QStringLiteral("Lobby"), QStringLiteral("pw-lobby"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-join-sheet")));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-sheet-name")), QStringLiteral("Lobby"));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-sheet-password")), QStringLiteral("pw-lobby"));
        QVERIFY(w.ui.shows(QStringLiteral("wifi-join-qr")));
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!w.ui.find(QStringLiteral("wifi-join-sheet")));
        QCOMPARE(w.names().last(), QStringLiteral("Lobby"));
        QVERIFY(w.ui.shows(QStringLiteral("wifi-remove-manual:Lobby")));

        // Without a password: listed, no sheet.
        w.add(QStringLiteral("Cellar"), QString());
        QTRY_VERIFY(w.names().contains(QStringLiteral("Cellar")));
        w.settle();
        QVERIFY(!w.ui.find(QStringLiteral("wifi-join-sheet")));

        // "garden" beside the controller's "Garden": the controller's entry stays, no sheet.
        w.add(QStringLiteral("garden"), QStringLiteral("mine"));
        w.settle();
        QVERIFY(!w.ui.find(QStringLiteral("wifi-join-sheet")));
        QCOMPARE(w.names().count(QStringLiteral("Garden")), 1);
        QVERIFY(!w.names().contains(QStringLiteral("garden")));

        w.ui.tap(QStringLiteral("wifi-remove-manual:Lobby"));
        QTRY_VERIFY(!w.names().contains(QStringLiteral("Lobby")));
        QVERIFY(w.names().contains(QStringLiteral("Cellar")));
    }

    /** A stored password replaces the controller's; saving it empty brings the controller's back. */
    void passwordScreenStoresAndClears() {
        WifiTabWalk w;
        w.start();
        w.ui.tap(QStringLiteral("wifi-reveal-w-staff"));
        w.ui.tap(QStringLiteral("wifi-setpass-w-staff"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-setpass-input")));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-setpass-input")), QStringLiteral("staff-pass-1"));
        QCOMPARE(w.ui.find(QStringLiteral("wifi-setpass-input"))->property("echoMode").toInt(), 2); // obscured
        w.ui.grab(QStringLiteral("wifi-password-screen"));
        w.typeOver(QStringLiteral("wifi-setpass-input"), QStringLiteral("override-1"));
        w.key(Qt::Key_Return); // Enter saves
        QTRY_VERIFY(!w.ui.find(QStringLiteral("wifi-password-screen")));
        // The row stays revealed across the reload.
        QTRY_COMPARE(w.ui.text(QStringLiteral("wifi-pass-w-staff")), QStringLiteral("override-1"));

        // Cancel changes nothing.
        w.ui.tapAlone(QStringLiteral("wifi-setpass-w-staff"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-setpass-input")));
        w.ui.type(QStringLiteral("wifi-setpass-input"), QStringLiteral("xyz"));
        w.ui.tapAlone(QStringLiteral("wifi-setpass-cancel"));
        QTRY_VERIFY(!w.ui.find(QStringLiteral("wifi-password-screen")));
        w.settle();
        QCOMPARE(w.ui.text(QStringLiteral("wifi-pass-w-staff")), QStringLiteral("override-1"));

        // Empty clears the stored copy: the controller's password shows again after the reload.
        w.ui.tapAlone(QStringLiteral("wifi-setpass-w-staff"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-setpass-input")));
        w.typeOver(QStringLiteral("wifi-setpass-input"), QString());
        QCOMPARE(w.ui.text(QStringLiteral("wifi-setpass-input")), QString());
        w.ui.tapAlone(QStringLiteral("wifi-setpass-save"));
        QTRY_VERIFY(!w.ui.find(QStringLiteral("wifi-password-screen")));
        QTRY_COMPARE(w.ui.text(QStringLiteral("wifi-pass-w-staff")), QStringLiteral("staff-pass-1"));
    }

    /** Paste with a text and with none; typing clears the notice; the visibility toggle. */
    void pastePassword() {
        WifiTabWalk w;
        w.start();
        w.ui.tap(QStringLiteral("wifi-setpass-w-open"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-setpass-input")));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-setpass-input")), QString());

        QGuiApplication::clipboard()->setText(QStringLiteral("pasted-pass"));
        w.ui.tap(QStringLiteral("wifi-paste-password"));
        QTRY_COMPARE(w.ui.text(QStringLiteral("wifi-setpass-input")), QStringLiteral("pasted-pass"));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-paste-notice")),
                 QStringLiteral("Password pasted. You can review it before saving."));
        w.ui.grab(QStringLiteral("wifi-password-pasted"));

        QGuiApplication::clipboard()->clear();
        w.ui.tapAlone(QStringLiteral("wifi-paste-password"));
        QTRY_COMPARE(w.ui.text(QStringLiteral("wifi-paste-notice")), QStringLiteral("The clipboard contains no text."));
        QCOMPARE(w.ui.text(QStringLiteral("wifi-setpass-input")), QStringLiteral("pasted-pass"));

        w.ui.type(QStringLiteral("wifi-setpass-input"), QStringLiteral("!"));
        QTRY_VERIFY(!w.ui.shows(QStringLiteral("wifi-paste-notice")));

        QQuickItem *input = w.ui.find(QStringLiteral("wifi-setpass-input"));
        QCOMPARE(input->property("echoMode").toInt(), 2);
        QQuickItem *toggle = w.ui.find(QStringLiteral("wifi-password-visibility"));
        QCOMPARE(toggle->property("tip").toString(), QStringLiteral("Show password"));
        w.ui.tapAlone(QStringLiteral("wifi-password-visibility"));
        QTRY_COMPARE(input->property("echoMode").toInt(), 0);
        QCOMPARE(toggle->property("tip").toString(), QStringLiteral("Hide password"));

        w.key(Qt::Key_Escape); // closes without saving
        QTRY_VERIFY(!w.ui.find(QStringLiteral("wifi-password-screen")));
        w.settle();
        QVERIFY(w.ui.shows(QStringLiteral("wifi-nopass-w-open")));
    }

    /** Hiding every network shows the empty state; the hidden sheet shows them again and stays open. */
    void hideAllAndShowAgain() {
        WifiTabWalk w;
        w.start();
        for (const char *id : {"w-garden", "w-staff", "w-bar", "w-open"}) {
            w.ui.tapAlone(QStringLiteral("wifi-hide-") + QLatin1String(id));
            QTRY_VERIFY(!w.ui.find(QStringLiteral("wifi-") + QLatin1String(id)));
        }
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-empty")));
        QVERIFY(w.ui.shows(QStringLiteral("manage-hidden-wifi")));
        w.ui.grab(QStringLiteral("wifi-empty"));

        w.ui.tapAlone(QStringLiteral("manage-hidden-wifi"));
        QVERIFY(w.ui.waitFor(QStringLiteral("hidden-wifi-sheet")));
        w.ui.grab(QStringLiteral("wifi-hidden-sheet"));
        QQuickItem *list = w.ui.find(QStringLiteral("hidden-wifi-list"));
        QTRY_COMPARE(list->property("count").toInt(), 4);
        w.ui.tapAlone(QStringLiteral("wifi-restore-Staff"));
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QTRY_VERIFY(w.names().contains(QStringLiteral("Staff")));
        for (const char *ssid : {"Bar;1", "Garden", "Open"}) {
            w.ui.tapAlone(QStringLiteral("wifi-restore-") + QLatin1String(ssid));
            QTRY_VERIFY(w.names().contains(QLatin1String(ssid)));
        }
        QTRY_COMPARE(list->property("count").toInt(), 0);
        QVERIFY(w.ui.shows(QStringLiteral("hidden-wifi-sheet")));
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!w.ui.find(QStringLiteral("hidden-wifi-sheet")));
        QVERIFY(!w.ui.shows(QStringLiteral("manage-hidden-wifi")));
        QCOMPARE(w.names(), (QStringList{"Garden", "Staff", "Bar;1", "Open"}));
    }

    /** The join sheet's QR code, grabbed from the window, is the escaped join payload. */
    void joinSheetQrDecodes() {
        WifiTabWalk w;
        w.start(QSize(420, 900));
        w.ui.tap(QStringLiteral("wifi-qr-w-bar"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-join-qr")));
        QTest::qWait(200);
        QCOMPARE(w.ui.text(QStringLiteral("wifi-sheet-password")), kOddPassword);
        QVERIFY(w.ui.shows(QStringLiteral("wifi-copy-password")));
        QQuickItem *card = w.ui.find(QStringLiteral("wifi-join-qr-card"));
        QQuickItem *qr = w.ui.find(QStringLiteral("wifi-join-qr"));
        QCOMPARE(qr->width(), 180.0);
        const QImage shot = w.ui.window->grabWindow();
        const qreal dpr = shot.devicePixelRatio();
        const QRectF area = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        const QImage cropped = shot.copy(QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect());
        QCOMPARE(decodeQrCodes(cropped), QStringList{QStringLiteral("WIFI:T:WPA;S:Bar\\;1;P:a\\:b\\,c\\\"d;;")});
        w.ui.grab(QStringLiteral("wifi-join-sheet"));
    }

    /** A failed read shows the banner; Ctrl+R reloads; another site shows its own networks. */
    void errorRefreshAndSiteSwitch() {
        WifiTabWalk w;
        w.start();
        w.sim.injectFault(QStringLiteral("/proxy/network/api/s/*"), SimFault::answer(500, R"({"message":"Boom"})"));
        // A reload reads the classic site list again (on the session the connection holds).
        const int before = w.sim.requests(QStringLiteral("/proxy/network/api/self/sites")).size();
        w.key(Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(w.sim.requests(QStringLiteral("/proxy/network/api/self/sites")).size(), before + 1);
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-error-banner")));
        QCOMPARE(w.ui.visibleAll(QStringLiteral("wifi-error-banner")).value(0)->property("text").toString(),
                 QStringLiteral("Couldn\u2019t list from controller: Boom"));
        QVERIFY(w.ui.waitFor(QStringLiteral("wifi-empty")));
        w.ui.grab(QStringLiteral("wifi-error"));

        w.sim.clearFaults();
        w.ui.tap(QStringLiteral("refresh-wifi"));
        QTRY_VERIFY(!w.ui.shows(QStringLiteral("wifi-error-banner")));
        QTRY_COMPARE(w.names().size(), 4);

        w.ui.controller->selectSite(w.ui.controller->state().sites.at(1));
        QTRY_COMPARE(w.names(), (QStringList{"Terrace Guest", "Terrace Staff"}));
        QCOMPARE(w.model()->networks().first().password, QStringLiteral("sunnyside2"));
    }
};

QTEST_MAIN(TestWifiTab)
#include "test_wifi_tab.moc"
