/*
 * Turns stored JSON into a label layout and back, and a label size into a page to print on.
 * Reading is tolerant: each member is looked up by itself through a small helper, and a missing or
 * wrongly typed one gets a fallback, so one bad value doesn't cost the others. Writing uses the
 * same keys as reading, so a key renamed on one side must be renamed on the other.
 */
#include "models/voucher_label_layout.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype maxTextLength = 100;

/** A string member cut to 100 characters (never inside a surrogate pair); anything else is empty. */
QString shortText(const Json &json, const char *key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return QString();
    QString text = json::str(it->get<std::string>());
    if (text.size() > maxTextLength) {
        // The cut is counted in UTF-16 units. If the 100th unit is a high surrogate, its partner
        // would be lost, so the text ends one unit earlier, at 99.
        qsizetype cut = maxTextLength;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    return text;
}

// A number out of range moves to the nearest bound, while a missing or non-numeric member gives
// the fallback: for fontScale, 3 becomes 1.5, but the text "3" gives 1.0.
double clampedNumber(const Json &json, const char *key, double low, double high, double fallback) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number())
        return fallback;
    const double value = it->get<double>();
    // std::clamp would let NaN through, because comparisons with it are false.
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, low, high);
}

// Callers ask for the value that differs from the default, so a missing or non-boolean member
// keeps the default: centerText needs a stored true to be on, and the show flags need a stored
// false to be off.
bool isBool(const Json &json, const char *key, bool expected) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>() == expected;
}

} // namespace

VoucherLabelLayout VoucherLabelLayout::fromJson(const Json &json) {
    VoucherLabelLayout layout;
    if (!json.is_object())
        return layout;
    layout.heading = shortText(json, "heading");
    layout.footer = shortText(json, "footer");
    const auto position = json.find("qrPosition");
    if (position != json.end() && position->is_string()) {
        const QString value = json::str(position->get<std::string>());
        // The match is exact and case-sensitive; another word leaves "left" in place.
        if (value == QLatin1String("left") || value == QLatin1String("right") ||
            value == QLatin1String("top"))
            layout.qrPosition = value;
    }
    layout.fontScale = clampedNumber(json, "fontScale", 0.7, 1.5, 1.0);
    layout.qrScale = clampedNumber(json, "qrScale", 0.6, 1.2, 1.0);
    layout.marginMm = clampedNumber(json, "marginMm", 1.0, 5.0, 2.5);
    layout.centerText = isBool(json, "centerText", true);
    layout.showWifi = !isBool(json, "showWifi", false);
    layout.showName = !isBool(json, "showName", false);
    layout.showDuration = !isBool(json, "showDuration", false);
    layout.showQr = !isBool(json, "showQr", false);
    return layout;
}

Json VoucherLabelLayout::toJson() const {
    Json j = Json::object();
    j["heading"] = json::std(heading);
    j["footer"] = json::std(footer);
    j["qrPosition"] = json::std(qrPosition);
    j["fontScale"] = fontScale;
    j["qrScale"] = qrScale;
    j["marginMm"] = marginMm;
    j["centerText"] = centerText;
    j["showWifi"] = showWifi;
    j["showName"] = showName;
    j["showDuration"] = showDuration;
    j["showQr"] = showQr;
    return j;
}

QPageLayout VoucherLabelSize::pageFormat() const {
    // Defined in millimetres so that the definition keeps the exact size; the point size
    // (width × 72 / 25.4) follows from it.
    const QPageSize size(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // Portrait takes the size as defined, so an 89 × 36 mm label stays wider than high. Landscape
    // would swap the two sides.
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
