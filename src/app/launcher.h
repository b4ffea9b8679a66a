#pragma once

#include <QStringList>

#include <functional>

class QCommandLineParser;

namespace quorvel {

struct Launch;

/**
 * A program of its own on the launcher's start (the screenshot tool): its options beside the
 * application's, and its run in place of the application module's. Such a run stands on its own,
 * beside a running instance, and gets the window hidden until its content is in place.
 */
struct LaunchVariant {
    std::function<void(QCommandLineParser &parser)> addOptions;
    std::function<int(Launch &launch)> run;
};

/**
 * The program's start: answers the command line, becomes the user's one instance (or hands the
 * arguments to the running one), starts the QML engine while a second thread loads the
 * application module, and puts the window on screen with the splash's backdrop while the module
 * compiles its screens on the engine's loader thread; the module then fills the window. The
 * first frame waits for none of the module's libraries.
 */
int launch(int argc, char *argv[], const LaunchVariant *variant = nullptr);

/** Where the application module is looked for: its installed folder, then beside the program. */
QStringList applicationModuleCandidates();

} // namespace quorvel
