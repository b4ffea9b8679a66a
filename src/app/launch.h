#pragma once

#include <QStringList>

#include <functional>

class QCommandLineParser;
class QQuickWindow;

namespace quorvel {

/**
 * What the small start-up program hands to the application module it loads: the parsed command
 * line and the window, which is already on screen with the splash's backdrop unless the run
 * needs it hidden until its content is in place (self-test, a staged run).
 */
struct Launch {
    QCommandLineParser *parser = nullptr;
    QQuickWindow *window = nullptr;
    /**
     * Set by the application: what it does with the arguments a later start hands over (outside
     * input, to be checked before use).
     */
    std::function<void(const QStringList &)> argumentsReceived;
    /** What later starts handed over before the application set `argumentsReceived`. */
    QList<QStringList> earlyArguments;
};

/** The application module's entry point, by this name. */
using RunApplication = int (*)(Launch *launch);
inline constexpr char kRunApplicationSymbol[] = "quorvel_run_application";

} // namespace quorvel
