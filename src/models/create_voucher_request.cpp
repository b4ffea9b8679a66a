/*
 * Writes the request as JSON. An unset limit leaves its key out instead of writing null, and the
 * order of the assignments fixes the key order.
 */
#include "models/create_voucher_request.h"

Json CreateVoucherRequest::toJson() const {
    Json j = Json::object();
    j["name"] = json::std(name);
    j["count"] = count;
    j["timeLimitMinutes"] = timeLimitMinutes;
    j["authorizedGuestLimit"] = authorizedGuestLimit;
    if (dataUsageLimitMBytes)
        j["dataUsageLimitMBytes"] = *dataUsageLimitMBytes;
    if (rxRateLimitKbps)
        j["rxRateLimitKbps"] = *rxRateLimitKbps;
    if (txRateLimitKbps)
        j["txRateLimitKbps"] = *txRateLimitKbps;
    return j;
}
