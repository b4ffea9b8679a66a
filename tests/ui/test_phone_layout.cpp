// Every screen and page at phone widths (360 and 390 pixels), in English and in German: no shown
// text reaches past its parent or past its own box, none overlaps a sibling, and none ends in an
// ellipsis unless it shows a name that may be long (such a text carries `mayElide: true`) and
// still has room for a dozen characters.
#include "screen_harness.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <cmath>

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
    // `first()` must not be called on an empty list, so a profile with no controllers keeps its
    // default `activeControllerId`.
    if (!p.controllers.isEmpty())
        p.activeControllerId = p.controllers.first().id;
    return p;
}

Voucher sampleVoucher(int i) {
    Voucher v;
    v.id = QStringLiteral("v%1").arg(i);
    // The LL suffix keeps the sum in 64 bits, as the base alone exceeds a 32-bit int. The codes
    // stay ten digits wide: i = 1 gives 4818299509 and i = 13 gives 4830882385.
    v.code = QString::number(4817250936LL + i * 1048573LL);
    v.name = i == 0 ? QStringLiteral("Conference guest") : QStringLiteral("Table %1").arg(i);
    // One more day per voucher: 1440 minutes for i = 0, 20160 (14 days) for i = 13, so the
    // duration labels differ in length.
    v.timeLimitMinutes = 60 * 24 * (i + 1);
    v.authorizedGuestLimit = i + 1;
    // Ten minutes apart going back in time, so voucher 0 is the newest.
    v.createdAt = QDateTime::currentDateTime().addSecs(-600 * i);
    return v;
}

/** Connected to the sample café (two sites, one chosen) with vouchers and networks, on `tab`. */
void connectedState(AppState &s, HomeTab tab) {
    s.screen = AppScreen::home;
    s.tab = tab;
    s.host = QStringLiteral("10.0.2.1");
    // Must equal the id of the first profile that `screens()` hands to the harness; some page rows
    // pass the same id as a property.
    s.selectedProfileId = QStringLiteral("p-cafe");
    Site main;
    main.id = QStringLiteral("default");
    main.name = QStringLiteral("Main building");
    Site terrace;
    terrace.id = QStringLiteral("terrace");
    terrace.name = QStringLiteral("Terrace");
    s.sites = {main, terrace};
    s.selectedSite = main;
    // Appends to what the state already holds, so a second call on the same state would double the
    // list. `arrange` relies on at least three entries for the created vouchers.
    for (int i = 0; i < 14; ++i)
        s.allVouchers << sampleVoucher(i);
    WifiNetwork guest;
    guest.id = QStringLiteral("w-guest");
    guest.name = QStringLiteral("Café Aurora Guest");
    guest.password = QStringLiteral("espresso2024");
    guest.guest = true;
    WifiNetwork staff;
    staff.id = QStringLiteral("w-staff");
    staff.name = QStringLiteral("Café Aurora Staff");
    // Only the guest network has a password and the guest flag; the staff one keeps the defaults,
    // so both kinds of row get laid out.
    s.wifiNetworks = {guest, staff};
}

// An item's `opacity` does not include that of its ancestors, so the chain is multiplied up to the
// root: a text at 0.5 inside a page at 0.5 gives 0.25.
double effectiveOpacity(const QQuickItem *item) {
    double o = 1;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        o *= i->opacity();
    return o;
}

QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

/** Shown: visible, not faded out, with a size, and not scrolled out of a clipping ancestor. */
bool shown(const QQuickItem *item) {
    // `isVisible()` already takes hidden ancestors into account, but opacity does not change it,
    // hence the separate threshold.
    if (!item->isVisible() || effectiveOpacity(item) < 0.01 || item->width() <= 0 || item->height() <= 0)
        return false;
    // `window()` must not be null here, which holds for items reached from the window's
    // `contentItem`.
    const QRectF rect = sceneRect(item);
    if (!rect.intersects(QRectF(QPointF(0, 0), item->window()->size())))
        return false;
    // The whole box has to lie inside each clipping ancestor, give or take a pixel. A row half
    // scrolled out of a list therefore counts as not shown and is not measured.
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip() && !sceneRect(p).adjusted(-1, -1, 1, 1).contains(rect))
            return false;
    return true;
}

// Compares class names through the meta-object, as these Qt Quick classes have no public header.
// `QQuickTextInput` derives from neither, so single-line inputs are not measured as texts.
bool isText(const QQuickItem *item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
}

/** Where the text's glyphs lie, in the item's own coordinates (by its alignment). */
QRectF paintedRect(const QQuickItem *item) {
    // Read as dynamic properties for the same reason. A property the item lacks gives an invalid
    // variant, which converts to 0.
    const qreal w = item->property("contentWidth").toReal();
    const qreal h = item->property("contentHeight").toReal();
    // The effective alignment is the one after mirroring for right-to-left layouts, so it tells
    // where the glyphs really are.
    const int align = item->property("effectiveHorizontalAlignment").toInt();
    const qreal left = item->property("leftPadding").toReal();
    const qreal room = item->width() - left - item->property("rightPadding").toReal();
    qreal x = left;
    // `x` goes negative when the text is wider than its room. With a room of 200 and a text of
    // 240, centred text starts at -20 and ends at 220, right-aligned text starts at -40;
    // left-aligned text overflows only on the right.
    if (align & Qt::AlignHCenter)
        x += (room - w) / 2;
    else if (align & Qt::AlignRight)
        x += room - w;
    return QRectF(x, 0, w, std::max(h, item->height()));
}

// Takes the nearest ancestor with an object name as the place, since most texts have no name of
// their own to search for.
QString describe(const QQuickItem *item) {
    QString path;
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (!i->objectName().isEmpty()) {
            path = i->objectName();
            break;
        }
    // The three strings go into one `arg` call, which replaces all markers in a single pass; a
    // text that itself contains "%2" is left intact.
    return QStringLiteral("\"%1\" (%2 in %3)")
        .arg(item->property("text").toString().left(60), item->objectName().isEmpty() ? QStringLiteral("text") : item->objectName(), path);
}

// Breadth first, with the list serving as its own queue. It grows during the loop, so it is walked
// by index and `size()` is read again each time; iterators could be invalidated by the append.
QList<QQuickItem *> subtree(QQuickItem *root) {
    QList<QQuickItem *> all{root};
    for (int i = 0; i < all.size(); ++i)
        all << all[i]->childItems();
    return all;
}

/** A sibling that is a frame or background for what lies on it, not content beside it. */
bool isBackdrop(const QQuickItem *sibling, const QQuickItem *parent) {
    // Input areas paint nothing, so text beneath or above them stays readable whatever their size.
    if (sibling->inherits("QQuickMouseArea") || sibling->inherits("QQuickMultiPointTouchArea"))
        return true;
    // Filling the parent: a background, a tap area, a frame.
    return std::abs(sibling->x()) < 1 && std::abs(sibling->y()) < 1 && sibling->width() >= parent->width() - 1 &&
           sibling->height() >= parent->height() - 1;
}

/** The findings for the texts shown now. */
QStringList findings(QQuickWindow *window) {
    QStringList problems;
    for (QQuickItem *item : subtree(window->contentItem())) {
        if (!isText(item) || item->property("text").toString().trimmed().isEmpty() || !shown(item))
            continue;
        const QRectF painted = paintedRect(item);
        // 0 is the no-wrap mode of both text types.
        const bool wraps = item->property("wrapMode").toInt() != 0;
        // The type check matters: `QQuickTextEdit` has no `elide`, and the missing property would
        // read as 0, which is `Qt::ElideLeft` and not `Qt::ElideNone`.
        const bool elides = item->inherits("QQuickText") && item->property("elide").toInt() != Qt::ElideNone;
        // Past its own box: a word too long for a wrapping or eliding text.
        if ((wraps || elides) && (painted.left() < -1 || painted.right() > item->width() + 1))
            problems << describe(item) + QStringLiteral(": wider than its box (%1 > %2)")
                                             .arg(painted.width())
                                             .arg(item->width());
        // Past the window's edge.
        const QRectF onScene = item->mapRectToScene(painted);
        // Only the left and right edges count, because content may run on below the window and be
        // scrolled to.
        if (onScene.left() < -1 || onScene.right() > window->width() + 1)
            problems << describe(item) + QStringLiteral(": past the window's edge");
        // Past its parent, where the parent is a box of its own.
        QQuickItem *parent = item->parentItem();
        // A parent without width gives no edge to measure against, and its children are not
        // compared with each other either.
        if (parent && parent->width() > 0 && !parent->inherits("QQuickFlickable")) {
            // In the parent's coordinates the glyph area can be compared directly with the
            // siblings' positions and sizes.
            const QRectF inParent = item->mapRectToItem(parent, painted);
            if (inParent.left() < -1 || inParent.right() > parent->width() + 1)
                problems << describe(item) + QStringLiteral(": past its parent (%1..%2 of %3)")
                                                 .arg(inParent.left())
                                                 .arg(inParent.right())
                                                 .arg(parent->width());
            // On a sibling.
            for (QQuickItem *sibling : parent->childItems()) {
                if (sibling == item || !shown(sibling) || isBackdrop(sibling, parent))
                    continue;
                // The sibling counts with its full box, while the text counts with its glyph area
                // sideways, so empty space beside a short text is no overlap.
                const QRectF other(sibling->position(), sibling->size());
                const QRectF overlap = inParent.intersected(other);
                // Both extents must exceed the tolerance. Neighbours that touch, or share a strip
                // of 40 by 1 pixels through rounding, pass.
                if (overlap.width() > 1.5 && overlap.height() > 1.5)
                    problems << describe(item) + QStringLiteral(": overlaps its sibling %1")
                                                     .arg(isText(sibling) ? describe(sibling)
                                                                          : QString::fromLatin1(sibling->metaObject()->className()) +
                                                                                QLatin1Char(' ') + sibling->objectName());
            }
        }
        // Cut with an ellipsis.
        if (item->property("truncated").toBool()) {
            const bool allowed = item->property("mayElide").toBool();
            // A character is taken as about half the pixel size wide, so six times the size holds
            // a dozen: at 16 pixels the name needs 96.
            const qreal pixelSize = item->property("font").value<QFont>().pixelSize();
            if (!allowed)
                problems << describe(item) + QStringLiteral(": cut off");
            else if (item->width() < 6 * pixelSize)
                problems << describe(item) + QStringLiteral(": a name cut to a few characters");
        }
    }
    // Repeated rows with the same text and the same measures would otherwise fill the message with
    // identical lines.
    problems.removeDuplicates();
    return problems;
}

} // namespace

// Each data row runs with a harness of its own. A new screen needs its name in `screens_data()`
// and a branch in `arrange()`; a name without a branch, such as "introduction" or "landing",
// measures what the start itself shows.
class TestPhoneLayout : public QObject {
    Q_OBJECT

    /** Opens a page of the module by its file name above the current screen. */
    static QQuickItem *openPage(UiHarness &ui, const QString &name, const QVariantMap &properties) {
        QQuickItem *host = ui.find(QStringLiteral("dialog-host"));
        if (!host)
            return nullptr;
        QQmlComponent *component = nullptr;
        // `invokeMethod` finds the QML function by name and argument types, so these must match
        // its declared signature. If the call fails, the pointer stays null.
        QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, component), Q_ARG(QString, name));
        QQuickItem *page = nullptr;
        QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(QQmlComponent *, component),
                                  Q_ARG(QVariant, properties), Q_ARG(QVariant, QVariant()));
        return page;
    }

    /** Arranges `screen` (the names of the screenshot tool where it has one). */
    static void arrange(UiHarness &ui, const QString &screen) {
        auto home = [&](HomeTab tab, bool settings = false) {
            ui.publish([&](AppState &s) {
                connectedState(s, tab);
                s.settingsOpen = settings;
            });
        };
        if (screen == QLatin1String("setup")) {
            ui.controller->startProfileSetup();
        } else if (screen == QLatin1String("add-controller")) {
            ui.publish([](AppState &s) { s.selectedProfileId = QStringLiteral("p-cafe"); });
            ui.controller->showAddController();
        } else if (screen == QLatin1String("create")) {
            home(HomeTab::create);
        } else if (screen == QLatin1String("create-result")) {
            home(HomeTab::create);
            // The vouchers are published in a second step, so the result arrives as a change to a
            // tab already on screen. The indices rely on the list filled by `home`.
            QTest::qWait(100);
            ui.publish([](AppState &s) { s.created = {s.allVouchers[0], s.allVouchers[1], s.allVouchers[2]}; });
        } else if (screen == QLatin1String("vouchers")) {
            home(HomeTab::vouchers);
        } else if (screen == QLatin1String("vouchers-select")) {
            home(HomeTab::vouchers);
            // Gives the tab time to be built before it is looked up by name.
            QTest::qWait(200);
            if (QQuickItem *select = ui.find(QStringLiteral("select-mode")))
                QMetaObject::invokeMethod(select, "clicked");
        } else if (screen == QLatin1String("voucher-sheet")) {
            home(HomeTab::vouchers);
            QTest::qWait(200);
            QMetaObject::invokeMethod(ui.find(QStringLiteral("vouchers-tab")), "openRow", Q_ARG(int, 0));
        } else if (screen == QLatin1String("revoke-confirm")) {
            home(HomeTab::vouchers);
            QTest::qWait(200);
            QMetaObject::invokeMethod(ui.find(QStringLiteral("vouchers-tab")), "confirmRevokeAll");
        } else if (screen == QLatin1String("wifi")) {
            home(HomeTab::wifi);
        } else if (screen == QLatin1String("profiles")) {
            home(HomeTab::controllers);
        } else if (screen == QLatin1String("settings")) {
            home(HomeTab::create, true);
        } else if (screen == QLatin1String("switcher")) {
            home(HomeTab::create);
            QMetaObject::invokeMethod(ui.find(QStringLiteral("dialog-host")), "open",
                                      Q_ARG(QQmlComponent *, ui.pageComponent(QStringLiteral("ConsoleSwitcherSheet"))),
                                      Q_ARG(QVariant, QVariantMap()), Q_ARG(QVariant, QVariant()));
        } else if (screen.startsWith(QLatin1String("page:"))) {
            // A page above the connected home: "page:Name" or "page:Name:property=value".
            home(HomeTab::create);
            // "page:RenameProfileDialog:profileId=p-cafe:name=Demo café" splits into the marker,
            // the page name and two pairs. A value can thus hold no colon, but it may hold an
            // equals sign, as only the first one separates.
            const QStringList parts = screen.split(QLatin1Char(':'));
            QVariantMap properties;
            for (const QString &pair : parts.mid(2)) {
                const qsizetype eq = pair.indexOf(QLatin1Char('='));
                properties.insert(pair.left(eq), pair.mid(eq + 1));
            }
            // The wizard needs real voucher objects, which the string notation cannot carry. They
            // come from the state that `home` has just published, so that call must stay first.
            if (parts[1] == QLatin1String("PrintWizard")) {
                QVariantList vouchers;
                for (const Voucher &v : ui.controller->state().allVouchers.mid(0, 4))
                    vouchers << QVariant::fromValue(v);
                properties.insert(QStringLiteral("vouchers"), vouchers);
            }
            openPage(ui, parts[1], properties);
        }
    }

  private Q_SLOTS:
    // Redirects the standard locations to test directories before the first harness exists, so the
    // run does not touch the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void screens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        // 24 screens in two widths and two languages make 96 rows, tagged like "create-360-en".
        // The names are decoded as UTF-8 because one holds an accented letter.
        const char *const screens[] = {"introduction", "landing", "setup", "add-controller", "create", "create-result",
                                       "vouchers", "vouchers-select", "voucher-sheet", "revoke-confirm", "wifi",
                                       "profiles", "settings", "switcher", "page:ErrorAlert:message=The controller did not answer in time.",
                                       "page:CertificateWarning:hostName=192.168.1.1", "page:PrintWizard",
                                       "page:VoucherPresetsSheet", "page:ValidityPresetsSheet",
                                       "page:RenameProfileDialog:profileId=p-cafe:name=Demo café",
                                       "page:PasteProfileDialog", "page:ProfileShareSheet:profileId=p-cafe",
                                       "page:AddWifiNetworkDialog", "page:LicencePage"};
        for (const char *language : {"en", "de"})
            for (int width : {360, 390})
                for (const char *screen : screens)
                    QTest::addRow("%s-%d-%s", screen, width, language)
                        << QString::fromUtf8(screen) << width << QString::fromLatin1(language);
    }
    void screens() {
        QFETCH(QString, screen);
        QFETCH(int, width);
        QFETCH(QString, language);
        UiHarness ui;
        // Settings and profiles are filled in before `start`, so the application finds them when
        // it comes up.
        ui.settings->onboardingSeen = screen != QLatin1String("introduction");
        ui.settings->language = language;
        ui.profiles->profiles = {sampleProfile(QStringLiteral("p-cafe"), QStringLiteral("Demo café"), 2),
                                 sampleProfile(QStringLiteral("p-office"), QStringLiteral("Harbour Office"), 0)};
        ui.start(QSize(width, width == 360 ? 760 : 844));
        QVERIFY(ui.waitForHome());
        // Measuring before the language has switched would check the wrong texts, so this polls
        // until it has.
        QTRY_COMPARE(ui.root->language(), language);
        if (screen != QLatin1String("introduction"))
            QTRY_VERIFY(ui.controller->state().profiles.size() == 2);
        arrange(ui, screen);
        // Lets transitions finish: `shown` skips texts that are still faded out, and a page caught
        // sliding in could be reported as past the edge.
        QTest::qWait(350);
        // Taken before the check, so a failing row has its picture too. Colons are not allowed in
        // file names on every platform, and `replace` changes the string in place, hence the copy.
        ui.grab(QStringLiteral("layout-%1-%2-%3").arg(QString(screen).replace(QLatin1Char(':'), QLatin1Char('_')).left(40)).arg(width).arg(language));
        const QStringList problems = findings(ui.window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPhoneLayout)
#include "test_phone_layout.moc"
