#include "app/application.h"

#include "platform/print_service.h"
#include "platform/receipt_printer.h"
#include "platform/product.h"
#include "ui/shell/reverer_odi.h"
#include "ui/common/app_context.h"
#include "ui/controls/icon_provider.h"
#include "ui/shell/shell_model.h"
#include "ui/shell/biometric_gate_model.h"
#include "ui/shell/tray_quick_create.h"
#include "platform/desktop_tray_service.h"
#include "platform/file_export.h"
#include "platform/watch_bridge.h"
#include "state/app_controller.h"
#include "state/device_providers.h"
#include "state/language.h"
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

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QCommandLineParser>
#include <QQmlEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/qqml.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace quorvel {

namespace {

/** The screens' root file. */
const QString kScreensUrl = QStringLiteral("qrc:/qt/qml/Quorvel/Main.qml");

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
            name == QLatin1String("Navigation") || name == QLatin1String("PageFocus"))
            continue;
        const QUrl url(QStringLiteral("qrc") + file);
        QQmlComponent component(&engine, url);
        if (component.isError()) {
            g_qmlProblems << component.errorString();
            continue;
        }
        // A toast is the toast layer's delegate: its properties come from the layer's model, and
        // the layer makes one when it shows a toast.
        if (name == QLatin1String("Toast"))
            continue;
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

/**
 * Runs that keep nothing: WiFi preferences, label templates and the receipt printer in memory, no
 * tray icon. (Their profiles and settings are given by the caller.)
 */
void appendMemoryOnlyServices(std::vector<ProviderContainer::Override> &overrides) {
    overrides.push_back(ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider,
                                                                        std::make_shared<NoopMenuBarService>()));
    overrides.push_back(ProviderContainer::overrideWith<WifiPasswordStore>(
        wifiPasswordStoreProvider, std::make_shared<InMemoryWifiPasswordStore>()));
    overrides.push_back(ProviderContainer::overrideWith<LabelTemplateStore>(
        labelTemplateStoreProvider, std::make_shared<LabelTemplateStore>(std::make_shared<InMemoryKeyValueStore>())));
    overrides.push_back(ProviderContainer::overrideWith<ReceiptPrinterStore>(
        receiptPrinterStoreProvider, std::make_shared<ReceiptPrinterStore>(std::make_shared<InMemoryKeyValueStore>())));
}

} // namespace

void presentWindow(QWindow *window) {
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

void openForwarded(QQuickWindow *window, ShellModel *shell, const QStringList &arguments) {
    presentWindow(window);
    for (const QString &link : shareLinks(arguments))
        shell->receiveShareLink(link);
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

ShellModel *installServices(QQmlEngine &engine, ProviderContainer &container, RevererOdi &root) {
    auto *context = new AppContext(container, &engine);
    AppContext::install(engine, context);
    IconImageProvider::install(engine);
    // The appearance root follows the language choice as soon as it is known and on every change;
    // it decides the language, and the screen models follow it through the context.
    const std::shared_ptr<LanguageController> language = container.read(languageProvider);
    QObject::connect(language.get(), &LanguageController::changed, &root,
                     [&root, language = std::weak_ptr(language)] {
                         if (const auto l = language.lock())
                             root.setChosenLanguage(l->state());
                     });
    if (language->isLoaded())
        root.setChosenLanguage(language->state());
    context->setLanguage(root.language());
    QObject::connect(&root, &RevererOdi::languageChanged, context, [context, &root] { context->setLanguage(root.language()); });
    auto *shell = new ShellModel(*context, root, &engine);
    ShellModel::install(engine, shell);
    BiometricGateModel::install(engine, new BiometricGateModel(container, shell));
    return shell;
}

QQuickItem *loadScreens(QQmlEngine &engine, QQuickWindow *window) {
    // Waits for what the loader thread has left to do of a compile started ahead.
    QQmlComponent component(&engine, QUrl(kScreensUrl));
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
    // The screens take the backdrop's place in a window that a screen reader may have read
    // already: it is told of the new content, or it keeps showing the backdrop alone.
    if (QAccessible::isActive()) {
        QAccessibleEvent created(content, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
    return content;
}

void prepareApplication(Launch &launch) {
    if (!launch.engine || launch.prepared)
        return;
    // The loader thread reads the screens' files and what they import while this thread puts the
    // window on screen and starts the services; loadScreens then waits for what is left.
    launch.prepared = std::make_unique<QQmlComponent>(launch.engine.get(), QUrl(kScreensUrl),
                                                      QQmlComponent::Asynchronous);
}

int runApplication(Launch &launch, const Staging *staging) {
    QCommandLineParser &parser = *launch.parser;
    QQuickWindow *window = launch.window;
    auto &app = *qApp;
    const bool selfTest = parser.isSet(QStringLiteral("self-test"));
    const bool preview = parser.isSet(QStringLiteral("preview"));
    const bool demo = parser.isSet(QStringLiteral("demo"));

    if (selfTest)
        g_previousHandler = qInstallMessageHandler(selfTestHandler);

    std::vector<ProviderContainer::Override> overrides;
    if (preview || selfTest || staging) {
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
            profileStoreProvider, staging && staging->profile
                                      ? std::make_shared<FakeProfileStore>(QList<Profile>{*staging->profile},
                                                                           staging->profile->id)
                                      : std::make_shared<FakeProfileStore>(QList<Profile>{cafe, office}, cafe.id)));
        const std::shared_ptr<SettingsStore> settings =
            staging ? staging->settings : InMemorySettingsStore::returningUser();
        overrides.push_back(ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings));
        appendMemoryOnlyServices(overrides);
        overrides.push_back(ProviderContainer::overrideWith<ClientFactory>(
            clientFactoryProvider, std::make_shared<ClientFactory>(loopbackOnly(defaultClientFactory()))));
    }
    // The demo: a simulated controller inside the process, found by a simulated scan, and one
    // ready profile for it; nothing is stored and nothing leaves 127.0.0.1.
    std::shared_ptr<DemoRun> demoRun;
    if (demo) {
        demoRun = std::make_shared<DemoRun>();
        if (parser.isSet(QStringLiteral("demo-vouchers")))
            demoRun->setVoucherCount(parser.value(QStringLiteral("demo-vouchers")).toInt());
        // A first start: the demo opens with the introduction (a staged run starts with its own settings).
        overrides = demoRun->overrides(staging ? staging->settings : std::make_shared<InMemorySettingsStore>());
        appendMemoryOnlyServices(overrides);
        // The demo is used like the application: with the tray and its quick-create entries.
        if (!staging)
            overrides.push_back(ProviderContainer::overrideWith<MenuBarService>(
                menuBarServiceProvider, std::make_shared<DesktopTrayService>()));
    }
    ProviderContainer container(std::move(overrides));
    WatchBridge::registerBridge(container);
    // The output builders reach the share sheet and the printer through these defaults.
    setDefaultShareSheet(container.read(shareSheetProvider).get());
    setDefaultPrintService(container.read(printServiceProvider).get());

    auto engine = launch.engine ? std::move(launch.engine) : std::make_unique<QQmlEngine>();
    // Goes before the engine.
    std::unique_ptr<QObject> prepared = std::move(launch.prepared);
    RevererOdi root(engine.get());
    ShellModel *shell = installServices(*engine, container, root);
    shell->setDemo(demo);
    AppContext::of(*engine)->setDemo(demo);
    if (demoRun)
        AppContext::of(*engine)->setDemoApiKey(demoRun->apiKey());
    // The in-app share page answers the desktop share sheet's requests.
    if (auto *desktopSheet = dynamic_cast<DesktopShareSheet *>(container.read(shareSheetProvider).get())) {
        shell->setShareSheet(desktopSheet);
    }
    if (staging)
        shell->setReducedMotion(true);

    if (selfTest) {
        // Compile everything first, so a broken component is named rather than its first user.
        QDirIterator it(QStringLiteral(":/qt/qml/Quorvel"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(QLatin1String("/Theme.qml")) || file.endsWith(QLatin1String("/Dialogs.qml")) ||
                file.endsWith(QLatin1String("/Navigation.qml")) || file.endsWith(QLatin1String("/PageFocus.qml")))
                continue;
            QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc") + file));
            if (component.isError())
                g_qmlProblems << component.errorString();
        }
    }
    std::unique_ptr<QQuickItem> content(loadScreens(*engine, window));
    prepared.reset();
    if (!content) {
        for (const QString &p : std::as_const(g_qmlProblems))
            std::fprintf(stderr, "  %s\n", qPrintable(p));
        return 1;
    }
    // Goes before the container and the screens.
    std::unique_ptr<TrayQuickCreate> quickCreate;
    if (auto tray = std::dynamic_pointer_cast<DesktopTrayService>(container.read(menuBarServiceProvider))) {
        tray->setWindow(window);
        // The tray's quick-create entries read the stored presets: after the window's first frame
        // with the screens, which does not wait for the store.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, content.get(),
            [&quickCreate, &container, &root, tray] {
                if (!quickCreate)
                    quickCreate = std::make_unique<TrayQuickCreate>(container, tray, root);
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    // A share link on the command line, or from a later start, opens the import's paste dialog;
    // a later start brings the window to the front.
    for (const QString &link : shareLinks(parser.positionalArguments()))
        shell->receiveShareLink(link);
    launch.argumentsReceived = [window, shell](const QStringList &arguments) {
        openForwarded(window, shell, arguments);
    };
    for (const QStringList &arguments : std::exchange(launch.earlyArguments, {}))
        openForwarded(window, shell, arguments);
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

    if (staging) {
        window->show();
        staging->begin(window, *shell, demoRun.get());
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
