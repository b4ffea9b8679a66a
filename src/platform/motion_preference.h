#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/**
 * Whether the user asked the platform for less motion (animations turned off). Read from the
 * desktop's own setting: GNOME's "enable-animations", KDE's animation speed of zero, Windows'
 * client-area animation switch. QUORVEL_REDUCED_MOTION=1 or 0 overrides it.
 */
namespace MotionPreference {

/** Reads the desktop's setting; may wait for the desktop's settings service (any thread). */
bool reducedMotion();

/** What QUORVEL_REDUCED_MOTION decides, if it is set: known at once, without asking the desktop. */
std::optional<bool> forced();

/** KDE's setting as read from a kdeglobals file: nothing when the file does not decide. */
std::optional<bool> reducedMotionFromKdeGlobals(const QString &path);

/**
 * Whether GNOME's settings store may hold a value that differs from the defaults: a backend is
 * chosen (`GSETTINGS_BACKEND`), the user's dconf database under `configHome` exists, or an
 * administrator compiled databases into `systemDatabases`. Otherwise nothing was ever changed.
 */
bool settingsStoreMayHoldValues(const QString &configHome, const QString &systemDatabases, const QByteArray &backend);

} // namespace MotionPreference
