#pragma once

namespace quorvel {

/** Start-up: prepares the application and its window, runs the root, returns the exit code. */
int runApplication(int argc, char *argv[]);

} // namespace quorvel
