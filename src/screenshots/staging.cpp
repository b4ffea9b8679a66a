/*
 * Brings the application window to a named screen, saves a picture of it and ends the process with
 * an exit code. screenshotStaging chooses the settings before there is a window and leaves a begin
 * callback, which hands the window and shell to runScreenshot. From there everything runs on
 * timers: simple screens are opened and captured after a fixed delay, while the create, voucher
 * and WiFi screens wait for the application's state to get there first. The requested name and the
 * output path are copied into each callback, and an empty path means a measuring run. Exit code 0
 * means the capture succeeded and 1 that saving failed; the voucher screens add 2 for a picture
 * taken after the time ran out.
 */
#include "screenshots/staging.h"

#include "app/demo_run.h"
#include "models/voucher.h"
#include "models/wifi_network.h"
#include "platform/file_export.h"
#include "sim_controller.h"
#include "state/app_controller.h"
#include "state/secure_settings_store.h"
#include "ui/connect/setup_wizard_model.h"
#include "ui/create/create_form_model.h"
#include "ui/print/print_wizard_model.h"
#include "ui/shell/shell_model.h"
#include "ui/vouchers/voucher_list_model.h"
#include "ui/wifi/wifi_network_list_model.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QCoroTask>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace quorvel {

namespace {

/** Saves a picture of the window to `file`; with no file (a measuring run) nothing is drawn or saved. */
bool capture(QQuickWindow *window, const QString &file) {
    // The order matters: with an empty path the left side is already true, so grabWindow() is not
    // called and the caller exits with 0.
    return file.isEmpty() || window->grabWindow().save(file);
}

/** Sample vouchers and networks of a café, for screenshots of the print wizard. */
QVariantMap samplePrintWizard() {
    // names and minutes are parallel arrays read with the same index; the loop bound of 6 has to
    // follow the length of both.
    const char *const names[] = {"Day pass",         "Table 4",  "Room 112",
                                 "Conference guest", "Day pass", "Terrace"};
    const qint64 minutes[] = {1440, 120, 4320, 480, 1440, 60};
    QVariantList vouchers;
    for (int i = 0; i < 6; ++i) {
        Voucher v;
        v.id = QStringLiteral("sample-%1").arg(i);
        // The sum needs 64 bits. Each sample adds a fixed step, so the codes differ but keep ten
        // digits: index 0 gives 4817250936, index 1 gives 4818299509 and index 5 gives 4822493801.
        v.code = QString::number(4817250936LL + i * 1048573LL);
        v.name = QString::fromLatin1(names[i]);
        v.timeLimitMinutes = minutes[i];
        v.authorizedGuestLimit = 1;
        vouchers << QVariant::fromValue(v);
    }
    WifiNetwork guest;
    guest.id = QStringLiteral("w-guest");
    guest.name = QStringLiteral("Café Aurora Guest");
    guest.password = QStringLiteral("espresso2024");
    guest.guest = true;
    WifiNetwork staff;
    staff.id = QStringLiteral("w-staff");
    staff.name = QStringLiteral("Café Aurora Staff");
    staff.password = QStringLiteral("b4rista-only");
    return {{QStringLiteral("vouchers"), vouchers},
            {QStringLiteral("wifiNetworks"),
             QVariantList{QVariant::fromValue(guest), QVariant::fromValue(staff)}}};
}

/** Opens the print wizard on the step a screenshot shows ("print-format", "print-setup", ...). */
void showPrintWizard(QQuickItem *host, const QString &what) {
    // Without the dialog host nothing is opened, but the capture scheduled by runScreenshot still
    // takes place.
    if (!host)
        return;
    QQmlComponent *component = nullptr;
    // page and open are found by name at run time, so the argument and return types here must
    // match what the host declares. If a call does not match, the pointer keeps its nullptr and
    // the checks below end the staging.
    QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, component),
                              Q_ARG(QString, QStringLiteral("PrintWizard")));
    QQuickItem *page = nullptr;
    QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, page),
                              Q_ARG(QQmlComponent *, component), Q_ARG(QVariant, samplePrintWizard()),
                              Q_ARG(QVariant, QVariant()));
    // A page that did not open and a page without the expected model both end up as null here, so
    // one check covers them.
    auto *model = page ? page->property("model").value<PrintWizardModel *>() : nullptr;
    if (!model)
        return;
    // The key names the header of a section, but the expanded property belongs to the section
    // itself, which is the header's visual parent. A missing header is passed over.
    auto expand = [page](const char *key) {
        if (auto *header = page->findChild<QQuickItem *>(QLatin1String(key)))
            if (QQuickItem *section = header->parentItem())
                section->setProperty("expanded", true);
    };
    if (what == QLatin1String("print-format")) {
        expand("print-selection");
        // Takes the fifth sample out of the selection, since ids count from 0; that is the second
        // of the two named Day pass.
        model->setSelected(QStringLiteral("sample-4"), false);
        return;
    }
    if (what == QLatin1String("print-a4")) {
        // One step on from the start, with label mode left as it was; the names handled further
        // down switch it on.
        model->next();
        return;
    }
    model->setLabelMode(true);
    if (what == QLatin1String("print-test")) {
        // The test label is chosen before the steps are taken, and this path leaves without
        // choosing a network.
        model->setTestLabel(true);
        model->next();
        model->next();
        return;
    }
    // print-setup ends after these two calls. The layout names go on to open the editor section,
    // and print-label takes one more step.
    model->next();
    model->chooseNetwork(0);
    if (what == QLatin1String("print-layout") || what == QLatin1String("print-layout-preview")) {
        expand("layout-editor-toggle");
        // The editor's controls, or its live preview of the label.
        const QString target =
            what == QLatin1String("print-layout") ? QStringLiteral("label-layout-editor") : QStringLiteral("layout-preview");
        // The position is read only after 300 ms, so the section just expanded has time to be laid
        // out. mapToItem gives the editor's place within the scrolled content, and 120 pixels are
        // left above it: an editor at 700 scrolls to 580, one at 80 would give -40 and is held at
        // 0. The wait fits within the 1800 ms that runScreenshot allows print screens.
        QTimer::singleShot(300, page, [page, target] {
            if (auto *flick = page->property("scrollController").value<QQuickItem *>())
                if (auto *editor = page->findChild<QQuickItem *>(target))
                    if (auto *content = flick->property("contentItem").value<QQuickItem *>())
                        flick->setProperty("contentY",
                                           std::max(0.0, editor->mapToItem(content, QPointF()).y() - 120));
        });
        return;
    }
    if (what == QLatin1String("print-label"))
        model->next();
}

/** Every item below `root` in the visual tree (delegates and loaded pages have no QObject parent). */
QList<QQuickItem *> itemsBelow(QQuickItem *root) {
    // Works through a queue instead of recursing, level by level. root itself is the first entry,
    // and parents come before their children, so a caller that keeps the last match gets the one
    // furthest down the list.
    QList<QQuickItem *> all;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        all << item;
        pending << item->childItems();
    }
    return all;
}

/** The saved profiles as { id, name } maps, in order. */
QVariantList profilesOf(ShellModel &shell) {
    QVariantList list;
    for (const Profile &p : shell.controller().state().profiles)
        list.append(QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("name"), p.name}});
    return list;
}

// Looks the profile up by id in the current state and connects the first match. An unknown id does
// nothing, which is what callers rely on when no profile has been saved.
void connectProfile(ShellModel &shell, const QString &profileId) {
    for (const Profile &p : shell.controller().state().profiles)
        if (p.id == profileId) {
            shell.controller().connectProfile(p);
            return;
        }
}

void scanNetwork(ShellModel &shell) {
    // The controller is a parameter rather than a capture on purpose: parameters are copied into
    // the coroutine's frame, while captures would belong to the lambda object, which is gone once
    // scanNetwork returns and the scan may still be suspended.
    auto run = [](AppController *controller) -> QCoro::Task<> {
        try {
            co_await controller->scan();
        } catch (...) {
        }
    };
    // The returned task is dropped, so the scan carries on by itself and nobody waits for its
    // result. That is why the coroutine catches every exception: a failed scan must not stop the
    // picture.
    run(&shell.controller());
}

/**
 * The WiFi tab of the demo's first site ("wifi"), with the passwords shown ("wifi-revealed"),
 * a failed read ("wifi-error"), or one of its pages open: "wifi-join", "wifi-password",
 * "wifi-add", "wifi-hidden".
 */
void stageWifi(QQuickWindow *window, ShellModel &shell, DemoRun *demo, const QString &what,
               const std::function<void()> &grab, int attempts = 40) {
    // Calls itself again every 200 ms until the home screen is up, no connection is in progress
    // and sites are known. With 40 attempts that is about 8 seconds, after which grab takes
    // whatever the window shows.
    AppController &app = shell.controller();
    // Waits for the connection first.
    if (app.state().screen != AppScreen::home || app.state().connecting || app.state().sites.isEmpty()) {
        // what and grab are references into the caller's frame, so the retry copies them; shell is
        // kept by reference and has to outlive the timers.
        if (attempts > 0)
            QTimer::singleShot(200, window,
                               [=, &shell] { stageWifi(window, shell, demo, what, grab, attempts - 1); });
        else
            grab();
        return;
    }
    // The fault goes in after the connection is made and before the site and tab are selected, so
    // it meets the reads of the tab and not the connecting itself. Without a demo there is no
    // simulator to set it on, and the tab is shown as it is.
    if (what == QLatin1String("wifi-error") && demo)
        demo->simulator().injectFault(QStringLiteral("/proxy/network/api/s/*"),
                                      SimFault::answer(502, R"({"message":"Bad gateway"})"));
    app.selectSite(app.state().sites.first());
    // Done before the tab is selected, so the tab already finds a hidden network when it opens.
    if (what == QLatin1String("wifi-hidden"))
        app.setWifiNetworkHidden(QStringLiteral("Caf\u00e9 Staff"), true);
    shell.selectTab(QStringLiteral("wifi"));
    // Gives the tab 1500 ms to be created and to read its networks. The window is the timer's
    // context, so the callback is dropped if the window goes away first.
    QTimer::singleShot(1500, window, [window, what, grab] {
        QQuickItem *tab = nullptr;
        for (QQuickItem *item : itemsBelow(window->contentItem()))
            if (item->objectName() == QLatin1String("wifi-tab"))
                tab = item;
        // Both the tab and its list model are needed below; if either is missing, no page is
        // opened and the plain window is captured.
        auto *networks = tab ? tab->findChild<WifiNetworkListModel *>() : nullptr;
        if (tab && networks) {
            const QVariantMap first = networks->network(0);
            if (what == QLatin1String("wifi-revealed")) {
                // The name prefix alone would also match items such as the tab itself. Asking for
                // a valid revealed property narrows it to the rows, and keeps setProperty from
                // adding a dynamic property to items that do not declare one.
                for (QQuickItem *row : itemsBelow(tab))
                    if (row->objectName().startsWith(QLatin1String("wifi-")) &&
                        row->property("revealed").isValid())
                        row->setProperty("revealed", true);
            } else if (what == QLatin1String("wifi-join")) {
                QMetaObject::invokeMethod(tab, "openJoinSheet", Q_ARG(QVariant, first));
            } else if (what == QLatin1String("wifi-password")) {
                QMetaObject::invokeMethod(tab, "openPasswordScreen", Q_ARG(QVariant, first));
            } else if (what == QLatin1String("wifi-add")) {
                QMetaObject::invokeMethod(tab, "openAddDialog");
            } else if (what == QLatin1String("wifi-hidden")) {
                QMetaObject::invokeMethod(tab, "openHiddenSheet");
            }
        }
        // Outside the check above, so the run ends with a capture even when the tab was not found.
        // The 800 ms let an opened sheet or page finish appearing.
        QTimer::singleShot(800, window, grab);
    });
}

/** Opens what a screenshot should show once the splash is gone, then saves the window. */
void runScreenshot(QQuickWindow *window, ShellModel &shell, const QString &what, const QString &file,
                   DemoRun *demo) {
    // The later delays count from the end of this wait. what and file are copied because the
    // callback runs after this function has returned; shell is captured by reference and must
    // still exist then.
    QTimer::singleShot(1700, window, [window, &shell, what, file, demo] {
        auto *host = window->findChild<QQuickItem *>(QStringLiteral("dialog-host"));
        // A page by its file name, as Dialogs opens it.
        auto open = [host](const char *name, const QVariantMap &properties) {
            if (!host)
                return;
            QQmlComponent *page = nullptr;
            QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, page),
                                      Q_ARG(QString, QString::fromLatin1(name)));
            QQuickItem *opened = nullptr;
            QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, opened),
                                      Q_ARG(QQmlComponent *, page), Q_ARG(QVariant, properties),
                                      Q_ARG(QVariant, QVariant()));
        };
        // A page of the module by its file name, as Dialogs.showPage opens it.
        auto openPage = [host](const QString &name, const QVariantMap &properties) -> QQuickItem * {
            if (!host)
                return nullptr;
            QQmlComponent *component = nullptr;
            QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, component),
                                      Q_ARG(QString, name));
            QQuickItem *opened = nullptr;
            QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, opened),
                                      Q_ARG(QQmlComponent *, component), Q_ARG(QVariant, properties),
                                      Q_ARG(QVariant, QVariant()));
            return opened;
        };
        // Gives an empty id when no profile is saved, which connectProfile then fails to find, so
        // the screen is captured without a connection.
        const auto firstProfile = [&shell] {
            const auto profiles = profilesOf(shell);
            return profiles.isEmpty() ? QString()
                                      : profiles.first().toMap().value(QStringLiteral("id")).toString();
        };
        if (what == QLatin1String("controllers") || what == QLatin1String("share-profile")) {
            connectProfile(shell, firstProfile());
            // A connection opens the create tab: the profiles tab once it is made.
            QTimer::singleShot(1400, window, [&shell] { shell.selectTab(QStringLiteral("controllers")); });
            // Timed against the tab switch at 1400 ms: the sheet opens 100 ms after it, and the
            // capture at 3000 ms leaves the sheet 1500 ms to settle.
            if (what == QLatin1String("share-profile"))
                QTimer::singleShot(1500, window, [openPage, firstProfile] {
                    openPage(QStringLiteral("ProfileShareSheet"),
                             {{QStringLiteral("profileId"), firstProfile()}});
                });
        } else if (what == QLatin1String("rename")) {
            // value(0) on an empty list yields an invalid variant and so an empty map; the dialog
            // then opens with empty properties instead of failing.
            const auto profile = profilesOf(shell).value(0).toMap();
            openPage(QStringLiteral("RenameProfileDialog"),
                     {{QStringLiteral("profileId"), profile.value(QStringLiteral("id"))},
                      {QStringLiteral("name"), profile.value(QStringLiteral("name"))}});
        } else if (what == QLatin1String("paste-error")) {
            // The text is an ordinary web address, not a profile code, so importing it brings out
            // the dialog's error. The import waits 300 ms for the dialog to be ready, and the
            // dialog is the timer's context, so closing it cancels the call.
            if (QQuickItem *dialog =
                    openPage(QStringLiteral("PasteProfileDialog"),
                             {{QStringLiteral("text"), QStringLiteral("https://example.com/wifi")}}))
                QTimer::singleShot(300, dialog,
                                   [dialog] { QMetaObject::invokeMethod(dialog, "importCode"); });
        } else if (what == QLatin1String("settings")) {
            shell.openSettings();
        } else if (what == QLatin1String("connected")) {
            const auto profiles = profilesOf(shell);
            if (!profiles.isEmpty())
                connectProfile(shell, profiles.first().toMap().value(QStringLiteral("id")).toString());
        } else if (what == QLatin1String("switcher")) {
            const auto profiles = profilesOf(shell);
            if (!profiles.isEmpty())
                connectProfile(shell, profiles.first().toMap().value(QStringLiteral("id")).toString());
            // Opened halfway through the 3000 ms that connecting screens get, so that the
            // connection is made before the sheet lists anything.
            QTimer::singleShot(1500, window, [open] { open("ConsoleSwitcherSheet", {}); });
        } else if (what.startsWith(QLatin1String("create-"))) {
            // The create tab of the demo: the form (custom minutes with an error), or the ticket of
            // one or three new vouchers. Polls until each step is done, so a slow start only waits.
            auto *poll = new QTimer(window);
            // Counts the progress from one tick to the next: 0 until the form has been staged, 1
            // after that. It is held by pointer because the lambda's own captures are constant.
            auto step = std::make_shared<int>(0);
            QObject::connect(poll, &QTimer::timeout, window, [window, &shell, what, file, poll, step] {
                AppController &app = shell.controller();
                // Until the home screen is reached, each tick asks for the connection again unless
                // one is already in progress. This covers both a late profile list and an attempt
                // that failed.
                if (app.state().screen != AppScreen::home) {
                    const auto profiles = profilesOf(shell);
                    if (!profiles.isEmpty() && !app.state().connecting)
                        connectProfile(shell,
                            profiles.first().toMap().value(QStringLiteral("id")).toString());
                    return;
                }
                auto *tab = window->findChild<QQuickItem *>(QStringLiteral("create-tab"));
                auto *form = tab ? tab->property("model").value<CreateFormModel *>() : nullptr;
                // The form needs a site before it can create anything. The first one is chosen
                // only while none is selected, so later ticks leave the choice alone.
                if (form && form->selectedSiteIndex() < 0 && !app.state().sites.isEmpty())
                    form->selectSite(0);
                // A missing form, one still loading and one not ready to create are all treated
                // alike: wait for the next tick. Below this line form is not null.
                if (!form || !form->loaded() || !form->canQuickCreate())
                    return;
                // The step is advanced first, so the form is filled in or submitted once, however
                // many ticks follow. create-form matches none of the names below and stays
                // untouched.
                if (*step == 0) {
                    *step = 1;
                    if (what == QLatin1String("create-custom")) {
                        form->setNameText(QStringLiteral("Room 12"));
                        form->setCustomMode(true);
                        form->setMinutesText(QStringLiteral("90"));
                        form->setDataText(QStringLiteral("0"));
                        form->setRxText(QStringLiteral("2048"));
                    } else if (what == QLatin1String("create-result")) {
                        form->quickCreate(1);
                    } else if (what == QLatin1String("create-results")) {
                        form->setNameText(QStringLiteral("Conference"));
                        form->setCount(3);
                        form->submit();
                    }
                    return;
                }
                // The prefix covers both create-result and create-results, which wait for the
                // vouchers to exist. The form screens have nothing to wait for and go straight to
                // the capture on this tick.
                if (what.startsWith(QLatin1String("create-result")) && !form->hasResult())
                    return;
                // Stopped before the delay starts; otherwise ticks during those 600 ms would each
                // schedule another capture and exit.
                poll->stop();
                QTimer::singleShot(600, window, [window, file] {
                    const bool saved = capture(window, file);
                    QCoreApplication::exit(saved ? 0 : 1);
                });
            });
            poll->start(200);
            // Skips the shared capture at the end, which would fire after 900 ms whether or not
            // the polling had finished.
            return;
        } else if (what == QLatin1String("setup")) {
            shell.startProfileSetup();
        } else if (what == QLatin1String("add-controller")) {
            // The scan is started but not awaited; the picture is taken 900 ms later with whatever
            // it has turned up by then.
            shell.showAddController();
            scanNetwork(shell);
        } else if (what == QLatin1String("add-controller-admin")) {
            // The administrator's way, filled in for the demo's controller and tested.
            shell.showAddController();
            // Gives the screen 600 ms to be built. If it or its model cannot be found, the
            // callback returns and the shared capture still follows.
            QTimer::singleShot(600, window, [window, demo] {
                QQuickItem *screen = nullptr;
                for (QQuickItem *item : itemsBelow(window->contentItem()))
                    if (item->objectName() == QLatin1String("add-controller-screen"))
                        screen = item;
                auto *form = screen ? screen->findChild<SetupWizardModel *>() : nullptr;
                if (!form)
                    return;
                // Fills the fields through the visual items, as typing would, rather than through
                // the model. The tree is searched anew on each call, so fields that appear after a
                // mode switch are found too.
                const auto type = [screen](const QString &key, const QString &text) {
                    for (QQuickItem *item : itemsBelow(screen))
                        if (item->objectName() == key)
                            item->setProperty("text", text);
                };
                // Both switches come before the typing, so that type() searches the fields of the
                // manual administrator form.
                form->toggleManualEntry();
                form->setAdminAccount(true);
                type(QStringLiteral("name-input"), QStringLiteral("Back office"));
                // With a demo the address and sign-in are the simulator's own, so the connection
                // test has something to answer it. Without one, fixed placeholder values fill the
                // form.
                type(QStringLiteral("host-input"), demo ? demo->simulator().url() : QStringLiteral("192.168.1.1"));
                type(QStringLiteral("username-input"), demo ? demo->simulator().classicUsername() : QStringLiteral("admin"));
                type(QStringLiteral("password-input"), demo ? demo->simulator().classicPassword() : QStringLiteral("secret"));
                form->testConnection();
                // Down to the sign-in and what the test found.
                QTimer::singleShot(1800, screen, [screen] {
                    // Scrolls to the very end: content 1400 high in a view of 800 gives 600, and
                    // content shorter than the view gives 0. It runs 2400 ms after the screen was
                    // opened, ahead of the capture at 3000 ms.
                    if (auto *flick = screen->property("scrollController").value<QQuickItem *>())
                        flick->setProperty("contentY", std::max(0.0, flick->property("contentHeight").toDouble() -
                                                                         flick->height()));
                });
            });
        } else if (what == QLatin1String("error")) {
            open("ErrorAlert", {{QStringLiteral("message"),
                                 QStringLiteral("Cannot reach the controller: connection refused")}});
        } else if (what == QLatin1String("certificate")) {
            open("CertificateWarning",
                 {{QStringLiteral("expected"), QString()},
                  {QStringLiteral("hostName"), QStringLiteral("192.168.1.1")},
                  {QStringLiteral("presented"),
                   QStringLiteral("3f9a0c41d2e87b65a1c4f0e9d8b7a6c5e4f3a2b1c0d9e8f7a6b5c4d3e2f1a0b9")}});
        } else if (what.startsWith(QLatin1String("voucher"))) {
            // Step by step as the demo answers: connect, the tab, the list, then the search, selection or
            // sheet.
            auto *poll = new QTimer(window);
            // The steps are -1 before connecting, 0 waiting for the home screen, 1 waiting for the
            // vouchers and 2 once the screen is staged. The counter is shared by the polling
            // lambda and the time limit further down, so both see the same progress.
            auto step = std::make_shared<int>(-1);
            QObject::connect(poll, &QTimer::timeout, window, [window, &shell, what, file, poll, step] {
                auto *tab = window->findChild<QQuickItem *>(QStringLiteral("vouchers-tab"));
                auto *model = tab ? tab->property("model").value<VoucherListModel *>() : nullptr;
                // Each tick takes at most one step, and the item and model are looked up again
                // every time because the tab may not exist yet on the first ticks.
                if (*step == -1) {
                    const auto profiles = profilesOf(shell);
                    if (!profiles.isEmpty()) {
                        // Requested once: the step moves on as soon as a profile is found, unlike
                        // the create screens, which ask again. An attempt that fails is left to
                        // the time limit.
                        connectProfile(shell,
                            profiles.first().toMap().value(QStringLiteral("id")).toString());
                        *step = 0;
                    }
                } else if (*step == 0 && shell.screen() == QLatin1String("home") && !shell.connecting()) {
                    shell.selectTab(QStringLiteral("vouchers"));
                    *step = 1;
                } else if (*step == 1 && model && model->totalCount() > 0 && !model->loading()) {
                    // The plain vouchers screen matches none of these names and shows the list as
                    // loaded. The search text is meant to match nothing, which shows the list's
                    // empty state.
                    if (what == QLatin1String("vouchers-search")) {
                        if (auto *search = tab->findChild<QQuickItem *>(QStringLiteral("voucher-search")))
                            search->setProperty("text", QStringLiteral("no such voucher"));
                    } else if (what == QLatin1String("vouchers-select")) {
                        model->setSelecting(true);
                        // Toggled by id, not by row. Row 1 is left out, so the picture has both
                        // chosen and unchosen vouchers side by side.
                        for (int row : {0, 2, 3})
                            model->toggle(model->idAt(row));
                    } else if (what == QLatin1String("voucher-sheet")) {
                        QMetaObject::invokeMethod(tab, "openRow", Q_ARG(int, 0));
                    }
                    *step = 2;
                    // Stopped before the 900 ms wait, as with the create screens. Step 2 is
                    // already set, which also tells the time limit to leave this run alone.
                    poll->stop();
                    QTimer::singleShot(900, window, [window, file] {
                        const bool saved = capture(window, file);
                        QCoreApplication::exit(saved ? 0 : 1);
                    });
                }
            });
            poll->start(200);
            // A demo that never gets there still leaves a picture behind.
            QTimer::singleShot(20000, window, [window, file, step] {
                // After 20 seconds, about 100 ticks, a step below 2 means the screen was not
                // staged. Saving then gives exit code 2, so a caller can tell such a picture from
                // a proper one, and a failed save gives 1. At step 2 this does nothing.
                if (*step < 2)
                    QCoreApplication::exit(capture(window, file) ? 2 : 1);
            });
            return;
        } else if (what.startsWith(QLatin1String("print-"))) {
            showPrintWizard(host, what);
        } else if (what.startsWith(QLatin1String("wifi"))) {
            const auto profiles = profilesOf(shell);
            if (!profiles.isEmpty())
                connectProfile(shell, profiles.first().toMap().value(QStringLiteral("id")).toString());
            // stageWifi does its own waiting and calls this function once at the end, whether the
            // tab was reached or its attempts ran out. Hence the return below, past the shared
            // capture.
            stageWifi(window, shell, demo, what, [window, file] {
                const bool saved = capture(window, file);
                QCoreApplication::exit(saved ? 0 : 1);
            });
            return;
        } else if (what == QLatin1String("share")) {
            defaultShareSheet()->shareText(
                QStringLiteral("Guest WiFi voucher: 12345-67890\nValid for 1 day, 1 guest."),
                QStringLiteral("Your WiFi voucher"), std::nullopt);
        }
        // Screens whose branch did not return arrive here and share one capture. These four make a
        // connection first and open something up to 1500 ms later, so they need the longest wait.
        const bool connects = what == QLatin1String("connected") || what == QLatin1String("switcher") ||
                              what == QLatin1String("controllers") || what == QLatin1String("share-profile");
        const bool printing = what.startsWith(QLatin1String("print-"));
        // The delay must exceed the timers started in the branches above: 3000 ms for connections
        // and for the administrator form, which scrolls at 2400 ms, 1800 ms for print screens and
        // 900 ms for the rest. A new screen with a longer step of its own needs a longer wait
        // here.
        QTimer::singleShot(connects || what == QLatin1String("add-controller-admin") ? 3000
                           : printing ? 1800
                                      : 900,
                           window, [window, file] {
                               // Saving comes before the exit request, since its result decides
                               // the code. In a measuring run capture() returns true without
                               // drawing, so the code is 0.
                               const bool saved = capture(window, file);
                               QCoreApplication::exit(saved ? 0 : 1);
                           });
    });
}

} // namespace

// The settings are decided here because they are part of the Staging handed to the application,
// before the window exists. onboarding and lock therefore have no branch in runScreenshot: the
// store alone brings them up, a newly made one for the first and returningUser(true) for the
// second.
Staging screenshotStaging(const QString &what, const QString &file) {
    Staging staging;
    // The introduction only when it is the picture; otherwise a returning user's settings.
    if (what == QLatin1String("onboarding"))
        staging.settings = std::make_shared<InMemorySettingsStore>();
    else
        staging.settings = InMemorySettingsStore::returningUser(what == QLatin1String("lock"));
    // Called after this function has returned, so the name and path are captured by value. The
    // window, shell and demo arrive as arguments and belong to the caller; demo may be null, which
    // the staging code checks before using it.
    staging.begin = [what, file](QQuickWindow *window, ShellModel &shell, DemoRun *demo) {
        runScreenshot(window, shell, what, file, demo);
    };
    return staging;
}

} // namespace quorvel
