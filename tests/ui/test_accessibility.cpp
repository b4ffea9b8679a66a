// Every screen and dialog through Qt's accessibility interface, as a screen reader meets them: each
// shown, enabled control has a role and a name, takes focus with Tab, and its press (or toggle)
// action acts; what is not shown is not reported as showing.
#include "screen_harness.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSet>
#include <QSignalSpy>

namespace {

Profile sampleProfile(const QString &id, const QString &name, int controllers) {
    Profile p;
    p.id = id;
    p.name = name;
    for (int i = 0; i < controllers; ++i) {
        SavedController c;
        c.host = QStringLiteral("10.0.%1.%2").arg(id.size()).arg(i + 1);
        c.id = QStringLiteral("https://") + c.host;
        c.name = i == 0 ? QStringLiteral("Front desk") : QStringLiteral("Garden terrace");
        p.controllers << c;
    }
    // A profile asked for with zero controllers keeps no active id; calling first() on the empty
    // list would be undefined.
    if (!p.controllers.isEmpty())
        p.activeControllerId = p.controllers.first().id;
    return p;
}

// Newest first: each voucher is ten minutes older than the one before it and lasts an hour longer,
// from 60 to 240 minutes.
QList<Voucher> sampleVouchers() {
    QList<Voucher> list;
    for (int i = 0; i < 4; ++i) {
        Voucher v;
        v.id = QStringLiteral("v%1").arg(i);
        // The LL suffix keeps the sum in 64 bits, as the ten-digit start value does not fit in 32.
        // For i = 1 the code is 4818299509.
        v.code = QString::number(4817250936LL + i * 1048573LL);
        v.name = i == 0 ? QStringLiteral("Day pass") : QStringLiteral("Table %1").arg(i);
        v.timeLimitMinutes = 60 * (i + 1);
        v.authorizedGuestLimit = 1;
        v.createdAt = QDateTime::currentDateTime().addSecs(-600 * i);
        list << v;
    }
    return list;
}

// One network with a password and the guest mark, one with neither, so that a walk over the Wi-Fi
// tab meets both kinds of row.
QList<WifiNetwork> sampleNetworks() {
    WifiNetwork guest;
    guest.id = QStringLiteral("w-guest");
    guest.name = QStringLiteral("Café Guest");
    guest.password = QStringLiteral("espresso2024");
    guest.guest = true;
    WifiNetwork staff;
    staff.id = QStringLiteral("w-staff");
    staff.name = QStringLiteral("Café Staff");
    return {guest, staff};
}

/** Connected to the sample café with vouchers and networks, on the given tab. */
void connectedState(AppState &s, HomeTab tab) {
    // Writes the state straight in, without a connection. The selected profile is not set here, so
    // callers set selectedProfileId themselves in the same publish.
    s.screen = AppScreen::home;
    s.tab = tab;
    s.host = QStringLiteral("10.0.2.1");
    Site site;
    site.id = QStringLiteral("default");
    site.name = QStringLiteral("Default");
    s.sites = {site};
    s.selectedSite = site;
    s.allVouchers = sampleVouchers();
    // Must follow the line that fills allVouchers, since first() needs a list that is not empty.
    s.created = {s.allVouchers.first()};
    s.wifiNetworks = sampleNetworks();
}

// Qt Quick multiplies opacity down the parent chain, while opacity() gives only the item's own
// value. An item at 0.5 inside a parent at 0.5 counts as 0.25, and one at 1 inside a fully faded
// page counts as 0.
double effectiveOpacity(QQuickItem *item) {
    double o = 1;
    for (QQuickItem *i = item; i; i = i->parentItem())
        o *= i->opacity();
    return o;
}

/** Shown to a user: visible, not faded out, with a size, inside the window. */
bool shown(QQuickItem *item) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.01 || item->width() <= 0 || item->height() <= 0)
        return false;
    // In window coordinates, so an item scrolled or slid wholly outside the window does not count,
    // while one that is partly inside does. The window is tested for null before its size is read.
    const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return item->window() && onScreen.intersects(QRectF(QPointF(0, 0), item->window()->size()));
}

// Compares by class name through the meta-object, so the private Qt Quick classes need no private
// headers, and QML types built on them match as well.
bool inherits(QQuickItem *item, const char *className) { return item->inherits(className); }

/** A control a user operates (rather than reads). */
bool interactive(QQuickItem *item, QAccessibleInterface *iface) {
    // A button-shaped label (a "Guest" badge) tells the tree it is text.
    if (iface && (iface->role() == QAccessible::StaticText || iface->role() == QAccessible::Indicator))
        return false;
    // Comes before the null check on the interface on purpose: a Qt Quick control without an
    // interface still counts as interactive, and walk() can then report that it is not in the
    // accessibility tree.
    if (inherits(item, "QQuickAbstractButton") || inherits(item, "QQuickTextInput") ||
        inherits(item, "QQuickComboBox") || inherits(item, "QQuickSlider") || inherits(item, "QQuickSpinBox"))
        return true;
    if (!iface)
        return false;
    // Catches items that are no Qt Quick control by class but declare the role of one, such as a
    // plain item that acts as a button.
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
        return true;
    default:
        return false;
    }
}

/** Text inputs, sliders and drop-downs have actions of their own kind; buttons must press. */
bool pressable(QQuickItem *item, QAccessibleInterface *iface) {
    if (inherits(item, "QQuickTextInput") || inherits(item, "QQuickSlider") || inherits(item, "QQuickComboBox") ||
        inherits(item, "QQuickSpinBox"))
        return false;
    // An item whose role says editable text is spared the press check even if its class is none of
    // those above.
    return !iface || iface->role() != QAccessible::EditableText;
}

// Names an item for a failure message by its objectName, or else its text, with the nearest named
// ancestor as its place, for example: QQuickText "Save" in home-shell.
QString describe(QQuickItem *item) {
    QString name = item->objectName();
    if (name.isEmpty())
        name = item->property("text").toString();
    QString path;
    for (QQuickItem *i = item->parentItem(); i && path.size() < 80; i = i->parentItem())
        if (!i->objectName().isEmpty()) {
            path = i->objectName();
            break;
        }
    return QStringLiteral("%1 \"%2\" in %3").arg(QString::fromLatin1(item->metaObject()->className()), name, path);
}

// Breadth first, with the root included and parents ahead of their children. It follows
// childItems(), the visual tree, so delegates made by repeaters and lists are found too. Hidden
// items are in the result; callers filter them.
QList<QQuickItem *> subtree(QQuickItem *root) {
    QList<QQuickItem *> all;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        all << item;
        pending << item->childItems();
    }
    return all;
}

/** The items Tab visits, once round the window. */
QSet<QQuickItem *> tabChain(QQuickWindow *window) {
    QSet<QQuickItem *> seen;
    // Starting from the content item gives each round the same starting point, wherever the focus
    // was before. The focus is left elsewhere afterwards.
    window->contentItem()->forceActiveFocus();
    QQuickItem *first = nullptr;
    // Sends real Tab keys until the focus is back at the first stop or is lost. The limit of 400
    // ends the loop when the focus gets caught in a circle that does not include the first stop.
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focus = window->activeFocusItem();
        if (!focus || focus == first)
            break;
        if (!first)
            first = focus;
        seen.insert(focus);
    }
    if (qEnvironmentVariableIsSet("A11Y_DEBUG"))
        for (QQuickItem *i : seen)
            qDebug() << "chain" << i << i->objectName();
    return seen;
}

/** Reached by Tab itself, or as a row of a list that Tab reaches and Up/Down move through. */
bool reachable(QQuickItem *item, const QSet<QQuickItem *> &chain) {
    // An exact hit settles it; two looser rules follow. A list row passes if Tab reached the view
    // or anything inside it. For other items the nearest ancestor control in the chain decides,
    // and only a text input passes there: a button nested in such a control needs a Tab stop of
    // its own.
    if (chain.contains(item))
        return true;
    // A list takes the focus as a whole (its current row holds it); Up and Down move the row.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (inherits(p, "QQuickItemView"))
            for (QQuickItem *reached : chain)
                for (QQuickItem *q = reached; q; q = q->parentItem())
                    if (q == p)
                        return true;
    // The inner input of a composite control (a spin box's text) goes with the control.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (inherits(p, "QQuickControl") && chain.contains(p))
            return inherits(item, "QQuickTextInput");
    return false;
}

/** The signal by which a control reports that it acted. */
QMetaMethod actSignal(QObject *o) {
    // The first match in this order wins, so a checkable button is watched through clicked()
    // rather than toggled(). Only signals without parameters match; a clicked signal that carries
    // an event does not.
    for (const char *sig : {"clicked()", "tapped()", "toggled()", "activated()"}) {
        const int index = o->metaObject()->indexOfSignal(sig);
        if (index >= 0)
            return o->metaObject()->method(index);
    }
    // An empty QMetaMethod is not valid, which walk() turns into a finding of its own.
    return {};
}

/** Swallows URLs that a pressed link would open in a browser or mail program. */
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by its name, so it has to stay a slot that takes a single QUrl.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// The tests share walk(): screens() judges whole windows without pressing, and components() lays
// single QML files over a window and presses their controls too. selectReportsItsList() looks at
// one drop-down on its own.
class TestAccessibility : public QObject {
    Q_OBJECT

    UrlSink urls;

    /**
     * The findings for everything under `root` as it is shown now; then, when `press` is set,
     * presses each of those controls once (closing what it opened) and checks that it acted.
     */
    QStringList walk(UiHarness &ui, QQuickItem *root, bool press) {
        QStringList problems;
        // Taken once, before the items are judged, because it moves the focus. It holds plain
        // pointers and is used only in the first pass, where nothing is pressed.
        const QSet<QQuickItem *> chain = tabChain(ui.window);
        // Guarded pointers, because a press in the second pass can delete items that are still
        // waiting in this list.
        QList<QPointer<QQuickItem>> controls;
        for (QQuickItem *item : subtree(root)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            if (!shown(item)) {
                // Only fading is judged here: an item that is visible to Qt but has an opacity
                // near zero would still be read aloud unless its interface says invisible. Items
                // outside the window or without a size are passed over silently.
                if (iface && !iface->state().invisible && item->isVisible() && effectiveOpacity(item) < 0.01)
                    problems << describe(item) + QStringLiteral(": hidden but reported as showing");
                continue;
            }
            if (!interactive(item, iface) || !item->isEnabled())
                continue;
            // The checks below all use the interface, so an item without one gets this single
            // finding.
            if (!iface) {
                problems << describe(item) + QStringLiteral(": not in the accessibility tree");
                continue;
            }
            // Only items that interactive() accepted by their class can get here with such a role,
            // as its list of roles contains neither.
            if (iface->role() == QAccessible::NoRole || iface->role() == QAccessible::Client)
                problems << describe(item) + QStringLiteral(": no role");
            // Qt names no password field (so its text cannot leak); its label is the description.
            const QString name = iface->state().passwordEdit ? iface->text(QAccessible::Description)
                                                             : iface->text(QAccessible::Name);
            // Trimmed, so a name made only of spaces counts as missing.
            if (name.trimmed().isEmpty())
                problems << describe(item) + QStringLiteral(": no name");
            if (iface->state().invisible)
                problems << describe(item) + QStringLiteral(": shown but reported invisible");
            if (!reachable(item, chain))
                problems << describe(item) + QStringLiteral(": Tab does not reach it");
            // Text inputs, sliders and the like have had their role, name and focus checked by
            // now; only the press is left out for them.
            if (!pressable(item, iface))
                continue;
            QAccessibleActionInterface *actions = iface->actionInterface();
            const QStringList names = actions ? actions->actionNames() : QStringList();
            // Either action will do, because checkable controls may offer toggle instead of press.
            if (!names.contains(QAccessibleActionInterface::pressAction()) &&
                !names.contains(QAccessibleActionInterface::toggleAction())) {
                problems << describe(item) + QStringLiteral(": no press action");
                continue;
            }
            controls << item;
        }
        // The findings above describe the screen before any press. Pressing within the first loop
        // would change the tree while it is being judged.
        if (!press)
            return problems;
        for (const QPointer<QQuickItem> &guard : std::as_const(controls)) {
            QQuickItem *item = guard.data();
            // An earlier press may have replaced or hidden it.
            if (!item || !shown(item) || !item->isEnabled())
                continue;
            // Asked for again rather than kept from the first pass, since presses in between may
            // have changed what stands behind the item.
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
            if (!actions)
                continue;
            const QMetaMethod signal = actSignal(item);
            if (!signal.isValid()) {
                problems << describe(item) + QStringLiteral(": its press cannot be observed");
                continue;
            }
            // The label and the spy must both exist before the press: the press may destroy the
            // item, after which it can no longer be described.
            const QString label = describe(item);
            QSignalSpy acted(item, signal);
            actions->doAction(actions->actionNames().contains(QAccessibleActionInterface::pressAction())
                                  ? QAccessibleActionInterface::pressAction()
                                  : QAccessibleActionInterface::toggleAction());
            // There is no waiting here, so a control passes only if its signal is emitted before
            // doAction() returns.
            if (acted.count() == 0)
                problems << label + QStringLiteral(": the press action does nothing");
            // Without this, a dialog opened by one press would cover the controls that come next.
            closePages(ui);
        }
        return problems;
    }

    // Runs pending events first, so that a page the press has asked for can open before it is
    // closed. Without a dialog host nothing is waited for.
    void closePages(UiHarness &ui) {
        QCoreApplication::processEvents();
        if (QQuickItem *host = ui.find(QStringLiteral("dialog-host")))
            QTest::qWaitFor([&] {
                // Called again on every poll until the depth is zero, so a page that opens during
                // the wait is closed as well. After two seconds it gives up without failing the
                // test.
                QMetaObject::invokeMethod(host, "closeAll");
                return host->property("depth").toInt() == 0;
            }, 2000);
    }

private Q_SLOTS:
    void initTestCase() {
        // Sends the standard paths to test folders, so the runs leave the user's own settings
        // alone.
        QStandardPaths::setTestModeEnabled(true);
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
        // The accessibility tree is built only while an assistive technology listens.
        QAccessible::setActive(true);
    }
    void cleanupTestCase() {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    /** The screens of the running application, arranged with sample data, in both layouts. */
    void screens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        // Ten screens at two widths make twenty rows, named like "landing-420".
        for (int width : {1180, 420})
            for (const char *screen : {"introduction", "landing-empty", "landing", "wizard-name", "wizard-connect",
                                       "create", "vouchers", "wifi", "profiles", "settings"})
                QTest::addRow("%s-%d", screen, width) << QString::fromLatin1(screen) << width;
    }
    void screens() {
        QFETCH(QString, screen);
        QFETCH(int, width);
        UiHarness ui;
        // The stores are filled before start(), so that the application finds this data when it
        // comes up. "landing-empty" leaves the profile store as it is, and the second profile has
        // no controllers, so the landing shows both kinds.
        ui.settings->onboardingSeen = screen != QLatin1String("introduction");
        if (screen != QLatin1String("landing-empty"))
            ui.profiles->profiles = {sampleProfile(QStringLiteral("p-cafe"), QStringLiteral("Café Aurora"), 2),
                                     sampleProfile(QStringLiteral("p-office"), QStringLiteral("Harbour Office"), 0)};
        ui.start(QSize(width, 820));
        QVERIFY(ui.waitForHome());
        if (screen == QLatin1String("introduction"))
            QVERIFY(ui.waitFor(QStringLiteral("onboarding-screen")));
        else
            QTRY_VERIFY(ui.controller->state().profiles.size() == ui.profiles->profiles.size());
        // "wizard-name" stops at the first step. "wizard-connect" types a profile name and moves
        // on to the connection step.
        if (screen.startsWith(QLatin1String("wizard"))) {
            ui.controller->startProfileSetup();
            QVERIFY(ui.waitFor(QStringLiteral("add-controller-screen")));
            if (screen == QLatin1String("wizard-connect")) {
                ui.type(QStringLiteral("setup-profile-name"), QStringLiteral("Bistro"));
                ui.tapAlone(QStringLiteral("setup-next"));
                QVERIFY(ui.waitFor(QStringLiteral("connect-button")));
                // Puts a found controller into the state directly, so its row appears without a
                // network scan.
                ui.publish([](AppState &s) {
                    Discovered d;
                    d.address = QStringLiteral("127.0.0.1:8443");
                    d.name = QStringLiteral("udm-pro");
                    s.discovered = {d};
                });
            }
        } else if (screen != QLatin1String("introduction") && !screen.startsWith(QLatin1String("landing"))) {
            // "create" and "settings" both end up on the create tab; for the latter the settings
            // are then opened as well.
            const HomeTab tab = screen == QLatin1String("vouchers") ? HomeTab::vouchers
                                : screen == QLatin1String("wifi")   ? HomeTab::wifi
                                : screen == QLatin1String("profiles") ? HomeTab::controllers
                                                                      : HomeTab::create;
            ui.publish([&](AppState &s) {
                s.selectedProfileId = QStringLiteral("p-cafe");
                connectedState(s, tab);
                s.settingsOpen = screen == QLatin1String("settings");
            });
            QVERIFY(ui.waitFor(QStringLiteral("home-shell")) || ui.waitFor(QStringLiteral("desktop-shell")));
        }
        // Gives transitions time to end, because the walk judges opacity and position at a single
        // moment.
        QTest::qWait(300);
        const QStringList problems = walk(ui, ui.window->contentItem(), false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    /**
     * A drop-down tells whether its list is open: expandable and collapsed while closed, expanded
     * while open; its press action opens the list. (The state changes sent on the way are heard
     * in the walk over the accessibility bus.)
     */
    void selectReportsItsList() {
        UiHarness ui;
        ui.profiles->profiles = {sampleProfile(QStringLiteral("p-cafe"), QStringLiteral("Café Aurora"), 2)};
        ui.start();
        QVERIFY(ui.waitForHome());
        QTRY_VERIFY(ui.controller->state().profiles.size() == 1);
        ui.publish([](AppState &s) {
            s.selectedProfileId = QStringLiteral("p-cafe");
            connectedState(s, HomeTab::create);
            s.settingsOpen = true;
        });
        QQuickItem *select = nullptr;
        // Searches the tree afresh on each try, as the settings may not be built yet when the
        // state is published. The label picks out the language drop-down among the others.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : subtree(ui.window->contentItem()))
                if (item->inherits("QQuickComboBox") && shown(item) &&
                    item->property("label").toString() == QLatin1String("Language"))
                    select = item;
            return select != nullptr;
        }());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(select);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        // Only the start is compared, so the test does not depend on which language is current.
        QVERIFY2(iface->text(QAccessible::Name).startsWith(QLatin1String("Language: ")),
                 qPrintable(iface->text(QAccessible::Name)));
        // Each state() call returns a new snapshot, so the same interface can be asked again after
        // the list opens and closes.
        QVERIFY(iface->state().expandable);
        QVERIFY(iface->state().collapsed);
        QVERIFY(!iface->state().expanded);

        auto *actions = iface->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QObject *popup = select->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("visible").toBool());
        QVERIFY(iface->state().expanded);
        QVERIFY(!iface->state().collapsed);
        // Closed through the popup itself. It may stay visible while it animates out, hence the
        // polling before the collapsed state is checked.
        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(iface->state().collapsed);
    }

    /** Every component the self-test instantiates, each on its own above the sample screens. */
    void components_data() {
        QTest::addColumn<QString>("file");
        // Lists the QML files built into the program, so a new component is tested without being
        // added here.
        QDirIterator it(QStringLiteral(":/qt/qml/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        // Gives the rows a fixed order, whatever order the iterator returns.
        files.sort();
        for (const QString &file : files) {
            const QString name = QFileInfo(file).completeBaseName();
            if (name == QLatin1String("Main") || name == QLatin1String("Theme") || name == QLatin1String("Dialogs") ||
                name == QLatin1String("Navigation") || name == QLatin1String("AppContent"))
                continue;
            // Elements that show only what their screen hands them (a button's text, a row's
            // record): on their own they have nothing to name; they are walked inside the screens.
            static const QStringList elements{
                QStringLiteral("AppButton"), QStringLiteral("AppSelect"), QStringLiteral("AppSwitch"),
                QStringLiteral("AppTextField"), QStringLiteral("Chip"), QStringLiteral("IconButton"),
                QStringLiteral("Pressable"), QStringLiteral("CreateCountSlider"), QStringLiteral("CreateLimitField"),
                QStringLiteral("PrintCheckBox"), QStringLiteral("PrintFormatCard"), QStringLiteral("PrintSection"),
                QStringLiteral("PrintSlider"), QStringLiteral("ProfileTile"), QStringLiteral("ControllerTile"),
                QStringLiteral("DeviceRow"), QStringLiteral("SettingsRow"), QStringLiteral("SideEntry"), QStringLiteral("SideTab"),
                QStringLiteral("VoucherRow"), QStringLiteral("FingerprintRow"), QStringLiteral("WifiNetworkRow"),
                QStringLiteral("Toast")};
            if (elements.contains(name))
                continue;
            QTest::addRow("%s", qPrintable(name)) << file;
        }
    }
    void components() {
        QFETCH(QString, file);
        UiHarness ui;
        ui.profiles->profiles = {sampleProfile(QStringLiteral("p-cafe"), QStringLiteral("Café Aurora"), 2),
                                 sampleProfile(QStringLiteral("p-office"), QStringLiteral("Harbour Office"), 0)};
        ui.start();
        QVERIFY(ui.waitForHome());
        QTRY_VERIFY(ui.controller->state().profiles.size() == 2);
        ui.publish([](AppState &s) {
            s.selectedProfileId = QStringLiteral("p-cafe");
            connectedState(s, HomeTab::create);
        });
        // The iterator's paths start with ":/", so putting "qrc" in front makes a valid URL such
        // as qrc:/qt/qml/Quorvel/Name.qml.
        QQmlComponent component(ui.engine.get(), QUrl(QStringLiteral("qrc") + file));
        QVERIFY2(!component.isError(), qPrintable(component.errorString()));
        // Declared after the harness, so the object is destroyed before the engine that made it.
        // No initial properties are passed: a component with an unset required property yields
        // null and fails on the next line.
        std::unique_ptr<QObject> object(component.createWithInitialProperties({}, ui.engine->rootContext()));
        QVERIFY2(object, qPrintable(component.errorString()));
        // Popups and plain QML objects are not items and cannot be laid into the window, so they
        // are skipped rather than passed.
        auto *item = qobject_cast<QQuickItem *>(object.get());
        if (!item)
            QSKIP("not an item");
        // Parent and size are both needed: without a window or with an empty area, shown() would
        // reject the item and the walk would find nothing to check. The high z puts it above the
        // sample screen.
        item->setParentItem(ui.window->contentItem());
        item->setZ(1000);
        item->setSize(ui.window->size());
        QTest::qWait(200);
        const QStringList problems = walk(ui, item, true);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
