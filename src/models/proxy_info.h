#pragma once

#include "models/json.h"

#include <QStringList>

#include <optional>
#include <string_view>

/** What a proxy service in front of a controller grants the token in use. */
struct ProxyInfo {
    QString token;
    QStringList sites;
    QStringList scopes;
    std::optional<qint64> maxVouchersPerRequest;

    /** The "service" member of the proxy service's description. */
    static constexpr std::string_view serviceName = "zedaz-odeduri-zured";

    /** Absent unless the answer is an object whose "service" names the proxy. */
    static std::optional<ProxyInfo> fromJson(const Json &json);

    bool hasScope(const QString &scope) const { return scopes.contains(scope); }
    bool canCreate() const { return hasScope(QStringLiteral("vouchers:create")); }
    bool canRevoke() const { return hasScope(QStringLiteral("vouchers:revoke")); }
    bool isSiteScoped() const { return !sites.contains(QStringLiteral("*")); }
    QString summary() const;

    friend bool operator==(const ProxyInfo &, const ProxyInfo &) = default;
};
