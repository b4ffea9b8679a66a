#include "models/voucher.h"

namespace {

int digits(const std::string &s, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

/**
 * The date rule as a UTC instant, as records keep it, with a shortcut for the form controllers
 * send ("2024-05-01T10:00:00Z"); every other text goes through the general reader.
 */
std::optional<QDateTime> dateAt(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) {
        const std::string &s = it->get_ref<const std::string &>();
        if (s.size() == 20 && s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' && s[16] == ':' &&
            s[19] == 'Z') {
            // digits() gives -1 for a non-digit, and QDate takes -1 for the year 1 BC.
            const int year = digits(s, 0, 4);
            const QDate date(year > 0 ? year : 0, digits(s, 5, 2), digits(s, 8, 2));
            const QTime time(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2));
            if (date.isValid() && time.isValid())
                return QDateTime(date, time, Qt::UTC);
        }
    }
    if (auto parsed = json::dateAt(object, key))
        return parsed->toUTC();
    return std::nullopt;
}

} // namespace

Voucher Voucher::fromJson(const Json &json) {
    Voucher v;
    if (!json.is_object())
        return v;
    v.id = json::textAt(json, "id");
    v.code = json::textAt(json, "code");
    v.name = json::optTextAt(json, "name");
    v.timeLimitMinutes = json::integerAt(json, "timeLimitMinutes");
    v.authorizedGuestLimit = json::integerAt(json, "authorizedGuestLimit");
    v.authorizedGuestCount = json::integerAt(json, "authorizedGuestCount");
    const auto expired = json.find("expired");
    v.expired = expired != json.end() && expired->is_boolean() && expired->get<bool>();
    v.expiresAt = dateAt(json, "expiresAt");
    v.createdAt = dateAt(json, "createdAt");
    return v;
}
