#include "app/application.h"

#include "platform/print_service.h"
#include "platform/product.h"
#include "ui/shell/reverer_odi.h"
#include "ui/common/app_context.h"
#include "ui/shell/app_bridge.h"
#include "ui/shell/biometric_gate_model.h"
#include "ui/common/controller_reachability.h"
#include "ui/create/create_form_model.h"
#include "ui/vouchers/voucher_list_model.h"
#include "ui/print/print_wizard_model.h"
#include "ui/shell/tray_quick_create.h"
#include "platform/desktop_tray_service.h"
#include "platform/file_export.h"
#include "platform/watch_bridge.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/secure_profile_store.h"
#include "state/secure_settings_store.h"
#include "state/wifi_password_store.h"
#include "state/label_template_store.h"
#include "state/service_providers.h"
#include "api/discovery.h"
#include "api/unifi_client.h"
#include "app/command_line.h"
#include "app/demo_run.h"
#include "app/launch.h"
#include "sim_controller.h"
#include "ui/wifi/wifi_network_list_model.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QCommandLineParser>
#include <QQmlEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/qqml.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace quorvel {

namespace {

template <class T> QObject *engineService(QQmlEngine *engine, const char *name) {
    auto *object = engine->property(name).value<T *>();
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

/** Collects QML warnings so a self-test run can fail on them. */
QStringList g_qmlProblems;
QtMessageHandler g_previousHandler = nullptr;

void selfTestHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    const bool qml = context.category && (QByteArray(context.category).startsWith("qml") ||
                                          QByteArray(context.category).startsWith("js"));
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (qml || message.contains(QLatin1String(".qml")) || message.contains(QLatin1String("QML"))))
        g_qmlProblems << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

/** Compiles every QML file of the module and instantiates every screen once. */
int runSelfTest(QQmlEngine &engine, QQuickWindow *window) {
    QStringList files;
    QDirIterator it(QStringLiteral(":/qt/qml/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    int instantiated = 0;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        if (name == QLatin1String("Main") || name == QLatin1String("Theme") || name == QLatin1String("Dialogs") ||
            name == QLatin1String("Navigation"))
            continue;
        const QUrl url(QStringLiteral("qrc") + file);
        QQmlComponent component(&engine, url);
        if (component.isError()) {
            g_qmlProblems << component.errorString();
            continue;
        }
        QObject *object = component.createWithInitialProperties({}, engine.rootContext());
        if (!object) {
            g_qmlProblems << component.errorString();
            continue;
        }
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            item->setParentItem(window->contentItem());
            item->setSize(QSizeF(window->width(), window->height()));
        }
        QCoreApplication::processEvents();
        ++instantiated;
        delete object;
    }
    QCoreApplication::processEvents();
    std::fprintf(stdout, "self-test: %lld files, %d instantiated, %lld problems\n", qlonglong(files.size()),
                 instantiated, qlonglong(g_qmlProblems.size()));
    for (const QString &p : std::as_const(g_qmlProblems))
        std::fprintf(stderr, "  %s\n", qPrintable(p));
    return g_qmlProblems.isEmpty() && instantiated > 0 ? 0 : 1;
}

/** Runs that keep nothing: WiFi preferences and label templates in memory, no tray icon. */
void appendMemoryOnlyServices(std::vector<ProviderContainer::Override> &overrides) {
    overrides.push_back(ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider,
                                                                        std::make_shared<NoopMenuBarService>()));
    overrides.push_back(ProviderContainer::overrideWith<WifiPasswordStore>(
        wifiPasswordStoreProvider, std::make_shared<InMemoryWifiPasswordStore>()));
    overrides.push_back(ProviderContainer::overrideWith<LabelTemplateStore>(
        labelTemplateStoreProvider, std::make_shared<LabelTemplateStore>(std::make_shared<InMemoryKeyValueStore>())));
}

/** Sample vouchers and networks of a café, for screenshots of the print wizard. */
QVariantMap samplePrintWizard() {
    const char *const names[] = {"Day pass", "Table 4", "Room 112", "Conference guest", "Day pass", "Terrace"};
    const qint64 minutes[] = {1440, 120, 4320, 480, 1440, 60};
    QVariantList vouchers;
    for (int i = 0; i < 6; ++i) {
        Voucher v;
        v.id = QStringLiteral("sample-%1").arg(i);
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
            {QStringLiteral("wifiNetworks"), QVariantList{QVariant::fromValue(guest), QVariant::fromValue(staff)}}};
}

/** Opens the print wizard on the step a screenshot shows ("print-format", "print-setup", ...). */
void showPrintWizard(QQuickItem *host, const QString &what) {
    if (!host)
        return;
    QQmlComponent *component = nullptr;
    QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, component),
                              Q_ARG(QString, QStringLiteral("PrintWizard")));
    QQuickItem *page = nullptr;
    QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(QQmlComponent *, component),
                              Q_ARG(QVariant, samplePrintWizard()), Q_ARG(QVariant, QVariant()));
    auto *model = page ? page->property("model").value<PrintWizardModel *>() : nullptr;
    if (!model)
        return;
    auto expand = [page](const char *key) {
        if (auto *header = page->findChild<QQuickItem *>(QLatin1String(key)))
            if (QQuickItem *section = header->parentItem())
                section->setProperty("expanded", true);
    };
    if (what == QLatin1String("print-format")) {
        expand("print-selection");
        model->setSelected(QStringLiteral("sample-4"), false);
        return;
    }
    if (what == QLatin1String("print-a4")) {
        model->next();
        return;
    }
    model->setLabelMode(true);
    if (what == QLatin1String("print-test")) {
        model->setTestLabel(true);
        model->next();
        model->next();
        return;
    }
    model->next();
    model->chooseNetwork(0);
    if (what == QLatin1String("print-layout")) {
        expand("layout-editor-toggle");
        QTimer::singleShot(300, page, [page] {
            if (auto *flick = page->property("scrollController").value<QQuickItem *>())
                if (auto *editor = page->findChild<QQuickItem *>(QStringLiteral("label-layout-editor")))
                    if (auto *content = flick->property("contentItem").value<QQuickItem *>())
                        flick->setProperty("contentY", std::max(0.0, editor->mapToItem(content, QPointF()).y() - 120));
        });
        return;
    }
    if (what == QLatin1String("print-label"))
        model->next();
}

/** Every item below `root` in the visual tree (delegates and loaded pages have no QObject parent). */
QList<QQuickItem *> itemsBelow(QQuickItem *root) {
    QList<QQuickItem *> all;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        all << item;
        pending << item->childItems();
    }
    return all;
}

/**
 * The WiFi tab of the demo's first site ("wifi"), with the passwords shown ("wifi-revealed"),
 * a failed read ("wifi-error"), or one of its pages open: "wifi-join", "wifi-password",
 * "wifi-add", "wifi-hidden".
 */
void stageWifi(QQuickWindow *window, AppBridge &bridge, DemoRun *demo, const QString &what,
               const std::function<void()> &grab, int attempts = 40) {
    AppController &app = bridge.controller();
    // Waits for the connection first.
    if (app.state().screen != AppScreen::home || app.state().connecting || app.state().sites.isEmpty()) {
        if (attempts > 0)
            QTimer::singleShot(200, window, [=, &bridge] { stageWifi(window, bridge, demo, what, grab, attempts - 1); });
        else
            grab();
        return;
    }
    if (what == QLatin1String("wifi-error") && demo)
        demo->simulator().injectFault(QStringLiteral("/proxy/network/api/s/*"),
                                      SimFault::answer(502, R"({"message":"Bad gateway"})"));
    app.selectSite(app.state().sites.first());
    if (what == QLatin1String("wifi-hidden"))
        app.setWifiNetworkHidden(QStringLiteral("Caf\u00e9 Staff"), true);
    bridge.selectTab(QStringLiteral("wifi"));
    QTimer::singleShot(1500, window, [window, what, grab] {
        QQuickItem *tab = nullptr;
        for (QQuickItem *item : itemsBelow(window->contentItem()))
            if (item->objectName() == QLatin1String("wifi-tab"))
                tab = item;
        auto *networks = tab ? tab->findChild<WifiNetworkListModel *>() : nullptr;
        if (tab && networks) {
            const QVariantMap first = networks->network(0);
            if (what == QLatin1String("wifi-revealed")) {
                for (QQuickItem *row : itemsBelow(tab))
                    if (row->objectName().startsWith(QLatin1String("wifi-")) && row->property("revealed").isValid())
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
        QTimer::singleShot(800, window, grab);
    });
}

/** Opens what a screenshot should show once the splash is gone, then saves the window. */
void runScreenshot(QQuickWindow *window, AppBridge &bridge, const QString &what,
                   const QString &file, DemoRun *demo) {
    QTimer::singleShot(1700, window, [window, &bridge, what, file, demo] {
        auto *host = window->findChild<QQuickItem *>(QStringLiteral("dialog-host"));
        auto open = [host](const char *component, const QVariantMap &properties) {
            if (!host)
                return;
            auto *page = host->property(component).value<QQmlComponent *>();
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
            QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, component), Q_ARG(QString, name));
            QQuickItem *opened = nullptr;
            QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, opened),
                                      Q_ARG(QQmlComponent *, component), Q_ARG(QVariant, properties),
                                      Q_ARG(QVariant, QVariant()));
            return opened;
        };
        const auto firstProfile = [&bridge] {
            const auto profiles = bridge.profiles();
            return profiles.isEmpty() ? QString() : profiles.first().toMap().value(QStringLiteral("id")).toString();
        };
        if (what == QLatin1String("controllers") || what == QLatin1String("share-profile")) {
            bridge.connectProfile(firstProfile());
            // A connection opens the create tab: the profiles tab once it is made.
            QTimer::singleShot(1400, window, [&bridge] { bridge.selectTab(QStringLiteral("controllers")); });
            if (what == QLatin1String("share-profile"))
                QTimer::singleShot(1500, window, [openPage, firstProfile] {
                    openPage(QStringLiteral("ProfileShareSheet"), {{QStringLiteral("profileId"), firstProfile()}});
                });
        } else if (what == QLatin1String("rename")) {
            const auto profile = bridge.profiles().value(0).toMap();
            openPage(QStringLiteral("RenameProfileDialog"),
                     {{QStringLiteral("profileId"), profile.value(QStringLiteral("id"))},
                      {QStringLiteral("name"), profile.value(QStringLiteral("name"))}});
        } else if (what == QLatin1String("paste-error")) {
            if (QQuickItem *dialog = openPage(QStringLiteral("PasteProfileDialog"),
                                              {{QStringLiteral("text"), QStringLiteral("https://example.com/wifi")}}))
                QTimer::singleShot(300, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "importCode"); });
        } else if (what == QLatin1String("settings")) {
            bridge.openSettings();
        } else if (what == QLatin1String("connected")) {
            const auto profiles = bridge.profiles();
            if (!profiles.isEmpty())
                bridge.connectProfile(profiles.first().toMap().value(QStringLiteral("id")).toString());
        } else if (what == QLatin1String("switcher")) {
            const auto profiles = bridge.profiles();
            if (!profiles.isEmpty())
                bridge.connectProfile(profiles.first().toMap().value(QStringLiteral("id")).toString());
            QTimer::singleShot(1500, window, [open] { open("consoleSwitcher", {}); });
        } else if (what.startsWith(QLatin1String("create-"))) {
            // The create tab of the demo: the form (custom minutes with an error), or the ticket of
            // one or three new vouchers. Polls until each step is done, so a slow start only waits.
            auto *poll = new QTimer(window);
            auto step = std::make_shared<int>(0);
            QObject::connect(poll, &QTimer::timeout, window, [window, &bridge, what, file, poll, step] {
                AppController &app = bridge.controller();
                if (app.state().screen != AppScreen::home) {
                    const auto profiles = bridge.profiles();
                    if (!profiles.isEmpty() && !app.state().connecting)
                        bridge.connectProfile(profiles.first().toMap().value(QStringLiteral("id")).toString());
                    return;
                }
                auto *tab = window->findChild<QQuickItem *>(QStringLiteral("create-tab"));
                auto *form = tab ? tab->property("model").value<CreateFormModel *>() : nullptr;
                if (form && form->selectedSiteIndex() < 0 && !app.state().sites.isEmpty())
                    form->selectSite(0);
                if (!form || !form->loaded() || !form->canQuickCreate())
                    return;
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
                if (what.startsWith(QLatin1String("create-result")) && !form->hasResult())
                    return;
                poll->stop();
                QTimer::singleShot(600, window, [window, file] {
                    const bool saved = window->grabWindow().save(file);
                    QCoreApplication::exit(saved ? 0 : 1);
                });
            });
            poll->start(200);
            return;
        } else if (what == QLatin1String("setup")) {
            bridge.startProfileSetup();
        } else if (what == QLatin1String("add-controller")) {
            bridge.showAddController();
            bridge.scan();
        } else if (what == QLatin1String("error")) {
            open("errorAlert", {{QStringLiteral("message"), QStringLiteral("Cannot reach the controller: connection refused")}});
        } else if (what == QLatin1String("certificate")) {
            open("certificateWarning",
                 {{QStringLiteral("expected"), QString()},
                  {QStringLiteral("hostName"), QStringLiteral("192.168.1.1")},
                  {QStringLiteral("presented"), QStringLiteral("3f9a0c41d2e87b65a1c4f0e9d8b7a6c5e4f3a2b1c0d9e8f7a6b5c4d3e2f1a0b9")}});
        } else if (what.startsWith(QLatin1String("voucher"))) {
            // Step by step as the demo answers: connect, the tab, the list, then the search, selection or sheet.
            auto *poll = new QTimer(window);
            auto step = std::make_shared<int>(-1);
            QObject::connect(poll, &QTimer::timeout, window, [window, &bridge, what, file, poll, step] {
                auto *tab = window->findChild<QQuickItem *>(QStringLiteral("vouchers-tab"));
                auto *model = tab ? tab->property("model").value<VoucherListModel *>() : nullptr;
                if (*step == -1) {
                    const auto profiles = bridge.profiles();
                    if (!profiles.isEmpty()) {
                        bridge.connectProfile(profiles.first().toMap().value(QStringLiteral("id")).toString());
                        *step = 0;
                    }
                } else if (*step == 0 && bridge.screen() == QLatin1String("home") && !bridge.connecting()) {
                    bridge.selectTab(QStringLiteral("vouchers"));
                    *step = 1;
                } else if (*step == 1 && model && model->totalCount() > 0 && !model->loading()) {
                    if (what == QLatin1String("vouchers-search")) {
                        if (auto *search = tab->findChild<QQuickItem *>(QStringLiteral("voucher-search")))
                            search->setProperty("text", QStringLiteral("no such voucher"));
                    } else if (what == QLatin1String("vouchers-select")) {
                        model->setSelecting(true);
                        for (int row : {0, 2, 3})
                            model->toggle(model->idAt(row));
                    } else if (what == QLatin1String("voucher-sheet")) {
                        QMetaObject::invokeMethod(tab, "openRow", Q_ARG(int, 0));
                    }
                    *step = 2;
                    poll->stop();
                    QTimer::singleShot(900, window, [window, file] {
                        const bool saved = window->grabWindow().save(file);
                        QCoreApplication::exit(saved ? 0 : 1);
                    });
                }
            });
            poll->start(200);
            // A demo that never gets there still leaves a picture behind.
            QTimer::singleShot(20000, window, [window, file, step] {
                if (*step < 2)
                    QCoreApplication::exit(window->grabWindow().save(file) ? 2 : 1);
            });
            return;
        } else if (what.startsWith(QLatin1String("print-"))) {
            showPrintWizard(host, what);
        } else if (what.startsWith(QLatin1String("wifi"))) {
            const auto profiles = bridge.profiles();
            if (!profiles.isEmpty())
                bridge.connectProfile(profiles.first().toMap().value(QStringLiteral("id")).toString());
            stageWifi(window, bridge, demo, what, [window, file] {
                const bool saved = window->grabWindow().save(file);
                QCoreApplication::exit(saved ? 0 : 1);
            });
            return;
        } else if (what == QLatin1String("share")) {
            defaultShareSheet()->shareText(QStringLiteral("Guest WiFi voucher: 12345-67890\nValid for 1 day, 1 guest."),
                                           QStringLiteral("Your WiFi voucher"), std::nullopt);
        }
        const bool connects = what == QLatin1String("connected") || what == QLatin1String("switcher") ||
                              what == QLatin1String("controllers") || what == QLatin1String("share-profile");
        const bool printing = what.startsWith(QLatin1String("print-"));
        QTimer::singleShot(connects ? 3000 : printing ? 1800 : 900, window, [window, file] {
            const bool saved = window->grabWindow().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

} // namespace

void presentWindow(QWindow *window) {
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

void openForwarded(QQuickWindow *window, AppBridge *bridge, const QStringList &arguments) {
    presentWindow(window);
    for (const QString &link : shareLinks(arguments))
        bridge->receiveShareLink(link);
}

ClientFactory loopbackOnly(ClientFactory inner) {
    return [inner = std::move(inner)](QString host, QString apiKey, std::optional<std::shared_ptr<CertificatePin>> pin) {
        const QString name = UnifiClient::normalizeRoot(host).host();
        const bool local = name == QLatin1String("127.0.0.1") || name == QLatin1String("localhost") ||
                           name == QLatin1String("::1");
        // Port 9 (discard) is closed on a normal machine: the connection is refused at once.
        return inner(local ? host : QStringLiteral("127.0.0.1:9"), apiKey, pin);
    };
}

AppBridge *installServices(QQmlEngine &engine, ProviderContainer &container, RevererOdi &root) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        qmlRegisterSingletonType<AppController>("QuorvelServices", 1, 0, "App", [](QQmlEngine *e, QJSEngine *) {
            return engineService<AppController>(e, "quorvelController");
        });
        qmlRegisterSingletonType<RevererOdi>("QuorvelServices", 1, 0, "Root", [](QQmlEngine *e, QJSEngine *) {
            return engineService<RevererOdi>(e, "quorvelRoot");
        });
        qmlRegisterSingletonType<AppBridge>("QuorvelServices", 1, 0, "Bridge", [](QQmlEngine *e, QJSEngine *) {
            return engineService<AppBridge>(e, "quorvelBridge");
        });
        qmlRegisterType<ControllerReachability>("QuorvelServices", 1, 0, "ControllerReachability");
        qmlRegisterUncreatableType<BiometricGateModel>("QuorvelServices", 1, 0, "BiometricGateModel",
                                                       QStringLiteral("read Bridge.gate"));
    });
    auto *context = new AppContext(container, &engine);
    AppContext::install(engine, context);
    // The appearance root decides the language; the screen models follow it through the context.
    context->setLanguage(root.language());
    QObject::connect(&root, &RevererOdi::languageChanged, context, [context, &root] { context->setLanguage(root.language()); });
    auto *bridge = new AppBridge(container, root, &engine);
    bridge->setContext(context);
    engine.setProperty("quorvelController", QVariant::fromValue(container.read(appControllerProvider).get()));
    engine.setProperty("quorvelRoot", QVariant::fromValue(&root));
    engine.setProperty("quorvelBridge", QVariant::fromValue(bridge));
    return bridge;
}

QQuickItem *loadScreens(QQmlEngine &engine, QQuickWindow *window) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Main.qml")));
    QObject *object = component.isError() ? nullptr : component.beginCreate(engine.rootContext());
    auto *content = qobject_cast<QQuickItem *>(object);
    if (!content) {
        delete object;
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // What the window showed before (the launch backdrop) gives way to the screens.
    const QList<QQuickItem *> before = window->contentItem()->childItems();
    content->setParentItem(window->contentItem());
    // Also a child object of the window, so the window's findChild reaches every screen.
    content->setParent(window);
    QQmlEngine::setObjectOwnership(content, QQmlEngine::CppOwnership);
    component.completeCreate();
    for (QQuickItem *item : before)
        delete item;
    return content;
}

int runApplication(Launch &launch) {
    QCommandLineParser &parser = *launch.parser;
    QQuickWindow *window = launch.window;
    auto &app = *qApp;
    const bool selfTest = parser.isSet(QStringLiteral("self-test"));
    const bool preview = parser.isSet(QStringLiteral("preview"));
    const bool screenshot = parser.isSet(QStringLiteral("screenshot"));
    const bool demo = parser.isSet(QStringLiteral("demo"));

    if (selfTest)
        g_previousHandler = qInstallMessageHandler(selfTestHandler);

    std::vector<ProviderContainer::Override> overrides;
    const QString showing = parser.value(QStringLiteral("show"));
    if (preview || selfTest || screenshot) {
        Profile cafe;
        cafe.id = QStringLiteral("p-cafe");
        cafe.name = QStringLiteral("Café Aurora");
        SavedController front;
        front.id = QStringLiteral("https://192.168.1.1");
        front.name = QStringLiteral("Front desk");
        front.host = QStringLiteral("192.168.1.1");
        SavedController garden;
        garden.id = QStringLiteral("https://10.0.20.2");
        garden.name = QStringLiteral("Garden terrace");
        garden.host = QStringLiteral("10.0.20.2");
        cafe.controllers = {front, garden};
        cafe.activeControllerId = front.id;
        Profile office;
        office.id = QStringLiteral("p-office");
        office.name = QStringLiteral("Harbour Office");
        overrides.push_back(ProviderContainer::overrideWith<ProfileStore>(
            profileStoreProvider, std::make_shared<FakeProfileStore>(QList<Profile>{cafe, office}, cafe.id)));
        std::shared_ptr<SettingsStore> settings;
        if (showing == QLatin1String("onboarding"))
            settings = std::make_shared<InMemorySettingsStore>();
        else
            settings = InMemorySettingsStore::returningUser(showing == QLatin1String("lock"));
        overrides.push_back(ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings));
        appendMemoryOnlyServices(overrides);
        overrides.push_back(ProviderContainer::overrideWith<ClientFactory>(
            clientFactoryProvider, std::make_shared<ClientFactory>(loopbackOnly(defaultClientFactory()))));
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The demo: a simulated controller inside the process, found by a simulated scan, and one
    // ready profile for it; nothing is stored and nothing leaves 127.0.0.1.
    std::shared_ptr<DemoRun> demoRun;
    if (demo) {
        demoRun = std::make_shared<DemoRun>();
        if (parser.isSet(QStringLiteral("demo-vouchers")))
            demoRun->setVoucherCount(parser.value(QStringLiteral("demo-vouchers")).toInt());
        // A first start: the demo opens with the introduction (screenshots skip it unless they show it).
        const bool introduction = !screenshot || showing == QLatin1String("onboarding");
        overrides = demoRun->overrides(introduction ? std::make_shared<InMemorySettingsStore>()
                                                    : InMemorySettingsStore::returningUser());
        appendMemoryOnlyServices(overrides);
        // The demo is used like the application: with the tray and its quick-create entries.
        if (!screenshot)
            overrides.push_back(ProviderContainer::overrideWith<MenuBarService>(
                menuBarServiceProvider, std::make_shared<DesktopTrayService>()));
    }
    ProviderContainer container(std::move(overrides));
    WatchBridge::registerBridge(container);
    // The output builders reach the share sheet and the printer through these defaults.
    setDefaultShareSheet(container.read(shareSheetProvider).get());
    setDefaultPrintService(container.read(printServiceProvider).get());

    auto engine = std::make_unique<QQmlEngine>();
    RevererOdi root(engine.get());
    AppBridge *bridge = installServices(*engine, container, root);
    bridge->setDemo(demo);
    AppContext::of(*engine)->setDemo(demo);
    if (demoRun)
        bridge->setDemoApiKey(demoRun->apiKey());
    // The in-app share page answers the desktop share sheet's requests.
    if (auto *desktopSheet = dynamic_cast<DesktopShareSheet *>(container.read(shareSheetProvider).get()))
        bridge->setShareSheet(desktopSheet);
    if (screenshot)
        bridge->setReducedMotion(true);

    if (selfTest) {
        // Compile everything first, so a broken component is named rather than its first user.
        QDirIterator it(QStringLiteral(":/qt/qml/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(QLatin1String("/Theme.qml")) || file.endsWith(QLatin1String("/Dialogs.qml")) ||
                file.endsWith(QLatin1String("/Navigation.qml")))
                continue;
            QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc") + file));
            if (component.isError())
                g_qmlProblems << component.errorString();
        }
    }
    std::unique_ptr<QQuickItem> content(loadScreens(*engine, window));
    if (!content) {
        for (const QString &p : std::as_const(g_qmlProblems))
            std::fprintf(stderr, "  %s\n", qPrintable(p));
        return 1;
    }
    // Goes before the container and the screens.
    std::unique_ptr<TrayQuickCreate> quickCreate;
    if (auto tray = std::dynamic_pointer_cast<DesktopTrayService>(container.read(menuBarServiceProvider))) {
        tray->setWindow(window);
        quickCreate = std::make_unique<TrayQuickCreate>(container, tray, root);
    }
    // A share link on the command line, or from a later start, opens the import's paste dialog;
    // a later start brings the window to the front.
    for (const QString &link : shareLinks(parser.positionalArguments()))
        bridge->receiveShareLink(link);
    launch.argumentsReceived = [window, bridge](const QStringList &arguments) {
        openForwarded(window, bridge, arguments);
    };
    for (const QStringList &arguments : std::exchange(launch.earlyArguments, {}))
        openForwarded(window, bridge, arguments);
    // The demo's controller starts once the screens are up, unless a screen needed it before.
    if (demoRun)
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [demoRun] {
                try {
                    demoRun->start();
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "demo: %s\n", e.what());
                    QCoreApplication::exit(1);
                }
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));

    // Screens and services go in this order whichever way the run ends.
    const auto finish = [&](int code) {
        launch.argumentsReceived = nullptr;
        quickCreate.reset();
        content.reset();
        engine.reset();
        setDefaultShareSheet(nullptr);
        return code;
    };

    if (selfTest) {
        window->show();
        const int code = runSelfTest(*engine, window);
        qInstallMessageHandler(g_previousHandler);
        return finish(code);
    }

    if (screenshot) {
        window->show();
        runScreenshot(window, *bridge, showing, parser.value(QStringLiteral("screenshot")), demoRun.get());
        return finish(app.exec());
    }

    // Start-up measurement of the screens: QUORVEL_EXIT_AFTER_FIRST_FRAME=screens prints a marker
    // at the first frame that shows them (the first one after they are built) and quits; the
    // window's first frame itself is the launcher's.
    if (qEnvironmentVariable("QUORVEL_EXIT_AFTER_FIRST_FRAME") == QLatin1String("screens")) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
            std::printf("screens\n");
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    // The icon the window manager shows where no desktop entry names it, once the screens are up.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [] { QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(QUORVEL_APP_ID))); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Shown already, unless the launcher could not: then now.
    if (!window->isVisible()) {
        window->show();
        window->requestActivate();
    }
    return finish(app.exec());
}

} // namespace quorvel
