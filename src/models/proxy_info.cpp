/*
 * Recognises a proxy service by its description and condenses what it grants into one line of
 * text. fromJson checks the service name before anything else; after that a missing list takes a
 * default, while one of the wrong type voids the whole answer.
 */
#include "models/proxy_info.h"

namespace {

/** The elements' text forms; absent when the member is present but not an array. */
std::optional<QStringList> textList(const Json &object, const char *key, const QStringList &fallback) {
    if (!json::present(object, key))
        return fallback;
    const Json &value = object.at(key);
    if (!value.is_array())
        return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(value.size()));
    for (const Json &element : value)
        out.append(json::text(element));
    return out;
}
} // namespace

std::optional<ProxyInfo> ProxyInfo::fromJson(const Json &json) {
    if (!json.is_object())
        return std::nullopt;
    const auto service = json.find("service");
    if (service == json.end() || !service->is_string() || service->get<std::string>() != serviceName)
        return std::nullopt;

    ProxyInfo info;
    info.token = json::textAt(json, "token");
    // "sites" or "scopes" of the wrong kind make the answer unusable as a whole.
    auto sites = textList(json, "sites", {QStringLiteral("*")});
    // A missing "sites" becomes "*", which means no restriction, whereas missing "scopes" grant
    // nothing. An empty "sites" array is kept as it is and counts as restricted.
    auto scopes = textList(json, "scopes", {});
    if (!sites || !scopes)
        return std::nullopt;
    info.sites = *sites;
    info.scopes = *scopes;

    const auto limits = json.find("limits");
    if (limits != json.end() && limits->is_object())
        info.maxVouchersPerRequest = json::integerAt(*limits, "maxVouchersPerRequest");
    return info;
}

// Two sites, only the scope "vouchers:create" and a limit of 50 give "via proxy · 2 sites · cannot
// revoke · max 50 per request". A token that may both create and revoke adds no part about rights.
QString ProxyInfo::summary() const {
    QStringList parts{QStringLiteral("via proxy")};
    if (isSiteScoped())
        parts.append(sites.size() == 1 ? QStringLiteral("1 site")
                                       : QStringLiteral("%1 sites").arg(sites.size()));
    if (canCreate() || canRevoke()) {
        if (!canRevoke())
            parts.append(QStringLiteral("cannot revoke"));
    } else {
        parts.append(QStringLiteral("read-only"));
    }
    if (maxVouchersPerRequest)
        parts.append(QStringLiteral("max %1 per request").arg(*maxVouchersPerRequest));
    return parts.join(QStringLiteral(" \u00B7 "));
}
