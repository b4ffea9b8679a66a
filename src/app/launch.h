#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class QCommandLineParser;
class QObject;
class QQmlEngine;
class QQuickWindow;

namespace quorvel {

/**
 * What the small start-up program hands to the application module it loads: the parsed command
 * line and the window, which is already on screen with the splash's backdrop unless the run
 * needs it hidden until its content is in place (self-test, a staged run).
 */
struct Launch {
    Launch();
    ~Launch();
    Launch(const Launch &) = delete;
    Launch &operator=(const Launch &) = delete;

    QCommandLineParser *parser = nullptr;
    QQuickWindow *window = nullptr;
    /**
     * The QML engine, when the launcher made it while the module was being linked; the module
     * takes it over (and makes its own where there is none).
     */
    std::unique_ptr<QQmlEngine> engine;
    /** What the module started ahead on that engine (the screens' compile); the run releases it. */
    std::unique_ptr<QObject> prepared;
    /**
     * Set by the application: what it does with the arguments a later start hands over (outside
     * input, to be checked before use).
     */
    std::function<void(const QStringList &)> argumentsReceived;
    /** What later starts handed over before the application set `argumentsReceived`. */
    QList<QStringList> earlyArguments;
};

/**
 * The application module's entry points, by these names. The launcher calls the first with its
 * engine as soon as both are there, before the window's first frame if it can: the module starts
 * compiling its screens on the engine's loader thread. The second runs the application.
 */
using PrepareApplication = void (*)(Launch *launch);
inline constexpr char kPrepareApplicationSymbol[] = "quorvel_prepare_application";
using RunApplication = int (*)(Launch *launch);
inline constexpr char kRunApplicationSymbol[] = "quorvel_run_application";

} // namespace quorvel
