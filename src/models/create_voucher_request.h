#pragma once

#include "models/json.h"

#include <QString>

#include <optional>

/** What the create form or a preset asks the controller to create. */
struct CreateVoucherRequest {
    QString name;
    int count = 1;
    qint64 timeLimitMinutes = 0;
    int authorizedGuestLimit = 1;
    std::optional<qint64> dataUsageLimitMBytes;
    std::optional<qint64> rxRateLimitKbps;
    std::optional<qint64> txRateLimitKbps;

    /** Members in order: name, count, timeLimitMinutes, authorizedGuestLimit, then the present limits. */
    Json toJson() const;

    friend bool operator==(const CreateVoucherRequest &, const CreateVoucherRequest &) = default;
};
