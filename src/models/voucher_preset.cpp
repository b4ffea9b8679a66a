/*
 * Reads, writes and cleans up the templates of the create form and its list of validity times.
 * Decoding a stored list takes two passes: each array element is parsed by itself and dropped if
 * unusable, then the rest go through the normalising step, which removes repeated labels and
 * limits the number. If nothing usable is left, the result is absent, so decoding doesn't return
 * an empty list.
 */
#include "models/voucher_preset.h"

#include "l10n/app_localizations.h"
#include "models/validity_presets.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr qint64 minMinutes = 1;
constexpr qint64 maxMinutes = 1'000'000;
constexpr int maxPresets = 6;

// A missing number gives 1, and one out of range moves to the nearest bound: a count of 500
// becomes 100. Clamping happens in 64 bits, so the narrowing to int can't overflow.
int clampedAt(const Json &json, const char *key, int low, int high) {
    const auto value = json::integerAt(json, key);
    if (!value)
        return 1;
    return int(std::clamp<qint64>(*value, low, high));
}

} // namespace

std::optional<VoucherPreset> VoucherPreset::fromJson(const Json &json) {
    if (!json.is_object())
        return std::nullopt;
    const QString label = json::textAt(json, "label").trimmed();
    if (label.isEmpty())
        return std::nullopt;
    const auto minutes = json::integerAt(json, "minutes");
    // Guests and count are clamped, but a duration has no fallback: outside 1 to 1,000,000 minutes
    // the whole preset is dropped.
    if (!minutes || *minutes < minMinutes || *minutes > maxMinutes)
        return std::nullopt;
    VoucherPreset preset;
    preset.label = label;
    preset.minutes = *minutes;
    preset.guests = clampedAt(json, "guests", 1, 9999);
    preset.count = clampedAt(json, "count", 1, 100);
    const auto print = json.find("printAfterCreate");
    preset.printAfterCreate = print != json.end() && print->is_boolean() && print->get<bool>();
    return preset;
}

Json VoucherPreset::toJson() const {
    Json j = Json::object();
    j["label"] = json::std(label);
    j["minutes"] = minutes;
    j["guests"] = guests;
    j["count"] = count;
    if (printAfterCreate)
        j["printAfterCreate"] = true;
    return j;
}

CreateVoucherRequest VoucherPreset::toRequest() const {
    CreateVoucherRequest request;
    request.name = label;
    request.count = count;
    request.timeLimitMinutes = minutes;
    request.authorizedGuestLimit = guests;
    return request;
}

QString VoucherPreset::toString() const {
    return QStringLiteral("VoucherPreset(%1, %2 min)").arg(label).arg(minutes);
}

QList<VoucherPreset> defaultVoucherPresets(const QString &language) {
    const AppLocalizations l10n(language);
    // Values follow the field order label, minutes, guests, count, so the conference preset is one
    // voucher for five guests and 1440 minutes, not five vouchers.
    return {
        {l10n.translate("Presets", "1-hour guest"), 60, 1, 1},
        {l10n.translate("Presets", "Day pass"), 1440, 1, 1},
        {l10n.translate("Presets", "Week pass"), 10080, 1, 1},
        {l10n.translate("Presets", "Conference · 5"), 1440, 5, 1},
    };
}

// Keeps the first six usable presets in their given order. The label and minutes are checked again
// here, because the list may hold presets that didn't come through fromJson().
QList<VoucherPreset> normalizeVoucherPresets(const QList<VoucherPreset> &presets) {
    QList<VoucherPreset> kept;
    QSet<QString> seen;
    for (const VoucherPreset &preset : presets) {
        // Counts the kept presets, so skipped ones don't use up a place.
        if (kept.size() >= maxPresets)
            break;
        const QString label = preset.label.trimmed();
        if (label.isEmpty() || preset.minutes < minMinutes || preset.minutes > maxMinutes)
            continue;
        // Labels that differ just in case or outer spaces count as the same, and the first wins:
        // after "Day pass", " DAY PASS" is skipped.
        const QString folded = label.toLower();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        VoucherPreset copy = preset;
        copy.label = label;
        kept.append(copy);
    }
    return kept;
}

QString encodeVoucherPresets(const QList<VoucherPreset> &presets) {
    Json array = Json::array();
    for (const VoucherPreset &preset : presets)
        array.push_back(preset.toJson());
    return QString::fromUtf8(json::dump(array));
}

std::optional<QList<VoucherPreset>> decodeVoucherPresets(const std::optional<QString> &text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const auto decoded = json::parse(*text);
    if (!decoded || !decoded->is_array())
        return std::nullopt;
    QList<VoucherPreset> read;
    for (const Json &element : *decoded) {
        if (auto preset = VoucherPreset::fromJson(element))
            read.append(*preset);
    }
    auto presets = normalizeVoucherPresets(read);
    if (presets.isEmpty())
        return std::nullopt;
    return presets;
}

QList<int> normalizeValidityPresets(const QList<qint64> &minutes) {
    QList<int> kept;
    for (qint64 value : minutes) {
        // The range check comes first, so the casts to int on this line and below lose nothing.
        if (value < minMinutes || value > maxMinutes || kept.contains(int(value)))
            continue;
        kept.append(int(value));
    }
    // Sorting before the cut means that the shortest times stay when there are too many.
    std::sort(kept.begin(), kept.end());
    if (kept.size() > maxValidityPresets)
        kept.resize(maxValidityPresets);
    return kept;
}
