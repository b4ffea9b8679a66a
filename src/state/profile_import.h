#pragma once

#include "models/profile.h"
#include "models/profile_share.h"

#include <QList>

#include <optional>

/**
 * The saved profile a share code would only copy: one that already holds every shared controller
 * (the same normalised address with the same API key). None when anything differs, so a changed
 * key or an added controller is imported as a new profile.
 */
std::optional<Profile> savedProfileFor(const QList<Profile> &profiles, const ProfileShare &share);
