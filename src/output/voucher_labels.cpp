/*
 * Words durations, remaining time, guest usage and preset summaries in the chosen language.
 * Durations share one formatter, which picks the largest unit that divides the minutes exactly,
 * while remaining time is rounded down to a single unit. Labels without the data they need come
 * back as nullopt, so callers can leave the line out.
 */
#include "output/voucher_labels.h"

#include "l10n/app_localizations.h"

#include <QStringList>

// Nothing is rounded: 2880 gives "2 days", 1500 gives "25 hours" and 90 stays "90 min". A value of
// 0 counts as whole days and reads "0 days"; durationLabel filters it out beforehand.
QString formatMinutes(const QString &language, qint64 minutes) {
    const AppLocalizations l10n(language);
    if (minutes % 1440 == 0) {
        const qint64 n = minutes / 1440;
        return n == 1 ? l10n.translate("Output", "1 day") : l10n.translate("Output", "%1 days").arg(n);
    }
    if (minutes % 60 == 0) {
        const qint64 n = minutes / 60;
        return n == 1 ? l10n.translate("Output", "1 hour") : l10n.translate("Output", "%1 hours").arg(n);
    }
    return minutes == 1 ? l10n.translate("Output", "1 min") : l10n.translate("Output", "%1 min").arg(minutes);
}

namespace VoucherLabels {

std::optional<QString> durationLabel(const QString &language, const Voucher &voucher) {
    if (!voucher.timeLimitMinutes || *voucher.timeLimitMinutes < 1)
        return std::nullopt;
    return formatMinutes(language, *voucher.timeLimitMinutes);
}

std::optional<QString> remainingLabel(const QString &language, const Voucher &voucher, const QDateTime &now) {
    const AppLocalizations l10n(language);
    // The stored flag wins over the expiry time, even if that is absent or still ahead.
    if (voucher.expired)
        return l10n.translate("Output", "Expired");
    if (!voucher.expiresAt)
        return std::nullopt;
    const qint64 left = now.msecsTo(*voucher.expiresAt) * 1000; // microseconds
    // Division drops the remainder, so 47 hours left reads "1d left" and 119 minutes "1h left".
    const qint64 minutes = left / 60'000'000LL;
    const qint64 hours = left / 3'600'000'000LL;
    const qint64 days = left / 86'400'000'000LL;
    // Division rounds towards zero, so 30 seconds past the expiry also gives 0 minutes; the sign
    // of `left` tells the two cases apart.
    if (left >= 0 && minutes < 1)
        return l10n.translate("Output", "<1m left");
    if (left < 0)
        return l10n.translate("Output", "Expired");
    if (days >= 1)
        return l10n.translate("Output", "%1d left").arg(days);
    if (hours < 1)
        return l10n.translate("Output", "%1m left").arg(minutes);
    return l10n.translate("Output", "%1h left").arg(hours);
}

std::optional<QString> guestUsageLabel(const QString &language, const Voucher &voucher) {
    if (!voucher.authorizedGuestCount)
        return std::nullopt;
    const AppLocalizations l10n(language);
    // Without a limit only the count is shown; a count of 0 still gets a label.
    if (!voucher.authorizedGuestLimit)
        return l10n.translate("Output", "%1 used").arg(*voucher.authorizedGuestCount);
    return l10n.translate("Output", "%1 / %2 used")
        .arg(*voucher.authorizedGuestCount)
        .arg(*voucher.authorizedGuestLimit);
}

} // namespace VoucherLabels

namespace VoucherPresetLabels {

// The duration always comes first; guests and count appear only above 1. A preset of 1440 minutes,
// 1 guest and count 5 reads "1 day · ×5".
QString summary(const QString &language, const VoucherPreset &preset) {
    const AppLocalizations l10n(language);
    QStringList items{formatMinutes(language, preset.minutes)};
    if (preset.guests > 1)
        items << l10n.translate("Output", "%1 guests").arg(preset.guests);
    if (preset.count > 1)
        items << QStringLiteral("\u00D7%1").arg(preset.count);
    return items.join(QStringLiteral(" \u00B7 "));
}

} // namespace VoucherPresetLabels
