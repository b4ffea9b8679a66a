// Walks with the keyboard alone: the introduction with the arrow keys, and from the landing to a
// created voucher and its sheet against the simulated controller on 127.0.0.1. Pages close with
// Escape and give the focus back to the control that opened them.
#include "screen_harness.h"

#include "sim_profile.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>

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

bool inside(QQuickItem *item, QQuickItem *ancestor) {
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (p == ancestor)
            return true;
    return false;
}

/** The focus is on the page shown (inside `pageKey`), never on the rail or the side panel around it. */
bool focusOnPage(const UiHarness &ui, const QString &pageKey) {
    QQuickItem *focus = ui.window->activeFocusItem();
    QQuickItem *page = ui.visibleAll(pageKey).value(0);
    return focus && page && inside(focus, page) && !focusInside(ui, QStringLiteral("desktop-add-profile")) &&
           !focus->objectName().startsWith(QLatin1String("desktop-")) && !focus->objectName().startsWith(QLatin1String("tab-"));
}

/** Connected to the simulated controller with the keyboard: Tab to the profile tile, Enter. */
bool connectByKeys(UiHarness &ui) {
    if (!ui.waitForHome() || !ui.waitFor(QStringLiteral("profile-p1")) || !tabTo(ui, QStringLiteral("profile-p1")))
        return false;
    key(ui, Qt::Key_Return);
    // Connected, and the page that came in has the focus.
    return QTest::qWaitFor([&] { return ui.controller->state().screen == AppScreen::home; }, 10000) &&
           QTest::qWaitFor([&] { return focusInside(ui, QStringLiteral("tab-page-create")); }, 5000);
}

/** Opens the print wizard the way the tabs do, for these vouchers. */
void openPrintWizard(const UiHarness &ui, const QList<Voucher> &list) {
    QQuickItem *host = ui.find(QStringLiteral("dialog-host"));
    QQmlComponent *page = nullptr;
    QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, page), Q_ARG(QString, QStringLiteral("PrintWizard")));
    QVariantList vouchers;
    for (const Voucher &v : list)
        vouchers << QVariant::fromValue(v);
    QQuickItem *opened = nullptr;
    const QVariant properties = QVariantMap{{QStringLiteral("vouchers"), vouchers}};
    QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, opened), Q_ARG(QQmlComponent *, page),
                              Q_ARG(QVariant, properties), Q_ARG(QVariant, QVariant()));
}

/** The drop-down's list: open, its highlighted option, and whether that option is drawn highlighted. */
QObject *popupOf(QQuickItem *select) { return select->property("popup").value<QObject *>(); }
bool listOpen(QQuickItem *select) { return popupOf(select)->property("visible").toBool(); }
int highlighted(QQuickItem *select) { return select->property("highlightedIndex").toInt(); }
bool drawnHighlighted(QQuickItem *select, int index) {
    auto *view = popupOf(select)->property("contentItem").value<QQuickItem *>();
    QQuickItem *option = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, option), Q_ARG(int, index));
    return option && option->isVisible() && option->property("highlighted").toBool();
}
QString optionText(QQuickItem *select, int index) {
    QString text;
    QMetaObject::invokeMethod(select, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, index));
    return text;
}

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

    /**
     * Focus and selection look apart, in both themes: the selected tile or row is tinted, the
     * focused one has a ring outside it, and one that is both shows both.
     */
    void focusAndSelectionLookApart_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void focusAndSelectionLookApart() {
        QFETCH(bool, dark);
        if (dark) {
            QPalette p;
            p.setColor(QPalette::Window, QColor(0x0B1220));
            p.setColor(QPalette::WindowText, QColor(0xF1F5F9));
            QGuiApplication::setPalette(p);
        }
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        SimController sim;
        sim.seed(1, 4);
        sim.start();
        UiHarness ui;
        Profile other;
        other.id = QStringLiteral("p2");
        other.name = QStringLiteral("Hotel Süd");
        ui.profiles->profiles = {profileFor(sim), other};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p2")));

        auto ring = [](QQuickItem *item) -> QQuickItem * {
            for (QQuickItem *child : item->childItems())
                if (QByteArray(child->metaObject()->className()).startsWith("FocusRing"))
                    return child;
            return nullptr;
        };
        auto ringOutside = [&](QQuickItem *item) {
            QQuickItem *r = ring(item);
            if (!r || !r->isVisible())
                return false;
            const QRectF tile = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF around = r->mapRectToScene(QRectF(0, 0, r->width(), r->height()));
            return around.contains(tile) && around.left() < tile.left() && around.top() < tile.top();
        };
        auto fill = [](QQuickItem *item) {
            QQuickItem *background = item->property("background").value<QQuickItem *>();
            return (background ? background : item)->property("color").value<QColor>();
        };
        auto shoot = [&](QQuickItem *a, QQuickItem *b, const QString &name) {
            const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
            if (dir.isEmpty())
                return;
            const QRectF r = a->mapRectToScene(QRectF(0, 0, a->width(), a->height()))
                                 .united(b->mapRectToScene(QRectF(0, 0, b->width(), b->height())));
            ui.window->grabWindow().copy(r.toAlignedRect().adjusted(-24, -24, 24, 24)).save(
                dir + QStringLiteral("/%1-%2.png").arg(name, theme));
        };

        // The landing: the selected profile tinted, the focused one ringed; then one that is both.
        QQuickItem *selected = ui.find(QStringLiteral("profile-p1"));
        QQuickItem *plain = ui.find(QStringLiteral("profile-p2"));
        QVERIFY(tabTo(ui, QStringLiteral("profile-p2")));
        QVERIFY(ringOutside(plain));
        QVERIFY(!ring(selected)->isVisible());
        QVERIFY(fill(selected) != fill(plain));
        shoot(selected, plain, QStringLiteral("tiles-focus-apart"));
        QVERIFY(tabTo(ui, QStringLiteral("profile-p1")));
        QVERIFY(ringOutside(selected));
        shoot(selected, plain, QStringLiteral("tiles-focus-on-selected"));

        // The vouchers: a selected row and the keyboard's current row side by side.
        key(ui, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().screen == AppScreen::home, 10000);
        QTest::keyClick(ui.window, Qt::Key_2, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().allVouchers.size() == 4, 10000);
        QVERIFY(ui.waitFor(QStringLiteral("select-mode")));
        // The button shows as the list comes in; its row places it on the next frame, and a tap
        // before that lands on the button that was there (the refresh).
        ui.tapAlone(QStringLiteral("select-mode"));
        QVERIFY(tabInto(ui, QStringLiteral("voucher-list")));
        QTRY_COMPARE(ui.find(QStringLiteral("voucher-list"))->property("currentIndex").toInt(), 0);
        key(ui, Qt::Key_Space);
        key(ui, Qt::Key_Down);
        // The rows on screen: the selected one and the one with the ring. The list keeps rows it
        // took off screen for reuse, hidden and with what they last showed: only shown rows count.
        auto rowWhere = [&](const std::function<bool(QQuickItem *)> &test) -> QQuickItem * {
            for (const Voucher &v : ui.controller->state().allVouchers)
                if (QQuickItem *row = ui.visibleAll(QStringLiteral("voucher-") + v.id).value(0); row && test(row))
                    return row;
            return nullptr;
        };
        auto isSelected = [](QQuickItem *row) { return row->property("selected").toBool(); };
        QTRY_VERIFY(rowWhere(isSelected));
        QTRY_VERIFY(rowWhere([&](QQuickItem *row) { return ringOutside(row) && !isSelected(row); }));
        QQuickItem *chosen = rowWhere(isSelected);
        QQuickItem *current = rowWhere([&](QQuickItem *row) { return ringOutside(row); });
        QVERIFY(!ring(chosen)->isVisible());
        QVERIFY(fill(chosen) != fill(current));
        shoot(chosen, current, QStringLiteral("rows-focus-apart"));
        key(ui, Qt::Key_Up);
        QTRY_VERIFY(ringOutside(chosen));
        QVERIFY(chosen->property("selected").toBool());
        shoot(chosen, current, QStringLiteral("rows-focus-on-selected"));
    }

    void introductionWithArrows() {
        UiHarness ui;
        ui.settings->onboardingSeen = false;
        ui.start(QSize(420, 860));
        QVERIFY(ui.waitFor(QStringLiteral("onboarding-screen")));
        QObject *intro = ui.find(QStringLiteral("onboarding-screen"))->findChild<QObject *>(QStringLiteral("onboarding-model"));
        QVERIFY(intro);
        QVERIFY(!ui.shows(QStringLiteral("onboarding-back")));
        // Every Tab stop of the first page is a button that shows its ring (no silent stop on the page).
        for (int i = 0; i < 4; ++i) {
            key(ui, Qt::Key_Tab);
            QVERIFY2(focusKey(ui).startsWith(QLatin1String("onboarding-")),
                     ui.window->activeFocusItem()->metaObject()->className());
            QVERIFY(ringShown(ui.window->activeFocusItem()));
        }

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
        // Home and End go to the ends of the list, Page Up and Page Down by what fits on screen.
        const QList<QPair<Qt::Key, QString>> jumps{{Qt::Key_Home, QStringLiteral("profile-p1")},
                                                   {Qt::Key_End, QStringLiteral("profile-p3")},
                                                   {Qt::Key_PageUp, QStringLiteral("profile-p1")},
                                                   {Qt::Key_PageDown, QStringLiteral("profile-p3")}};
        for (const auto &[k, expected] : jumps) {
            key(ui, k);
            QTRY_COMPARE(focusKey(ui), expected);
        }
        QCOMPARE(ui.controller->state().screen, AppScreen::connect); // moving connects nothing
    }

    /**
     * Each kind of drop-down chosen by keys alone: Enter opens the list on the chosen option, the
     * arrows, Home and End move a highlight that is drawn, Escape closes without choosing, a letter
     * jumps to the next option starting with it, Enter chooses it, and the control keeps the focus.
     */
    void dropDownsByKeysAlone_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("site") << QStringLiteral("site");
        QTest::newRow("language") << QStringLiteral("language");
        QTest::newRow("wifi network") << QStringLiteral("wifi");
    }
    void dropDownsByKeysAlone() {
        QFETCH(QString, which);
        SimController sim;
        sim.seed(3, 2);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 1000));
        QVERIFY(connectByKeys(ui));

        QQuickItem *select = nullptr;
        if (which == QLatin1String("site")) {
            QVERIFY(ui.waitFor(QStringLiteral("site-switcher")));
            select = ui.visibleAll(QStringLiteral("site-switcher")).first();
        } else if (which == QLatin1String("language")) {
            QTest::keyClick(ui.window, Qt::Key_Comma, Qt::ControlModifier);
            QVERIFY(ui.waitFor(QStringLiteral("settings-language-system")));
            select = ui.find(QStringLiteral("settings-language-system"));
        } else {
            ui.controller->selectSite(ui.controller->state().sites.first());
            QCoro::waitFor(ui.controller->loadWifiNetworks());
            QTRY_VERIFY_WITH_TIMEOUT(!ui.controller->state().visibleWifiNetworks().isEmpty(), 10000);
            QCoro::waitFor(ui.controller->loadVouchers());
            openPrintWizard(ui, {ui.controller->state().allVouchers.first()});
            QVERIFY(ui.waitFor(QStringLiteral("print-format-label")));
            QTest::qWait(300);
            ui.tapAlone(QStringLiteral("print-format-label"));
            ui.tapAlone(QStringLiteral("print-next"));
            QVERIFY(ui.waitFor(QStringLiteral("label-controller-network")));
            select = ui.find(QStringLiteral("label-controller-network"));
        }
        QVERIFY(select);
        const int count = select->property("count").toInt();
        QVERIFY2(count >= 2, qPrintable(which));
        select->forceActiveFocus(Qt::TabFocusReason);
        const int before = select->property("currentIndex").toInt();

        // Open, move, and leave with Escape: nothing chosen.
        key(ui, Qt::Key_Return);
        QTRY_VERIFY(listOpen(select));
        QCOMPARE(highlighted(select), before);
        key(ui, Qt::Key_End);
        QCOMPARE(highlighted(select), count - 1);
        QTRY_VERIFY(drawnHighlighted(select, count - 1));
        key(ui, Qt::Key_Home);
        QCOMPARE(highlighted(select), 0);
        key(ui, Qt::Key_Down);
        QCOMPARE(highlighted(select), 1);
        QTRY_VERIFY(drawnHighlighted(select, 1));
        QVERIFY(!drawnHighlighted(select, 0));
        key(ui, Qt::Key_Up);
        QCOMPARE(highlighted(select), 0);
        ui.grab(QStringLiteral("dropdown-open-") + which);
        key(ui, Qt::Key_Escape);
        QTRY_VERIFY(!listOpen(select));
        QCOMPARE(select->property("currentIndex").toInt(), before);
        QCOMPARE(ui.window->activeFocusItem(), select);
        QVERIFY(ui.shows(QStringLiteral("print-wizard")) || which != QLatin1String("wifi")); // Escape closed only the list

        // Space opens too; a letter jumps to the next option starting with it; Enter chooses.
        key(ui, Qt::Key_Space);
        QTRY_VERIFY(listOpen(select));
        key(ui, Qt::Key_Home);
        const QString last = optionText(select, count - 1);
        int expected = -1;
        for (int i = 1; i < count && expected < 0; ++i)
            if (optionText(select, i).startsWith(last.at(0), Qt::CaseInsensitive))
                expected = i;
        QTest::keyClick(ui.window, last.at(0).toLower().toLatin1());
        QCOMPARE(highlighted(select), expected);
        key(ui, Qt::Key_Return);
        QTRY_VERIFY(!listOpen(select));
        QTRY_COMPARE(select->property("currentIndex").toInt(), expected);
        QCOMPARE(ui.window->activeFocusItem(), select);
        const QString chosen = optionText(select, expected);
        if (which == QLatin1String("site"))
            QTRY_COMPARE(ui.controller->state().selectedSite.value_or(Site()).name, chosen);
        else if (which == QLatin1String("language"))
            QTRY_VERIFY(ui.find(QStringLiteral("settings-language-") + (chosen == QLatin1String("English") ? "en" : "de")));
        else
            QTRY_COMPARE(ui.text(QStringLiteral("label-ssid")), chosen);

        // Space on an open list chooses as well.
        key(ui, Qt::Key_Space);
        QTRY_VERIFY(listOpen(select));
        key(ui, Qt::Key_Home);
        key(ui, Qt::Key_Space);
        QTRY_VERIFY(!listOpen(select));
        QTRY_COMPARE(select->property("currentIndex").toInt(), 0);
        QCOMPARE(ui.window->activeFocusItem(), select);
    }

    /**
     * After every navigation the focus is on the page that came in, never on the rail or the
     * side panel: after connecting, after Ctrl+1 to Ctrl+4 (also in the narrow layout), after a
     * side-panel tab, after leaving the settings and after "Create another".
     */
    void focusAfterNavigation_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop") << QSize(1180, 900);
        QTest::newRow("narrow") << QSize(390, 844);
    }
    void focusAfterNavigation() {
        QFETCH(QSize, size);
        const bool desktop = size.width() >= 900;
        SimController sim;
        sim.seed(1, 3);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(size);
        QVERIFY(connectByKeys(ui));
        QTRY_VERIFY(focusOnPage(ui, QStringLiteral("tab-page-create")));
        QCOMPARE(focusKey(ui), QStringLiteral("name-input")); // the form's first input, not a preset that creates
        QVERIFY(ringShown(ui.window->activeFocusItem()));

        // Ctrl+digit: each tab takes the focus onto its page.
        const QStringList tabs = ui.shell->visibleTabs();
        QVERIFY(tabs.size() >= 3);
        for (int i = tabs.size(); i >= 1; --i) {
            QTest::keyClick(ui.window, Qt::Key(Qt::Key_0 + i), Qt::ControlModifier);
            QTRY_COMPARE(ui.controller->state().tab, homeTabFromName(tabs.at(i - 1)).value());
            QTRY_VERIFY2(focusOnPage(ui, QStringLiteral("tab-page-") + tabs.at(i - 1)),
                         qPrintable(tabs.at(i - 1) + QLatin1Char(' ') + focusKey(ui)));
        }

        // A side-panel entry (desktop) or the bottom navigation (narrow) with Enter.
        QVERIFY(tabTo(ui, QStringLiteral("tab-vouchers")));
        key(ui, Qt::Key_Return);
        QTRY_VERIFY2(focusOnPage(ui, QStringLiteral("tab-page-vouchers")), qPrintable(focusKey(ui)));

        // The settings: in with Ctrl+comma (desktop) or their button, out with their back button.
        if (desktop)
            QTest::keyClick(ui.window, Qt::Key_Comma, Qt::ControlModifier);
        else
            ui.shell->openSettings();
        QTRY_VERIFY2(focusOnPage(ui, QStringLiteral("settings-view")), qPrintable(focusKey(ui)));
        QVERIFY(tabTo(ui, QStringLiteral("settings-back")));
        key(ui, Qt::Key_Return);
        QTRY_VERIFY(!ui.controller->state().settingsOpen);
        QTRY_VERIFY2(focusOnPage(ui, QStringLiteral("tab-page-vouchers")), qPrintable(focusKey(ui)));

        // "Create another" brings the form back with the focus in it.
        QTest::keyClick(ui.window, Qt::Key_1, Qt::ControlModifier);
        QTRY_VERIFY(focusOnPage(ui, QStringLiteral("tab-page-create")));
        QVERIFY(tabTo(ui, QStringLiteral("quick-1-hour guest")));
        key(ui, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(ui.shows(QStringLiteral("create-another")), 10000);
        QTRY_VERIFY2(focusOnPage(ui, QStringLiteral("create-result")), qPrintable(focusKey(ui)));
        QVERIFY(tabTo(ui, QStringLiteral("create-another")));
        key(ui, Qt::Key_Return);
        QTRY_VERIFY(ui.shows(QStringLiteral("create-form")));
        QTRY_VERIFY2(focusOnPage(ui, QStringLiteral("create-form")), qPrintable(focusKey(ui)));
    }

    /**
     * The vouchers tab opened while its list is still on the way has no control to take the focus
     * yet; once the vouchers are in, its first control takes it and shows its ring.
     */
    void vouchersOpenedWhileLoading() {
        SimController sim;
        sim.seed(1, 3);
        SimFault slow;
        slow.delayMs = 800;
        sim.injectFault(QStringLiteral("/proxy/network/integration/v1/sites/") + sim.siteIds().first() +
                            QStringLiteral("/hotspot/vouchers"),
                        slow);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        QVERIFY(connectByKeys(ui));
        QTest::keyClick(ui.window, Qt::Key_2, Qt::ControlModifier);
        QTRY_VERIFY(ui.shows(QStringLiteral("vouchers-loading")));
        QVERIFY2(focusOnPage(ui, QStringLiteral("tab-page-vouchers")), qPrintable(focusKey(ui)));
        QTRY_VERIFY_WITH_TIMEOUT(ui.shows(QStringLiteral("select-mode")), 10000);
        QTRY_COMPARE(focusKey(ui), QStringLiteral("select-mode"));
        QVERIFY(ringShown(ui.window->activeFocusItem()));
    }

    /**
     * A control that holds the focus and then goes out of sight (hidden by what the page decided)
     * gives the focus to the page: keys never go to a control nobody sees.
     */
    void hiddenFocusGoesBackToThePage() {
        SimController sim;
        sim.seed(1, 3);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        QVERIFY(connectByKeys(ui));
        QTRY_VERIFY(focusOnPage(ui, QStringLiteral("tab-page-create")));
        QVERIFY(tabTo(ui, QStringLiteral("quick-1-hour guest")));
        QQuickItem *preset = ui.window->activeFocusItem();
        preset->setVisible(false);
        QTRY_VERIFY2(ui.window->activeFocusItem() != preset, qPrintable(focusKey(ui)));
        QVERIFY(ui.window->activeFocusItem()->isVisible());
        QVERIFY2(focusOnPage(ui, QStringLiteral("tab-page-create")), qPrintable(focusKey(ui)));
        preset->setVisible(true);
    }

    /** The WiFi networks as a list: Home, End and the page keys move along one column of buttons. */
    void wifiListByPageKeys() {
        UiHarness ui;
        ui.start(QSize(1180, 820));
        QVERIFY(ui.waitForHome());
        ui.publish([](AppState &s) {
            s.screen = AppScreen::home;
            s.tab = HomeTab::wifi;
            s.host = QStringLiteral("10.0.2.1");
            Site site;
            site.id = QStringLiteral("default");
            site.name = QStringLiteral("Default");
            s.sites = {site};
            s.selectedSite = site;
            for (int i = 0; i < 16; ++i) {
                WifiNetwork n;
                n.id = QStringLiteral("n%1").arg(i);
                n.name = QStringLiteral("Network %1").arg(i, 2, 10, QLatin1Char('0'));
                n.password = QStringLiteral("secret-%1").arg(i);
                s.wifiNetworks << n;
            }
        });
        QVERIFY(ui.waitFor(QStringLiteral("wifi-hide-n0")));
        QTest::qWait(200);
        QVERIFY(tabTo(ui, QStringLiteral("wifi-hide-n0")));
        const auto rowOfFocus = [&] { return focusKey(ui).mid(QStringLiteral("wifi-hide-n").size()).toInt(); };
        key(ui, Qt::Key_End);
        QTRY_COMPARE(focusKey(ui), QStringLiteral("wifi-hide-n15"));
        key(ui, Qt::Key_Home);
        QTRY_COMPARE(focusKey(ui), QStringLiteral("wifi-hide-n0"));
        key(ui, Qt::Key_PageDown);
        QTRY_VERIFY2(focusKey(ui).startsWith(QLatin1String("wifi-hide-n")) && rowOfFocus() > 1, qPrintable(focusKey(ui)));
        const int page = rowOfFocus();
        key(ui, Qt::Key_PageDown);
        QTRY_VERIFY2(rowOfFocus() > page, qPrintable(focusKey(ui)));
        key(ui, Qt::Key_PageUp);
        QTRY_COMPARE(rowOfFocus(), page);
        QVERIFY(ringShown(ui.window->activeFocusItem()));
    }

    /** The print wizard's voucher list: arrows, End, Home and Page Down move along it; Ctrl+A ticks all. */
    void printSelectionByKeys() {
        SimController sim;
        sim.seed(1, 40);
        sim.start();
        UiHarness ui;
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 1000));
        QVERIFY(connectByKeys(ui));
        QCoro::waitFor(ui.controller->loadVouchers());
        const QList<Voucher> vouchers = ui.controller->state().allVouchers.toList();
        QCOMPARE(vouchers.size(), 40);
        openPrintWizard(ui, vouchers);
        QVERIFY(ui.waitFor(QStringLiteral("print-selection")));
        QTest::qWait(300);
        QVERIFY(tabTo(ui, QStringLiteral("print-selection"))); // the section opens with Space
        key(ui, Qt::Key_Space);
        QVERIFY(ui.waitFor(QStringLiteral("print-select-none")));
        QTest::qWait(300);
        QVERIFY(tabTo(ui, QStringLiteral("print-select-none")));
        key(ui, Qt::Key_Space);
        QTRY_COMPARE(ui.text(QStringLiteral("print-selection")), QStringLiteral("0 vouchers selected"));
        QVERIFY(tabTo(ui, QStringLiteral("print-select-") + vouchers.first().id));
        const QList<QPair<Qt::Key, int>> moves{{Qt::Key_Down, 1}, {Qt::Key_End, 39}, {Qt::Key_Up, 38},
                                               {Qt::Key_Home, 0}, {Qt::Key_PageDown, -1}};
        for (const auto &[k, index] : moves) {
            key(ui, k);
            if (index >= 0)
                QTRY_COMPARE(focusKey(ui), QStringLiteral("print-select-") + vouchers.at(index).id);
        }
        QVERIFY(focusKey(ui) != QStringLiteral("print-select-") + vouchers.first().id); // a page further
        QTest::keyClick(ui.window, Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(ui.text(QStringLiteral("print-selection")), QStringLiteral("40 vouchers selected"));
    }

    /** A failed connection in the wizard puts the focus on the input it concerns. */
    void wizardErrorFocusesItsField_data() {
        QTest::addColumn<bool>("wrongKey");
        QTest::addColumn<QString>("field");
        QTest::newRow("refused key") << true << QStringLiteral("apikey-input");
        QTest::newRow("nobody answers") << false << QStringLiteral("host-input");
    }
    void wizardErrorFocusesItsField() {
        QFETCH(bool, wrongKey);
        QFETCH(QString, field);
        SimController sim;
        sim.seed(1, 2);
        sim.start();
        UiHarness ui;
        ui.start(QSize(900, 1500));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));
        QVERIFY(tabTo(ui, QStringLiteral("add-controller-button")));
        key(ui, Qt::Key_Return);
        QVERIFY(ui.waitFor(QStringLiteral("setup-profile-name")));
        QTRY_COMPARE(focusKey(ui), QStringLiteral("setup-profile-name"));
        for (const QChar c : QStringLiteral("Bar"))
            QTest::keyClick(ui.window, c.toLatin1());
        key(ui, Qt::Key_Return);
        QVERIFY(ui.waitFor(QStringLiteral("manual-entry-toggle")));
        // The second step starts on its first input.
        QTRY_COMPARE(focusKey(ui), QStringLiteral("name-input"));
        QVERIFY(ringShown(ui.window->activeFocusItem()));
        QTest::qWait(100);
        // Connecting with nothing filled in: the focus goes to the first input that is missing.
        ui.tapAlone(QStringLiteral("connect-button"));
        QVERIFY(ui.waitFor(QStringLiteral("setup-required")));
        QTRY_COMPARE(focusKey(ui), QStringLiteral("name-input"));
        ui.type(QStringLiteral("name-input"), QStringLiteral("Front desk"));
        ui.tapAlone(QStringLiteral("manual-entry-toggle"));
        QVERIFY(ui.waitFor(QStringLiteral("host-input")));
        QTest::qWait(100);
        ui.type(QStringLiteral("host-input"), wrongKey ? hostOf(sim) : QStringLiteral("127.0.0.1:1"));
        ui.type(QStringLiteral("apikey-input"), wrongKey ? QStringLiteral("wrong-key") : sim.apiKey());
        ui.tapAlone(QStringLiteral("connect-button"));
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().error.has_value(), 15000);
        QTRY_VERIFY(!ui.controller->state().connecting);
        QTRY_COMPARE(focusKey(ui), field);
        QVERIFY(ringShown(ui.window->activeFocusItem()));
    }

    /**
     * The undo toast stays eight seconds, F6 takes the focus to its button and back, Ctrl+Z undoes
     * the removal while it shows, and toasts keep clear of an open page's buttons.
     */
    void undoToastFromTheKeyboard() {
        UiHarness ui;
        QList<Profile> profiles;
        for (const QString &id : {QStringLiteral("p1"), QStringLiteral("p2")}) {
            Profile p;
            p.id = id;
            p.name = QStringLiteral("Venue ") + id;
            profiles << p;
        }
        ui.profiles->profiles = profiles;
        ui.start();
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("delete-profile-p2")));
        QVERIFY(tabTo(ui, QStringLiteral("delete-profile-p2")));
        key(ui, Qt::Key_Return);
        QVERIFY(ui.waitFor(QStringLiteral("undo-toast")));
        QTRY_COMPARE(ui.controller->state().profiles.size(), 1);
        QTest::qWait(5000);
        QVERIFY(ui.shows(QStringLiteral("undo-toast"))); // more than four seconds

        QQuickItem *before = ui.window->activeFocusItem();
        key(ui, Qt::Key_F6);
        QTRY_COMPARE(focusKey(ui), QStringLiteral("undo-toast-action"));
        QVERIFY(ui.window->activeFocusItem()->property("visualFocus").toBool());
        QTest::qWait(4000); // the focused toast stays past its eight seconds
        QVERIFY(ui.shows(QStringLiteral("undo-toast")));
        key(ui, Qt::Key_F6);
        QTRY_COMPARE(ui.window->activeFocusItem(), before);

        QTest::keyClick(ui.window, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(ui.controller->state().profiles.size(), 2);
        QTRY_VERIFY(!ui.shows(QStringLiteral("undo-toast")));
        // Ctrl+Z with no toast does nothing more.
        QTest::keyClick(ui.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ui.controller->state().profiles.size(), 2);

        // A toast shown over a page with buttons sits above them.
        QQuickItem *host = ui.find(QStringLiteral("dialog-host"));
        QQmlComponent *confirm = ui.pageComponent(QStringLiteral("ConfirmDialog"));
        QVERIFY(confirm);
        QQuickItem *page = nullptr;
        const QVariant properties = QVariantMap{{QStringLiteral("title"), QStringLiteral("Sure?")},
                                                {QStringLiteral("message"), QString()},
                                                {QStringLiteral("confirmText"), QStringLiteral("Yes")}};
        QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(QQmlComponent *, confirm),
                                  Q_ARG(QVariant, properties), Q_ARG(QVariant, QVariant()));
        QVERIFY(page);
        QTest::qWait(300);
        QMetaObject::invokeMethod(ui.find(QStringLiteral("toast-layer")), "show", Q_ARG(QString, QStringLiteral("test-toast")),
                                  Q_ARG(QString, QStringLiteral("Saved")), Q_ARG(QString, QString()), Q_ARG(bool, false));
        QVERIFY(ui.waitFor(QStringLiteral("test-toast")));
        QTest::qWait(400); // slid in
        QQuickItem *toast = ui.find(QStringLiteral("test-toast"));
        const qreal toastBottom = toast->mapToScene(QPointF(0, toast->height())).y();
        const qreal footerTop = ui.window->height() - page->property("footerHeight").toReal();
        QVERIFY(page->property("footerHeight").toReal() > 56);
        QVERIFY2(toastBottom <= footerTop, qPrintable(QStringLiteral("%1 > %2").arg(toastBottom).arg(footerTop)));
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
