/*
 * Picks a site from a list by exact comparison and returns a copy, or nothing when none qualifies.
 */
#include "models/site_choice.h"

std::optional<Site> initialSite(const QList<Site> &sites, const std::optional<QString> &rememberedId) {
    if (rememberedId)
        for (const Site &site : sites)
            if (site.id == *rememberedId)
                return site;
    // A remembered id that is no longer listed also ends up here.
    if (sites.size() == 1)
        return sites.first();
    return std::nullopt;
}

std::optional<Site> suggestedSite(const QList<Site> &sites) {
    for (const Site &site : sites)
        if (site.internalReference == QStringLiteral("default"))
            return site;
    return std::nullopt;
}
