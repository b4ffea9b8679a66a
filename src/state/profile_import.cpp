/*
 * Looks through the saved profiles in order and returns the first in which every shared controller
 * has a match; further controllers in that profile do not prevent it.
 */
#include "state/profile_import.h"

#include "models/controller_address.h"

#include <algorithm>

std::optional<Profile> savedProfileFor(const QList<Profile> &profiles, const ProfileShare &share) {
    // all_of is true for an empty range, so without this check an empty share would match the
    // first saved profile.
    if (share.controllers.isEmpty())
        return std::nullopt;
    const auto holdsAll = [&share](const Profile &profile) {
        return std::all_of(share.controllers.cbegin(), share.controllers.cend(), [&](const SharedController &shared) {
            const QString address = controllerAddress(shared.host);
            return std::any_of(profile.controllers.cbegin(), profile.controllers.cend(), [&](const SavedController &c) {
                return controllerAddress(c.host) == address && c.apiKey == shared.apiKey;
            });
        });
    };
    for (const Profile &profile : profiles)
        if (holdsAll(profile))
            return profile;
    return std::nullopt;
}
