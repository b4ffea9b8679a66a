#pragma once

#include "models/site.h"

#include <QList>
#include <QString>

#include <optional>

/**
 * The site to work on right after connecting: the one remembered for the controller while it
 * still has it, else its only site; none when several sites leave the choice to the user.
 */
std::optional<Site> initialSite(const QList<Site> &sites, const std::optional<QString> &rememberedId);

/** The site offered first when the user chooses: the one whose short name is "default", if any. */
std::optional<Site> suggestedSite(const QList<Site> &sites);
