#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

/** JSON with member order preserved: stored and wire formats fix their key order. */
using Json = nlohmann::ordered_json;

namespace json {

inline QString str(const std::string &s) { return QString::fromStdString(s); }
inline std::string std(const QString &s) { return s.toStdString(); }

/** The text form of any JSON value: a string as it is, null as "", anything else as compact JSON. */
QString text(const Json &value);

/** The text form of `object[key]`; "" when the key is missing or `object` is not an object. */
QString textAt(const Json &object, const char *key);

/** The text form of `object[key]`, absent when the key is missing or the value is null. */
std::optional<QString> optTextAt(const Json &object, const char *key);

/** Whether `object[key]` exists and is not null. */
bool present(const Json &object, const char *key);

/**
 * Integer rule: a JSON integer as it is; anything else is written in its text form and
 * parsed as a decimal integer; absent when that fails (60.5, "1h", null).
 */
std::optional<qint64> integer(const Json &value);
std::optional<qint64> integerAt(const Json &object, const char *key);

/** Date rule: an ISO 8601 date-time in text form, converted to local time; absent when it does not parse. */
std::optional<QDateTime> dateAt(const Json &object, const char *key);
std::optional<QDateTime> parseDate(const QString &text);

/** ISO 8601 local date and time without offset: milliseconds always, microseconds when not zero. */
QString formatLocalDateTime(const QDateTime &dt);

/** Parses JSON text; returns std::nullopt instead of throwing. */
std::optional<Json> parse(const QByteArray &bytes);
std::optional<Json> parse(const QString &text);

/** Compact JSON text (UTF-8). */
QByteArray dump(const Json &value);

} // namespace json
