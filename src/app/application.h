#pragma once

class QQuickWindow;

namespace quorvel {

/** Start-up: prepares the application and its window, runs the root, returns the exit code. */
int runApplication(int argc, char *argv[]);

/** Size 1180 × 820, minimum 720 × 560, title, normal state, centred on its screen. */
void applyWindowOptions(QQuickWindow *window);

} // namespace quorvel
