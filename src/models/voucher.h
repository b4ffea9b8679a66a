#pragma once

#include "models/json.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

/** A hotspot voucher as the controller reports it. */
struct Voucher {
    QString id;
    QString code;
    std::optional<QString> name;
    std::optional<qint64> timeLimitMinutes;
    std::optional<qint64> authorizedGuestLimit;
    std::optional<qint64> authorizedGuestCount;
    bool expired = false;
    /**
     * Instants as the readers give them, in UTC (cheap to make, compare and sort); whatever shows
     * one as a date or time turns it into local time first.
     */
    std::optional<QDateTime> expiresAt;
    std::optional<QDateTime> createdAt;

    static Voucher fromJson(const Json &json);

    /** Ten characters split 5 + 5 with a hyphen; other codes unchanged. */
    QString formattedCode() const;
    /** The trimmed name worth showing; empty when absent, blank or exactly "Voucher". */
    QString displayName() const;
    bool isExpired(const QDateTime &now) const;
    bool matchesQuery(const QString &query) const;
    QString toString() const;

    /** Two vouchers are the same when id and code agree. */
    friend bool operator==(const Voucher &a, const Voucher &b) { return a.id == b.id && a.code == b.code; }
};
Q_DECLARE_METATYPE(Voucher)
