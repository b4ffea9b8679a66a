#pragma once

#include <QString>

#include <optional>

/**
 * Whether the user asked the platform for less motion (animations turned off). Read from the
 * desktop's own setting: GNOME's "enable-animations", KDE's animation speed of zero, Windows'
 * client-area animation switch. QUORVEL_REDUCED_MOTION=1 or 0 overrides it.
 */
namespace MotionPreference {

bool reducedMotion();

/** KDE's setting as read from a kdeglobals file: nothing when the file does not decide. */
std::optional<bool> reducedMotionFromKdeGlobals(const QString &path);

} // namespace MotionPreference
