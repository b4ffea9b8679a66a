// Walks with the keyboard alone: the introduction with the arrow keys, and from the landing to a
// created voucher and its sheet against the simulated controller on 127.0.0.1. Pages close with
// Escape and give the focus back to the control that opened them.
#include "screen_harness.h"

#include "sim_profile.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QString focusKey(const UiHarness &ui) {
    QQuickItem *item = ui.window->activeFocusItem();
    return item ? item->objectName() : QString();
}

bool focusInside(const UiHarness &ui, const QString &key) {
    for (QQuickItem *p = ui.window->activeFocusItem(); p; p = p->parentItem())
        if (p->objectName() == key)
            return true;
    return false;
}

/** Presses Tab until the focus is inside the item with the key (a list: its current row). */
bool tabInto(const UiHarness &ui, const QString &key, int limit = 120) {
    for (int i = 0; i < limit; ++i) {
        if (focusInside(ui, key))
            return true;
        QTest::keyClick(ui.window, Qt::Key_Tab);
    }
    return false;
}

/** Presses Tab until the control with the key has the focus (and shows its ring). */
bool tabTo(const UiHarness &ui, const QString &key, int limit = 120) {
    for (int i = 0; i < limit; ++i) {
        if (focusKey(ui) == key)
            return ui.window->activeFocusItem()->property("visualFocus").toBool() ||
                   ui.window->activeFocusItem()->hasActiveFocus();
        QTest::keyClick(ui.window, Qt::Key_Tab);
    }
    return false;
}

void key(const UiHarness &ui, Qt::Key k) { QTest::keyClick(ui.window, k); }

} // namespace

/** The focus ring drawn for the item that has the keyboard focus (it sits inside the control). */
bool ringShown(QQuickItem *item) {
    QList<QQuickItem *> pending{item};
    while (!pending.isEmpty()) {
        QQuickItem *i = pending.takeFirst();
        if (QByteArray(i->metaObject()->className()).startsWith("FocusRing") && i->isVisible())
            return true;
        pending << i->childItems();
    }
    return false;
}

class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { QGuiApplication::setPalette(QPalette()); }

    /** Tab shows the theme's ring on a list row, a chip, a button and a text field, light and dark. */
    void focusRingOnEveryKind_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void focusRingOnEveryKind() {
        QFETCH(bool, dark);
        if (dark) {
            QPalette p;
            p.setColor(QPalette::Window, QColor(0x0B1220));
            p.setColor(QPalette::WindowText, QColor(0xF1F5F9));
            QGuiApplication::setPalette(p);
        }
        UiHarness ui;
        Profile p;
        p.id = QStringLiteral("p1");
        p.name = QStringLiteral("Cafe Nord");
        SavedController c;
        c.host = QStringLiteral("10.0.0.1");
        c.id = QStringLiteral("https://10.0.0.1");
        c.name = QStringLiteral("Front desk");
        p.controllers = {c};
        p.activeControllerId = c.id;
        ui.profiles->profiles = {p};
        ui.start(QSize(1180, 820));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto shoot = [&](const QString &kind) {
            QQuickItem *focus = ui.window->activeFocusItem();
            QVERIFY(focus);
            QVERIFY2(ringShown(focus), qPrintable(kind));
            // Tab scrolls the control into view.
            const QRectF onScreen = focus->mapRectToScene(QRectF(0, 0, focus->width(), focus->height()));
            QVERIFY2(QRectF(QPointF(), ui.window->size()).contains(onScreen), qPrintable(kind));
            const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
            if (!dir.isEmpty()) {
                const QRectF r = focus->mapRectToScene(QRectF(0, 0, focus->width(), focus->height()));
                const QRect area = r.toAlignedRect().adjusted(-40, -30, 40, 30).intersected(QRect(QPoint(), ui.window->size()));
                ui.window->grabWindow().copy(area).save(dir + QStringLiteral("/focus-%1-%2.png").arg(kind, theme));
            }
        };
        QVERIFY(tabTo(ui, QStringLiteral("profile-p1")));
        shoot(QStringLiteral("row"));

        ui.publish([](AppState &s) {
            s.screen = AppScreen::home;
            s.selectedProfileId = QStringLiteral("p1");
            Site site;
            site.id = QStringLiteral("default");
            site.name = QStringLiteral("Default");
            s.sites = {site};
            s.selectedSite = site;
        });
        QVERIFY(ui.waitFor(QStringLiteral("create-button")));
        QTest::qWait(200);
        bool onChip = false;
        for (int i = 0; i < 80 && !onChip; ++i) {
            QTest::keyClick(ui.window, Qt::Key_Tab);
            const QString key = focusKey(ui);
            onChip = key.startsWith(QLatin1String("preset-")) && key != QLatin1String("preset-custom");
        }
        QVERIFY(onChip);
        shoot(QStringLiteral("chip"));
        QVERIFY(tabTo(ui, QStringLiteral("create-button")));
        shoot(QStringLiteral("button"));
        QVERIFY(tabTo(ui, QStringLiteral("name-input")));
        shoot(QStringLiteral("field"));
    }

    void introductionWithArrows() {
        UiHarness ui;
        ui.settings->onboardingSeen = false;
        ui.start(QSize(420, 860));
        QVERIFY(ui.waitFor(QStringLiteral("onboarding-screen")));
        QObject *intro = ui.find(QStringLiteral("onboarding-screen"))->findChild<QObject *>(QStringLiteral("onboarding-model"));
        QVERIFY(intro);
        QVERIFY(!ui.shows(QStringLiteral("onboarding-back")));

        key(ui, Qt::Key_Right);
        QTRY_COMPARE(intro->property("currentIndex").toInt(), 1);
        QVERIFY(ui.waitFor(QStringLiteral("onboarding-back")));
        key(ui, Qt::Key_Right);
        key(ui, Qt::Key_Right);
        QTRY_COMPARE(intro->property("currentIndex").toInt(), 3);
        QTRY_VERIFY(!ui.shows(QStringLiteral("onboarding-skip")));
        QCOMPARE(ui.text(QStringLiteral("onboarding-next")), QStringLiteral("Get started"));
        // Right on the last page does not leave the introduction.
        key(ui, Qt::Key_Right);
        QTest::qWait(100);
        QVERIFY(ui.shows(QStringLiteral("onboarding-screen")));

        key(ui, Qt::Key_Left);
        QTRY_COMPARE(intro->property("currentIndex").toInt(), 2);
        QVERIFY(ui.waitFor(QStringLiteral("onboarding-skip")));
        // "Back" from the keyboard: Tab to it and press Enter.
        QVERIFY(tabTo(ui, QStringLiteral("onboarding-back")));
        key(ui, Qt::Key_Return);
        QTRY_COMPARE(intro->property("currentIndex").toInt(), 1);
        key(ui, Qt::Key_Left);
        QTRY_COMPARE(intro->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(!ui.shows(QStringLiteral("onboarding-back")));

        // Forward to the end with Space on "Next", then "Get started" finishes.
        QVERIFY(tabTo(ui, QStringLiteral("onboarding-next")));
        for (int i = 0; i < 3; ++i)
            key(ui, Qt::Key_Space);
        QTRY_COMPARE(intro->property("currentIndex").toInt(), 3);
        key(ui, Qt::Key_Return);
        QTRY_VERIFY(ui.settings->onboardingSeen);
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")) || ui.waitFor(QStringLiteral("add-profile-button")));
    }

    void fromTheLandingToAVoucherSheet() {
        SimController sim;
        sim.seed(1, 2);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim)};
        ui.start();
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));

        // The profile tile: Tab to it, Enter connects.
        QVERIFY(tabTo(ui, QStringLiteral("profile-p1")));
        key(ui, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().screen == AppScreen::home, 10000);
        QTRY_VERIFY(ui.shows(QStringLiteral("quick-1-hour guest")));

        // A one-tap preset with Space creates a voucher.
        QVERIFY(tabTo(ui, QStringLiteral("quick-1-hour guest")));
        key(ui, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(ui.shows(QStringLiteral("primary-code")), 10000);
        const QString code = ui.text(QStringLiteral("primary-code"));
        QVERIFY(!code.isEmpty());

        // The vouchers tab from the side panel; Tab to the list, Down to the new voucher, Enter.
        QVERIFY(tabTo(ui, QStringLiteral("tab-vouchers")));
        key(ui, Qt::Key_Return);
        QVERIFY(ui.waitFor(QStringLiteral("voucher-list")));
        QTRY_VERIFY_WITH_TIMEOUT(!ui.controller->state().allVouchers.isEmpty(), 10000);
        QVERIFY(tabInto(ui, QStringLiteral("voucher-list")));
        QQuickItem *list = ui.find(QStringLiteral("voucher-list"));
        QTRY_COMPARE(list->property("currentIndex").toInt(), 0);
        key(ui, Qt::Key_Down);
        QTRY_COMPARE(list->property("currentIndex").toInt(), 1);
        key(ui, Qt::Key_Up);
        QTRY_COMPARE(list->property("currentIndex").toInt(), 0);
        key(ui, Qt::Key_Return);
        QVERIFY(ui.waitFor(QStringLiteral("voucher-sheet")));
        QTRY_VERIFY(!ui.text(QStringLiteral("sheet-code")).isEmpty());
        // The screens under the sheet are out of reach: Tab stays on the sheet.
        QTRY_VERIFY(!ui.shows(QStringLiteral("voucher-list")));
        for (int i = 0; i < 10; ++i) {
            key(ui, Qt::Key_Tab);
            QQuickItem *focus = ui.window->activeFocusItem();
            QVERIFY(focus);
            QQuickItem *sheet = ui.visibleAll(QStringLiteral("voucher-sheet")).value(0);
            bool inside = false;
            for (QQuickItem *p = focus; p && !inside; p = p->parentItem())
                inside = p == sheet;
            QVERIFY2(inside, qPrintable(focus->objectName()));
        }

        // Escape closes it and the list has the focus again.
        key(ui, Qt::Key_Escape);
        QTRY_VERIFY(!ui.shows(QStringLiteral("voucher-sheet")));
        QTRY_VERIFY(focusInside(ui, QStringLiteral("voucher-list")));
        QCOMPARE(list->property("currentIndex").toInt(), 0);
    }

    /** The landing's profiles as a list: Up and Down go from tile to tile, past a tile's own buttons. */
    void upAndDownMoveThroughTheProfiles() {
        UiHarness ui;
        QList<Profile> profiles;
        for (const QString &id : {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}) {
            SavedController c;
            c.host = QStringLiteral("10.0.0.%1").arg(profiles.size() + 1);
            c.id = UnifiClient::normalizeBase(c.host).toString();
            c.name = QStringLiteral("Front desk");
            c.apiKey = QStringLiteral("key");
            Profile p;
            p.id = id;
            p.name = QStringLiteral("Venue ") + id;
            p.controllers = {c};
            p.activeControllerId = c.id;
            profiles << p;
        }
        ui.profiles->profiles = profiles;
        ui.start();
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p3")));
        QVERIFY(tabTo(ui, QStringLiteral("profile-p1")));
        const QStringList walk{"profile-p2", "profile-p3", "profile-p3"};
        for (const QString &expected : walk) {
            key(ui, Qt::Key_Down);
            QTRY_COMPARE(focusKey(ui), expected);
        }
        key(ui, Qt::Key_Up);
        QTRY_COMPARE(focusKey(ui), QStringLiteral("profile-p2"));
        QVERIFY(ui.window->activeFocusItem()->property("visualFocus").toBool());
        QCOMPARE(ui.controller->state().screen, AppScreen::connect); // moving connects nothing
    }

    void escapeClosesThePageAndFocusReturnsToItsOpener() {
        UiHarness ui;
        Profile p;
        p.id = QStringLiteral("p1");
        p.name = QStringLiteral("Cafe");
        ui.profiles->profiles = {p};
        ui.start();
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-switch-button")));
        QVERIFY(tabTo(ui, QStringLiteral("profile-switch-button")));
        key(ui, Qt::Key_Return);
        QQuickItem *host = ui.find(QStringLiteral("dialog-host"));
        QTRY_COMPARE(host->property("depth").toInt(), 1);
        key(ui, Qt::Key_Escape);
        QTRY_COMPARE(host->property("depth").toInt(), 0);
        QTRY_COMPARE(focusKey(ui), QStringLiteral("profile-switch-button"));
        QVERIFY(ui.window->activeFocusItem()->property("visualFocus").toBool());
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
