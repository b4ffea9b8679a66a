/*
 * Drives the app's shell through a UiHarness: a test seeds stored profiles or settings, starts a
 * window of a chosen size, then acts on it by taps, key presses, shell calls or by publishing a
 * changed AppState. Results are read back from the items found by string key and from the
 * controller's state. Because the interface follows the state through the event loop, positive
 * checks mostly retry until they hold, while checks that nothing happens wait a fixed time first.
 * The sharing tests add a real DesktopShareSheet that writes into a temporary directory, and one
 * test uses its model with no window at all.
 */
#include "screen_harness.h"

#include "ui/dialogs/share_page_model.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/file_export.h"

namespace {

Profile cafeProfile() {
    Profile p;
    p.id = QStringLiteral("p1");
    p.name = QStringLiteral("  café ");
    SavedController c;
    c.id = QStringLiteral("https://10.0.0.1");
    c.name = QStringLiteral("Front desk");
    c.host = QStringLiteral("10.0.0.1");
    p.controllers = {c};
    p.activeControllerId = c.id;
    return p;
}

AppError failure(const QString &text) {
    AppError e;
    e.message = text;
    return e;
}

/** The tooltip a control shows now (its AppToolTip's popup, while open), or null. */
QObject *shownTip(QQuickItem *control) {
    for (QQuickItem *child : control->childItems()) {
        // The tooltip is looked for inside a loader among the control's direct children. A loader
        // that has not loaded anything has a null item, which is why the result is tested before
        // use.
        if (!child->inherits("QQuickLoader"))
            continue;
        QObject *tip = child->property("item").value<QObject *>();
        // A loaded tooltip can still be hidden, so existing is not enough: it has to be visible to
        // count as shown.
        if (tip && tip->inherits("QQuickToolTip") && tip->property("visible").toBool())
            return tip;
    }
    return nullptr;
}

/**
 * The accessible role of a shown tooltip. Like Qt's own tooltip it has no name of its own: its text
 * is its control's name.
 */
QAccessible::Role accessibleRoleOfTip(QObject *tip) {
    // The popup's own item holds its content; it is the one in the accessibility tree.
    auto *content = tip->property("contentItem").value<QQuickItem *>();
    // A tooltip without a content item gives NoRole, as does one with no accessible interface, so
    // the caller's comparison fails instead of crashing.
    QAccessibleInterface *iface = content ? QAccessible::queryAccessibleInterface(content->parentItem()) : nullptr;
    return iface ? iface->role() : QAccessible::NoRole;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, all in one process. The tests
// build their own harness or sheet and so share no app state, but libraries loaded by one test
// stay loaded for the later ones, which the tooltip test relies on.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Test mode points
    // QStandardPaths at separate locations, keeping the tests away from the user's own settings
    // and data.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void refusedWritesShowOneToastEach() {
        UiHarness ui;
        ui.profiles->profiles = {cafeProfile()};
        ui.start();
        QVERIFY(ui.waitForHome());
        QTRY_COMPARE(ui.controller->state().profiles.size(), 1);
        // Writes are refused only after the profile has arrived in the state, so the toasts
        // counted below come from the renames and publishes and not from starting up.
        ui.profiles->refuseWrites = true;

        QCoro::waitFor(ui.controller->renameProfile(QStringLiteral("p1"), QStringLiteral("Bistro")));
        QTRY_COMPARE(ui.visibleAll(QStringLiteral("save-failed-toast")).size(), 1);
        // The flag is already down again while its toast is still showing. It acts as a pulse,
        // which lets the next refusal raise it anew and get a toast of its own.
        QVERIFY(!ui.controller->state().saveFailed);
        QCoro::waitFor(ui.controller->renameProfile(QStringLiteral("p1"), QStringLiteral("Bistro 2")));
        QTRY_COMPARE(ui.visibleAll(QStringLiteral("save-failed-toast")).size(), 2);
        // A refused write does not roll back the rename: the state holds the new name although the
        // store did not take it.
        QCOMPARE(ui.controller->state().profiles.first().name, QStringLiteral("Bistro 2"));

        // Two refusals within the same turn of the event loop are two toasts as well.
        ui.publish([](AppState &s) { s.saveFailed = true; });
        // Nothing runs the event loop between these two publishes. With the two toasts still
        // showing from the renames, the total goes from 2 to 4; merging the two refusals into one
        // would stop at 3.
        ui.publish([](AppState &s) { s.saveFailed = true; });
        QTRY_COMPARE(ui.visibleAll(QStringLiteral("save-failed-toast")).size(), 4);
    }

    void errorAlertOnlyOutsideSetup() {
        UiHarness ui;
        ui.start();
        QVERIFY(ui.waitForHome());

        // Inside a setup the wizard shows the error itself.
        ui.publish([](AppState &s) {
            s.screen = AppScreen::addController;
            s.setup = ConnectionSetup{Profile{}, true, AppScreen::connect, ConnectionSetup::nextIdentity()};
            s.error = failure(QStringLiteral("inside"));
        });
        // An absence cannot be retried for, so the alert gets 200 ms in which it could wrongly
        // appear.
        QTest::qWait(200);
        QVERIFY(!ui.shows(QStringLiteral("error-alert")));
        // The error is still in the state, left there for the wizard. Outside a setup the shell
        // clears it, as checked further down.
        QVERIFY(ui.controller->state().error.has_value());

        // Outside it: one alert with the published text, and the error is cleared.
        ui.publish([](AppState &s) {
            // The setup and its error go in the same publish. Were the error left behind, "inside"
            // would become an error outside a setup and could raise an alert of its own.
            s.setup.reset();
            s.screen = AppScreen::connect;
            s.error.reset();
        });
        ui.publish([](AppState &s) { s.error = failure(QStringLiteral("The controller said no")); });
        ui.publish([](AppState &s) { s.error.reset(); }); // cleared again before the frame ends
        QVERIFY(ui.waitFor(QStringLiteral("error-alert")));
        QCOMPARE(ui.visibleAll(QStringLiteral("error-alert")).size(), 1);
        // The state's error is gone by now, so the alert must have kept the text from the moment
        // it was published.
        QCOMPARE(ui.visibleAll(QStringLiteral("error-alert")).first()->property("message").toString(),
                 QStringLiteral("The controller said no"));
        QVERIFY(!ui.controller->state().error.has_value());

        ui.tap(QStringLiteral("error-alert-ok"));
        // The check is on find, not shows: the alert has to be removed, not merely hidden.
        QTRY_VERIFY(!ui.find(QStringLiteral("error-alert")));
    }

    // A null fingerprint stands for a certificate with nothing stored to compare against. The
    // dialog puts "(none)" in its place, so the user does not face a blank line next to the
    // presented "ab12".
    void certificateWarningShowsNoneForMissingFingerprint() {
        UiHarness ui;
        ui.start();
        QVERIFY(ui.waitForHome());
        ui.publish([](AppState &s) {
            s.certificateWarning = CertificateWarning{QStringLiteral("192.168.1.1"), QString(), QStringLiteral("ab12")};
        });
        QVERIFY(ui.waitFor(QStringLiteral("cert-warning")));
        QCOMPARE(ui.text(QStringLiteral("cert-warning-trusted")), QStringLiteral("(none)"));
        QCOMPARE(ui.text(QStringLiteral("cert-warning-presented")), QStringLiteral("ab12"));
        // "Trust anyway" is on top of "Cancel".
        QVERIFY(ui.find(QStringLiteral("cert-warning-trust"))->mapToScene({0, 0}).y() <
                ui.find(QStringLiteral("cert-warning-cancel"))->mapToScene({0, 0}).y());
        ui.tap(QStringLiteral("editor-close"));
        QTRY_VERIFY(!ui.find(QStringLiteral("cert-warning")));
    }

    // Qt Test pairs this with the function of the same name without "_data" and runs that once per
    // row. The rows sit on both sides of the limit: 899 still gives the phone layout, 900 is the
    // first desktop width.
    void layoutSwitchesAt900_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void layoutSwitchesAt900() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        UiHarness ui;
        ui.start(QSize(width, 800));
        QVERIFY(ui.waitForHome());
        QTRY_COMPARE(ui.shows(QStringLiteral("desktop-shell")), desktop);
        QCOMPARE(ui.shows(QStringLiteral("phone-layout")), !desktop);
        if (!desktop) {
            // Centred at 460 pixels, 20 at the sides.
            QQuickItem *header = ui.find(QStringLiteral("brand-header"));
            // 460 less 20 on both sides leaves 420. In an 899 pixel window the left edge belongs
            // at (899 - 420) / 2 = 239.5, and the tolerance of 1 allows for rounding to whole
            // pixels.
            QCOMPARE(header->width(), 420.0);
            QVERIFY(qAbs(header->mapToScene({0, 0}).x() - (width - 420) / 2.0) <= 1);
        }
    }

    void desktopShortcuts() {
        UiHarness ui;
        ui.profiles->profiles = {cafeProfile()};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 820));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("desktop-shell")));
        // The selected profile's controller has to be listed before keys are sent, so the
        // shortcuts meet a landing that is complete.
        QTRY_VERIFY(ui.shows(QStringLiteral("desktop-controller-https://10.0.0.1")));

        // On the connect landing the digits do nothing.
        QTest::keyClick(ui.window, Qt::Key_2, Qt::ControlModifier);
        // Gives a wrongly handled key time to change the tab before the state is compared.
        QTest::qWait(50);
        QCOMPARE(ui.controller->state().tab, HomeTab::create);

        // Unlike the digits, Ctrl+comma works on the landing as well.
        QTest::keyClick(ui.window, Qt::Key_Comma, Qt::ControlModifier);
        QTRY_VERIFY(ui.controller->state().settingsOpen);
        QTRY_COMPARE(ui.text(QStringLiteral("shell-title")), QStringLiteral("Settings"));
        QVERIFY(ui.waitFor(QStringLiteral("settings-back")));

        // On the home a digit closes the settings and picks the tab at that place.
        ui.publish([](AppState &s) { s.screen = AppScreen::home; });
        QTRY_VERIFY(ui.find(QStringLiteral("home-shell")));
        // The wait comes first because the old shell must have left the item tree before its
        // deletion is flushed. Two live shortcuts on the same keys are ambiguous to Qt, and then
        // neither is activated normally.
        QTRY_COMPARE(ui.all(QStringLiteral("desktop-shell")).size(), 1);
        // The landing's shell is gone only once deferred deletions ran; until then both hold Ctrl+2.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Digits count the visible tabs from 1 in the order create, vouchers, wifi, controllers,
        // so 2 is vouchers.
        QTest::keyClick(ui.window, Qt::Key_2, Qt::ControlModifier);
        QTRY_COMPARE(ui.controller->state().tab, HomeTab::vouchers);
        QVERIFY(!ui.controller->state().settingsOpen);
        QTRY_COMPARE(ui.text(QStringLiteral("shell-title")), QStringLiteral("Vouchers"));
        ui.grab(QStringLiteral("desktop-home"));
        // Without the WiFi feature there are three tabs: 3 is Profiles, 4 does nothing.
        ui.publish([](AppState &s) { s.wifiVisible = false; });
        QTest::keyClick(ui.window, Qt::Key_4, Qt::ControlModifier);
        QTest::qWait(50);
        QCOMPARE(ui.controller->state().tab, HomeTab::vouchers);
        // With wifi hidden the order closes up to create, vouchers, controllers, so 3 now reaches
        // controllers instead of wifi.
        QTest::keyClick(ui.window, Qt::Key_3, Qt::ControlModifier);
        QTRY_COMPARE(ui.controller->state().tab, HomeTab::controllers);
        // The hidden tab's button may be absent or present but invisible; both are accepted.
        QVERIFY(!ui.find(QStringLiteral("tab-wifi")) || !ui.shows(QStringLiteral("tab-wifi")));
    }

    void profileInitialOnTheRail() {
        UiHarness ui;
        Profile blank = cafeProfile();
        // The copy needs an id of its own, since the rail's buttons are found by profile id.
        blank.id = QStringLiteral("p2");
        blank.name = QStringLiteral("   ");
        ui.profiles->profiles = {cafeProfile(), blank};
        ui.start();
        QVERIFY(ui.waitForHome());
        QTRY_VERIFY(ui.find(QStringLiteral("desktop-profile-p2")));
        // The button's text is read from its content item. The lambda uses the result of find
        // without a null check, so the buttons must exist before it is called; the wait above sees
        // to that.
        auto label = [&](const QString &key) {
            return ui.find(key)->property("contentItem").value<QQuickItem *>()->property("text").toString();
        };
        // "  café " is trimmed before its first letter is taken and put in upper case, giving "C".
        // A name of spaces alone leaves nothing after trimming and falls back to "?".
        QCOMPARE(label(QStringLiteral("desktop-profile-p1")), QStringLiteral("C"));
        QCOMPARE(label(QStringLiteral("desktop-profile-p2")), QStringLiteral("?"));
        // While connecting, the profile buttons stay in place but are disabled, so the profile
        // cannot be switched from the rail halfway through, and the progress indicator shows.
        ui.publish([](AppState &s) { s.connecting = true; });
        QTRY_VERIFY(!ui.find(QStringLiteral("desktop-profile-p1"))->isEnabled());
        QVERIFY(ui.shows(QStringLiteral("shell-progress")));
    }

    // A width of 420 is well below the 900 limit and gives the phone layout. Open settings take
    // the place of both the tab bar and the screen's body, and the back button brings the
    // navigation back.
    void phoneSettingsSwapsHeaderAndHidesNavigation() {
        UiHarness ui;
        ui.start(QSize(420, 860));
        QVERIFY(ui.waitForHome());
        ui.publish([](AppState &s) { s.screen = AppScreen::home; });
        QVERIFY(ui.waitFor(QStringLiteral("tab-vouchers")));
        ui.tap(QStringLiteral("tab-vouchers"));
        QTRY_COMPARE(ui.controller->state().tab, HomeTab::vouchers);
        ui.grab(QStringLiteral("phone-home"));
        ui.tap(QStringLiteral("settings-button"));
        QTRY_VERIFY(ui.shows(QStringLiteral("settings-back")));
        QTRY_VERIFY(!ui.shows(QStringLiteral("tab-vouchers")));
        QVERIFY(!ui.shows(QStringLiteral("profile-switch-button")));
        QTRY_VERIFY(ui.shows(QStringLiteral("settings-view")));
        QTRY_VERIFY(!ui.shows(QStringLiteral("screen-body")));
        ui.tap(QStringLiteral("settings-back"));
        QTRY_VERIFY(ui.shows(QStringLiteral("tab-vouchers")));
    }

    /**
     * The home makes only what it shows: a tab, the settings and the pages exist once opened, and
     * the tab chosen is there at once to be found by its key.
     */
    void screensAreMadeWhenFirstShown() {
        UiHarness ui;
        ui.start();
        QVERIFY(ui.waitForHome());
        const QStringList tabs{QStringLiteral("create"), QStringLiteral("vouchers"), QStringLiteral("wifi"),
                               QStringLiteral("controllers")};
        // Tests existence, not visibility: a tab made in advance and kept hidden would count as
        // made and fail the checks below.
        const auto made = [&ui](const QString &key) { return ui.find(key) != nullptr; };
        // On the landing: none of the home's screens.
        for (const QString &tab : tabs)
            QVERIFY2(!made(tab + QStringLiteral("-tab")), qPrintable(tab));
        QVERIFY(!made(QStringLiteral("settings-page")));

        ui.publish([](AppState &s) {
            s.screen = AppScreen::home;
            s.tab = HomeTab::create;
            s.wifiVisible = true;
        });
        QVERIFY(ui.waitFor(QStringLiteral("create-tab")));
        // The order matters as well as the contents, since the desktop's digit shortcuts go by
        // position.
        QCOMPARE(ui.shell->visibleTabs(), tabs);
        for (const QString &tab : tabs.mid(1))
            QVERIFY2(!made(tab + QStringLiteral("-tab")), qPrintable(tab));
        QVERIFY(!made(QStringLiteral("settings-page")));
        QVERIFY(!made(QStringLiteral("error-alert")));

        // Each tab is there as soon as it is chosen, and the one left is gone.
        for (const QString &tab : tabs.mid(1)) {
            // The checks after this call do not retry. The chosen tab has to be created, and the
            // create tab has to be out of reach of find, before selectTab returns.
            ui.shell->selectTab(tab);
            QVERIFY2(made(tab + QStringLiteral("-tab")), qPrintable(tab));
            QVERIFY2(!made(QStringLiteral("create-tab")), qPrintable(tab));
        }
        ui.shell->openSettings();
        // The same holds here: the page must exist when openSettings returns.
        QVERIFY(made(QStringLiteral("settings-page")));
    }

    /**
     * A tooltip shows after its delay while its control is hovered or has the keyboard focus, and
     * is a tooltip to a screen reader (its text is the control's name); it goes with the hover or
     * the focus.
     * Showing one loads nothing of Qt Quick Controls (Qt's attached tooltip would), and neither did
     * any screen this process built before.
     */
    void tooltipsWithoutQtQuickControls() {
        UiHarness ui;
        ui.profiles->profiles = {cafeProfile()};
        ui.start(QSize(1180, 820));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("desktop-add-profile")));
        QQuickItem *add = ui.find(QStringLiteral("desktop-add-profile"));
        // The landing gives its first control the focus once in place; Tab then goes on from there.
        QTRY_VERIFY(ui.window->activeFocusItem() && ui.window->activeFocusItem() != ui.window->contentItem());
        // The limit of 60 presses keeps a broken focus chain from looping for ever; the comparison
        // with the button below then fails instead.
        for (int i = 0; i < 60 && ui.window->activeFocusItem() != add; ++i)
            QTest::keyClick(ui.window, Qt::Key_Tab);
        QElapsedTimer focused;
        focused.start();
        QCOMPARE(ui.window->activeFocusItem(), add);
        // visualFocus is set when focus came from the keyboard, which sets this case apart from
        // focus gained by a click.
        QVERIFY(add->property("visualFocus").toBool());
        // Not before its delay of 500 ms (looked at only while the wait was not held up).
        QTest::qWait(200);
        // On a busy machine the 200 ms wait may return late. If it ends at, say, 470 ms, the
        // tooltip could rightly be about to show, so the check is skipped; 450 leaves a margin of
        // 50 ms before the delay ends.
        if (focused.elapsed() < 450)
            QVERIFY2(!shownTip(add), "shown before its delay");
        QTRY_VERIFY(shownTip(add));
        QCOMPARE(shownTip(add)->property("text").toString(), QStringLiteral("Set up profile"));
        QCOMPARE(accessibleRoleOfTip(shownTip(add)), QAccessible::ToolTip);
        // The control itself carries the name, so a screen reader gets the text without the
        // tooltip being open.
        QCOMPARE(QAccessible::queryAccessibleInterface(add)->text(QAccessible::Name), QStringLiteral("Set up profile"));
        ui.grab(QStringLiteral("tooltip-focus"));
        QTest::keyClick(ui.window, Qt::Key_Tab);
        QVERIFY(!add->hasActiveFocus());
        QTRY_VERIFY(!shownTip(add));

        // The rail's profile button tells its profile's name when the pointer rests on it.
        QQuickItem *profile = ui.find(QStringLiteral("desktop-profile-p1"));
        QVERIFY(profile);
        // The centre is converted to scene coordinates because the mouse event is sent to the
        // window, not to the button.
        QTest::mouseMove(ui.window, profile->mapToScene(QPointF(profile->width() / 2, profile->height() / 2)).toPoint());
        QTRY_VERIFY(profile->property("hovered").toBool());
        QTRY_VERIFY(shownTip(profile));
        QCOMPARE(shownTip(profile)->property("text").toString(), profile->property("profile").toMap().value(QStringLiteral("name")).toString());
        // The bottom right corner is far from the rail, so the hover ends there.
        QTest::mouseMove(ui.window, QPoint(ui.window->width() - 10, ui.window->height() - 10));
        QTRY_VERIFY(!shownTip(profile));

        // On Linux this file lists what is mapped into the whole process, so it also shows
        // libraries that earlier tests pulled in.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Makes the absences below mean something: controls built on the templates must have been
        // loaded, or the list would lack the other libraries for the trivial reason that no
        // control was made.
        QVERIFY2(mapped.contains("libQt6QuickTemplates2.so"), "the templates are not mapped: no control was built");
        // The match is on plain substrings. "libQt6QuickControls2.so" does not occur within
        // "libQt6QuickControls2Impl.so", so the two need separate entries.
        for (const char *library : {"libQt6QuickControls2.so", "libQt6QuickControls2Impl.so", "libqtquickcontrols2plugin.so",
                                    "libqtquickcontrols2basicstyleplugin.so"})
            QVERIFY2(!mapped.contains(library), library);
    }

    /** The share page's model: the pending share's text or files, saved by index, then ended. */
    void sharePageModelKeepsTheFiles() {
        QTemporaryDir downloads;
        DesktopShareSheet sheet;
        sheet.setDownloadDirectory(downloads.path());
        SharePageModel model;
        // Watches the model through every change below and reports broken row counts, indexes or
        // signals as test failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(&sheet, &DesktopShareSheet::finished);
        // Nothing reads this spy's count. It is here as a receiver of the signal, in the place a
        // share page would take.
        QSignalSpy requested(&sheet, &DesktopShareSheet::shareRequested); // a page waits for shares

        auto files = sheet.shareFiles({ShareFile{"a\n", QStringLiteral("text/csv"), QStringLiteral("vouchers.csv")},
                                       ShareFile{"%PDF", QStringLiteral("application/pdf"), QStringLiteral("../cards.pdf")}},
                                      QStringLiteral("Vouchers"), std::nullopt);
        QTRY_VERIFY(sheet.pendingRequest().has_value());
        model.setSheet(&sheet);
        QVERIFY(model.isFile());
        QCOMPARE(model.rowCount(), 2);
        // The name is passed on as it was given, "../" included; the directory part matters only
        // when the file is saved.
        QCOMPARE(model.data(model.index(1), SharePageModel::NameRole).toString(), QStringLiteral("../cards.pdf"));
        QVERIFY(!model.saved());
        QVERIFY(model.save());
        QVERIFY(model.saved());
        const QString saved = model.data(model.index(1), SharePageModel::PathRole).toString();
        // The saved path lies directly in the download directory. "../cards.pdf" must not climb to
        // the directory above it.
        QCOMPARE(QFileInfo(saved).dir().absolutePath(), QDir(downloads.path()).absolutePath());
        QFile pdf(saved);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll(), QByteArray("%PDF"));
        model.finish();
        QTRY_COMPARE(finished.size(), 1);

        auto text = sheet.shareText(QStringLiteral("Code 12345-67890"), QStringLiteral("Your voucher"), std::nullopt);
        QTRY_VERIFY(sheet.pendingRequest().has_value());
        // The sheet is the same object, but setting it again after the new request makes the model
        // describe the text share. A text has no files, hence no rows.
        model.setSheet(&sheet);
        QVERIFY(!model.isFile());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.text(), QStringLiteral("Code 12345-67890"));
        QCOMPARE(model.subject(), QStringLiteral("Your voucher"));
        model.finish();
        QTRY_COMPARE(finished.size(), 2);
    }

    void sharePageSavesWithoutOverwriting() {
        QTemporaryDir downloads;
        // Declared before the harness and so destroyed after it, because the shell is handed a
        // plain pointer to this sheet.
        DesktopShareSheet sheet;
        sheet.setDownloadDirectory(downloads.path());
        UiHarness ui;
        ui.start();
        ui.shell->setShareSheet(&sheet);
        QVERIFY(ui.waitForHome());
        // An empty file already has the name the share wants, so saving must choose another.
        // Numbering starts at 2, which gives "vouchers (2).csv".
        QFile existing(downloads.filePath(QStringLiteral("vouchers.csv")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        QSignalSpy finished(&sheet, &DesktopShareSheet::finished);
        auto share = sheet.shareFiles({ShareFile{"code\n12345-67890\n", QStringLiteral("text/csv"), QStringLiteral("vouchers.csv")}},
                                      QStringLiteral("Vouchers"), std::nullopt);
        QVERIFY(ui.waitFor(QStringLiteral("share-page")));
        // Nothing has been saved yet, so there is no file to open; the button becomes enabled once
        // the save is done.
        QVERIFY(!ui.find(QStringLiteral("share-open"))->isEnabled());
        ui.tap(QStringLiteral("share-save"));
        QTRY_VERIFY(QFile::exists(downloads.filePath(QStringLiteral("vouchers (2).csv"))));
        QVERIFY(ui.find(QStringLiteral("share-open"))->isEnabled());
        // Closing the page also ends the pending share, which the sheet reports through finished.
        ui.tap(QStringLiteral("editor-close"));
        QTRY_COMPARE(finished.size(), 1);
        QTRY_VERIFY(!ui.find(QStringLiteral("share-page")));
    }

    void landingListsProfilesAndStartsSetups() {
        UiHarness ui;
        Profile empty{QStringLiteral("p2"), QStringLiteral("Harbour"), {}, std::nullopt, std::nullopt};
        ui.profiles->profiles = {cafeProfile(), empty};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(420, 860));
        QVERIFY(ui.waitFor(QStringLiteral("profile-p2")));
        QVERIFY(ui.shows(QStringLiteral("add-profile-button")));
        QTRY_VERIFY(ui.shows(QStringLiteral("add-controller-button")));
        // The selected profile's name appears exactly as stored, surrounding spaces included,
        // unlike the trimmed initial on the rail.
        QCOMPARE(ui.text(QStringLiteral("add-controller-button")), QStringLiteral("Add controller to “  café ”"));

        // One tap deletes the profile, with no confirmation in between, and its row leaves the
        // list.
        ui.tap(QStringLiteral("delete-profile-p2"));
        QTRY_COMPARE(ui.controller->state().profiles.size(), 1);
        QTRY_VERIFY(!ui.shows(QStringLiteral("profile-p2")));

        ui.tap(QStringLiteral("add-profile-button"));
        QTRY_COMPARE(ui.controller->state().screen, AppScreen::addController);
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-screen")));
    }

    // With no profiles stored, the landing drops the button for adding a profile. The add
    // controller button starts the setup instead, and that setup is marked as one for a new
    // profile.
    void emptyLandingOffersTheFirstProfile() {
        UiHarness ui;
        ui.start(QSize(420, 860));
        QVERIFY(ui.waitFor(QStringLiteral("add-controller-button")));
        QVERIFY(!ui.shows(QStringLiteral("add-profile-button")));
        ui.tap(QStringLiteral("add-controller-button"));
        QTRY_COMPARE(ui.controller->state().screen, AppScreen::addController);
        // The setup is optional, so its presence is tested before the flag is read.
        QVERIFY(ui.controller->state().setup && ui.controller->state().setup->isNewProfile);
    }

    void languageSwitchesAtOnce() {
        UiHarness ui;
        ui.start();
        QVERIFY(ui.waitForHome());
        ui.publish([](AppState &s) { s.screen = AppScreen::home; });
        QTRY_COMPARE(ui.text(QStringLiteral("shell-title")), QStringLiteral("Create"));
        ui.shell->openSettings();
        // The key of the language row ends in the current choice: "system" at first, "de" after
        // the switch. That is why the second half of the test looks for a different key.
        QVERIFY(ui.waitFor(QStringLiteral("settings-language-system")));
        ui.tap(QStringLiteral("settings-language-system"));
        QVERIFY(ui.waitFor(QStringLiteral("language-de")));
        ui.tap(QStringLiteral("language-de"));
        // The settings are still open, so their own title has to change in place, without
        // reopening the page or restarting.
        QTRY_COMPARE(ui.text(QStringLiteral("shell-title")), QStringLiteral("Einstellungen"));
        QCOMPARE(ui.settings->language, std::optional<QString>(QStringLiteral("de")));
        ui.shell->closeSettings();
        // The home behind the settings is translated too: its "Create" from the start of the test
        // is now "Erstellen".
        QTRY_COMPARE(ui.text(QStringLiteral("shell-title")), QStringLiteral("Erstellen"));

        // A refused write still switches, and says "Nicht gespeichert".
        ui.settings->refuseWrites = true;
        ui.shell->openSettings();
        QVERIFY(ui.waitFor(QStringLiteral("settings-language-de")));
        ui.tap(QStringLiteral("settings-language-de"));
        QVERIFY(ui.waitFor(QStringLiteral("language-en")));
        ui.tap(QStringLiteral("language-en"));
        QTRY_COMPARE(ui.text(QStringLiteral("shell-title")), QStringLiteral("Settings"));
        QTRY_VERIFY(ui.shows(QStringLiteral("save-failed-toast")));
    }
};

// Supplies main with an application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source file and must be complete by then.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
