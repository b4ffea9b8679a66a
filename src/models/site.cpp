#include "models/site.h"

Site Site::fromJson(const Json &json) {
    Site site;
    if (auto id = json::optTextAt(json, "id"))
        site.id = *id;
    else if (auto legacyId = json::optTextAt(json, "_id"))
        site.id = *legacyId;

    // Kept for finding the site on the classic API; an empty reference names nothing.
    if (auto reference = json::optTextAt(json, "internalReference"); reference && !reference->isEmpty())
        site.internalReference = *reference;

    for (const char *key : {"name", "internalReference", "desc"}) {
        if (auto name = json::optTextAt(json, key)) {
            site.name = *name;
            return site;
        }
    }
    site.name = site.id.isEmpty() ? QStringLiteral("site") : site.id;
    return site;
}
