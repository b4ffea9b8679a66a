#pragma once

#include "app/application.h"

#include <QString>

namespace quorvel {

/**
 * The staging of one screenshot: `what` (see the tool's --show) is opened in the window once the
 * screens are up, then the window is saved as a PNG to `file` and the run ends (exit code 0, or 1
 * when the file cannot be written).
 */
Staging screenshotStaging(const QString &what, const QString &file);

} // namespace quorvel
