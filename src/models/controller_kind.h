#pragma once

#include <QString>

#include <optional>

/**
 * How a controller takes an administrator's login and where it serves its classic API: a console
 * logs in at "/api/auth/login" and serves the classic API under "/proxy/network"; a self-hosted
 * Network application logs in at "/api/login" and serves it at the root.
 */
enum class ControllerKind { unknown, console, selfHosted };

/** The stored name of a known kind; absent for `unknown`. */
inline std::optional<QString> controllerKindName(ControllerKind kind) {
    switch (kind) {
    case ControllerKind::console:
        return QStringLiteral("console");
    case ControllerKind::selfHosted:
        return QStringLiteral("selfHosted");
    case ControllerKind::unknown:
        break;
    }
    return std::nullopt;
}

/** The kind of a stored name; `unknown` for anything else. */
inline ControllerKind controllerKindFromName(const QString &name) {
    if (name == QLatin1String("console"))
        return ControllerKind::console;
    if (name == QLatin1String("selfHosted"))
        return ControllerKind::selfHosted;
    return ControllerKind::unknown;
}
