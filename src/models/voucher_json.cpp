#include "models/voucher.h"

Voucher Voucher::fromJson(const Json &json) {
    Voucher v;
    v.id = json::textAt(json, "id");
    v.code = json::textAt(json, "code");
    v.name = json::optTextAt(json, "name");
    v.timeLimitMinutes = json::integerAt(json, "timeLimitMinutes");
    v.authorizedGuestLimit = json::integerAt(json, "authorizedGuestLimit");
    v.authorizedGuestCount = json::integerAt(json, "authorizedGuestCount");
    if (json.is_object()) {
        const auto it = json.find("expired");
        v.expired = it != json.end() && it->is_boolean() && it->get<bool>();
    }
    v.expiresAt = json::dateAt(json, "expiresAt");
    v.createdAt = json::dateAt(json, "createdAt");
    return v;
}
