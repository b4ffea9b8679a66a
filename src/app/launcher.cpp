#include "app/launcher.h"

#include "app/command_line.h"
#include "app/launch.h"
#include "app/launch_window.h"
#include "app/single_instance.h"
#include "platform/product.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QLibrary>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvel {

namespace {

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x0B1220));
    p.setColor(QPalette::WindowText, QColor(0xF1F5F9));
    p.setColor(QPalette::Base, QColor(0x111827));
    p.setColor(QPalette::Text, QColor(0xF1F5F9));
    p.setColor(QPalette::Button, QColor(0x1E293B));
    p.setColor(QPalette::ButtonText, QColor(0xF1F5F9));
    return p;
}

QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xF8FAFC));
    p.setColor(QPalette::WindowText, QColor(0x0F172A));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(0x0F172A));
    return p;
}

std::optional<QSize> sizeOption(const QCommandLineParser &parser) {
    if (!parser.isSet(QStringLiteral("size")))
        return std::nullopt;
    const QStringList parts = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    const QSize size(parts[0].toInt(), parts[1].toInt());
    return size.isValid() && !size.isEmpty() ? std::optional<QSize>(size) : std::nullopt;
}

/** Waits until the window has drawn its first frame (at most a second: it may never be exposed). */
void waitForFirstFrame(QQuickWindow *window) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
}

/** The application module's entry points; none where it could not be loaded. */
struct ApplicationModule {
    PrepareApplication prepare = nullptr;
    RunApplication run = nullptr;
};

ApplicationModule loadApplicationModule() {
    QString problems;
    for (const QString &path : applicationModuleCandidates()) {
        if (!QFileInfo::exists(path))
            continue;
        // Kept loaded until the process ends: the module owns code that runs until then.
        auto *library = new QLibrary(path);
        ApplicationModule module;
        module.prepare = reinterpret_cast<PrepareApplication>(library->resolve(kPrepareApplicationSymbol));
        module.run = reinterpret_cast<RunApplication>(library->resolve(kRunApplicationSymbol));
        if (module.prepare && module.run)
            return module;
        problems += QStringLiteral("\n  ") + library->errorString();
        delete library;
    }
    std::fprintf(stderr, "quorvel: the application module could not be loaded.%s\n",
                 problems.isEmpty() ? " It is not installed." : qPrintable(problems));
    return {};
}

/**
 * The C library's allocator, set before the first thread starts. By default every thread that
 * allocates gets a heap of its own (up to eight per core), and each keeps what it freed: the
 * voucher texts read on a worker thread, the QML loader's data and the TLS thread's buffers end up
 * in half a dozen heaps with free room in each. One heap serves the process instead (each thread
 * still keeps a small cache of its own, so the threads seldom wait for one another). And blocks
 * from 128 KiB up (a page of a controller's answer, the reader's buffers) always come straight
 * from the system and go back to it when freed: by default the allocator raises that bound after
 * the first such block is freed and then keeps their room in the heap. Settings given through the
 * environment (MALLOC_ARENA_MAX, MALLOC_MMAP_THRESHOLD_) are left as they are.
 */
void tuneAllocator() {
#if defined(__GLIBC__)
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 1);
    if (qEnvironmentVariableIsEmpty("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

Launch::Launch() = default;
Launch::~Launch() = default;

QStringList applicationModuleCandidates() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    // Installed: the module's folder under the library folder; in the build tree: beside the program.
    return {QDir::cleanPath(programDir.filePath(QStringLiteral(QUORVEL_MODULE_DIR "/" QUORVEL_APP_MODULE_NAME))),
            programDir.filePath(QStringLiteral(QUORVEL_APP_MODULE_NAME))};
}

int launch(int argc, char *argv[], const LaunchVariant *variant) {
    tuneAllocator();
    // Without TZ the C library checks /etc/localtime on every local-time conversion, which makes
    // reading long voucher lists several times slower.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication::setApplicationName(product::name());
    QCoreApplication::setOrganizationName(product::name());
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));

    QCommandLineParser parser;
    addApplicationOptions(parser);
    if (variant && variant->addOptions)
        variant->addOptions(parser);
    // --help and --version answer without a display.
    if (const auto code = answerHelpOrVersion(parser, argc, argv))
        return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(product::displayName());
    // The window's app id on Wayland, and the entry the desktop shows for it.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
    if (const auto code = rejectInvalidArguments(parser, app.arguments()))
        return *code;

    const bool selfTest = parser.isSet(QStringLiteral("self-test"));
    // One instance per user keeps the keychain to one process. Runs that keep nothing (the demo,
    // samples, self-test, a variant's) stand on their own.
    std::unique_ptr<SingleInstance> instance;
    if (!parser.isSet(QStringLiteral("demo")) && !parser.isSet(QStringLiteral("preview")) && !selfTest &&
        !variant) {
        instance = std::make_unique<SingleInstance>();
        switch (instance->claim(parser.positionalArguments())) {
        case SingleInstance::Role::Primary:
            break;
        case SingleInstance::Role::Forwarded:
            return 0;
        case SingleInstance::Role::Unreachable:
            std::fprintf(stderr, "quorvel: Quorvel is already running but does not answer.\n");
            return 1;
        case SingleInstance::Role::Unavailable:
            instance.reset();
            break;
        }
    }

    // The application module is read from disk and linked on a second thread while this one
    // starts the QML engine. Once both are there, the module starts compiling its screens on the
    // engine's loader thread, which reads them and Qt Quick's types while the window comes up and
    // draws its first frame.
    std::function<void()> whenLinked;
    std::future<ApplicationModule> module;
    if (!variant)
        module = std::async(std::launch::async, [&whenLinked] {
            ApplicationModule loaded = loadApplicationModule();
            // Told on this thread from its event loop, which waits for the window's first frame
            // if the engine came first.
            QMetaObject::invokeMethod(
                qApp, [&whenLinked] { whenLinked(); }, Qt::QueuedConnection);
            return loaded;
        });

    const QString theme = parser.value(QStringLiteral("theme"));
    if (theme == QLatin1String("dark"))
        QGuiApplication::setPalette(darkPalette());
    else if (theme == QLatin1String("light"))
        QGuiApplication::setPalette(lightPalette());

    Launch context;
    context.parser = &parser;
    ApplicationModule entries;
    bool linked = false;
    bool prepared = false;
    // The module's entry points once it is linked; `wait`: until it is.
    const auto link = [&](bool wait) {
        if (!linked && module.valid() &&
            (wait || module.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
            entries = module.get();
            linked = true;
        }
        return linked;
    };
    const auto prepare = [&](bool wait) {
        if (!prepared && context.engine && link(wait) && entries.prepare) {
            entries.prepare(&context);
            prepared = true;
        }
    };
    whenLinked = [&prepare] { prepare(true); };
    if (!variant) {
        context.engine = std::make_unique<QQmlEngine>();
        prepare(false);
    }

    std::unique_ptr<QQuickWindow> window = createLaunchWindow(sizeOption(parser));
    context.window = window.get();
    // A later start may hand over its arguments while the window is still coming up.
    if (instance)
        QObject::connect(instance.get(), &SingleInstance::argumentsReceived, window.get(),
                         [&context](const QStringList &arguments) {
                             if (context.argumentsReceived)
                                 context.argumentsReceived(arguments);
                             else
                                 context.earlyArguments << arguments;
                         });
    // The self-test and a variant's run show the window once their content is in place.
    if (!selfTest && !variant) {
        // Start-up measurement: QUORVEL_EXIT_AFTER_FIRST_FRAME=1 prints a marker at the first drawn
        // frame and quits (scripts/bench-startup compares it with a bare Qt Quick window).
        if (qEnvironmentVariable("QUORVEL_EXIT_AFTER_FIRST_FRAME") == QLatin1String("1"))
            QObject::connect(window.get(), &QQuickWindow::frameSwapped, &app, [] {
                std::printf("first-frame\n");
                std::fflush(stdout);
                // Only the way up is measured: leave without tearing anything down.
                std::_Exit(0);
            }, Qt::SingleShotConnection);
        window->show();
        window->requestActivate();
        waitForFirstFrame(window.get());
    }

    if (variant)
        return variant->run(context);
    if (!link(true) || !entries.run)
        return 1;
    prepare(true);
    return entries.run(&context);
}

} // namespace quorvel
