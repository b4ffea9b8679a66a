#pragma once

#include <QStringList>

namespace quorvel {

/**
 * The program's start: answers the command line, becomes the user's one instance (or hands the
 * arguments to the running one), puts the window on screen with the splash's backdrop, and only
 * then loads the application module, which fills the window. The libraries of the screens, the
 * stores and the demo are not loaded before the first frame.
 */
int launch(int argc, char *argv[]);

/** Where the application module is looked for: its installed folder, then beside the program. */
QStringList applicationModuleCandidates();

} // namespace quorvel
