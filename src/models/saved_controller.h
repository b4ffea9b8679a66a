#pragma once

#include "models/controller_kind.h"
#include "models/json.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

/** Everything needed to reach one controller again. */
struct SavedController {
    QString id;
    QString name;
    QString host;
    QString apiKey;
    std::optional<QString> username;
    std::optional<QString> password;
    bool rememberAdminPassword = false;
    std::optional<QString> certFingerprint;
    bool viaProxy = false;
    /** How the controller took the administrator's login when it last did; `unknown` before. */
    ControllerKind kind = ControllerKind::unknown;
    std::optional<QDateTime> lastUsedAt;
    /** The site last chosen on this controller; records stored before it existed have none. */
    std::optional<QString> siteId;

    /** A copy that differs only in its certificate fingerprint. */
    SavedController copyWith(std::optional<QString> newCertFingerprint) const;

    Json toJson() const;
    static SavedController fromJson(const Json &json);

    friend bool operator==(const SavedController &, const SavedController &) = default;
};

size_t qHash(const SavedController &c, size_t seed = 0);
