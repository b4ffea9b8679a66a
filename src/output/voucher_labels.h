#pragma once

#include "models/voucher.h"
#include "models/voucher_preset.h"

#include <QDateTime>
#include <QString>

#include <optional>

/** Minutes as the largest whole unit that divides them: days, hours or minutes ("en" or "de"). */
QString formatMinutes(const QString &language, qint64 minutes);

/** Texts derived from a voucher in an explicit language. */
namespace VoucherLabels {
/** The validity, absent when the voucher has no time limit of at least one minute. */
std::optional<QString> durationLabel(const QString &language, const Voucher &voucher);
/** The time left at `now` ("3h left"), "Expired", or absent without an expiry time. */
std::optional<QString> remainingLabel(const QString &language, const Voucher &voucher, const QDateTime &now);
/** Guests used, against the limit when there is one; absent without a guest count. */
std::optional<QString> guestUsageLabel(const QString &language, const Voucher &voucher);
} // namespace VoucherLabels

namespace VoucherPresetLabels {
/** One line describing a preset, e.g. "2 hours · 2 guests · ×5". */
QString summary(const QString &language, const VoucherPreset &preset);
} // namespace VoucherPresetLabels
