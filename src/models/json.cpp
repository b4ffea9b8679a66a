/*
 * Parses JSON with a limit on nesting and reads values from it leniently. Every read() and parse()
 * overload ends in the read() that runs DepthLimitedReader; read() throws FormatException, parse()
 * turns that into an absent result. The accessors build on text(), so the number 5 and the string
 * "5" read alike, and a missing key gives an empty or absent result instead of an exception.
 */
#include "models/json_reader.h"

#include "models/format_exception.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace json {

QString text(const Json &value) {
    if (value.is_string())
        return str(value.get<std::string>());
    if (value.is_null())
        return QString();
    // With the replace handler, invalid UTF-8 inside a string becomes the replacement character;
    // by default dump() would throw.
    return str(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString textAt(const Json &object, const char *key) {
    if (!object.is_object())
        return QString();
    auto it = object.find(key);
    return it == object.end() ? QString() : text(*it);
}

std::optional<QString> optTextAt(const Json &object, const char *key) {
    if (!present(object, key))
        return std::nullopt;
    // at() throws on a missing key, which present() has ruled out.
    return text(object.at(key));
}

bool present(const Json &object, const char *key) {
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

std::optional<qint64> integer(const Json &value) {
    if (value.is_number_integer())
        return value.get<qint64>();
    const QString t = text(value).trimmed();
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    // " +60 " gives 60, while 60.0 is written as "60.0" and is refused. Digits beyond the range of
    // qint64 pass the pattern but fail the conversion below, so they are absent too.
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<qint64> integerAt(const Json &object, const char *key) {
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return integer(*it);
}

std::optional<QDateTime> parseDate(const QString &raw) {
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // ISO 8601 with an optional fraction of up to microseconds (Qt reads milliseconds only).
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})[T ](\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d+))?(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch()) {
        // A date alone does not match the pattern; it counts as local midnight of that day.
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
        return std::nullopt;
    }
    QString base = m.captured(1) + QLatin1Char('T') + m.captured(2);
    const QString frac = m.captured(3);
    const QString zone = m.captured(4);
    QDateTime dt = QDateTime::fromString(base, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    qint64 micros = 0;
    // Cut or padded to six digits: "5" becomes 500000 microseconds, so 500 ms; "1234567" becomes
    // 123456, so 123 ms.
    if (!frac.isEmpty())
        micros = frac.left(6).leftJustified(6, QLatin1Char('0')).toLongLong();
    // Setting the zone keeps the clock reading and changes only what it refers to:
    // "12:00:00+02:00" stays 12:00 but now means 10:00 UTC. The conversion to local time comes
    // last for that reason.
    if (zone.isEmpty()) {
        dt.setTimeSpec(Qt::LocalTime);
    } else if (zone == QLatin1String("Z")) {
        dt.setTimeZone(QTimeZone::utc());
    } else {
        QString z = zone;
        // Without the colon "-05:30" and "-0530" read alike and give -(5 * 3600 + 30 * 60) =
        // -19800 seconds; "-05" has no minutes.
        z.remove(QLatin1Char(':'));
        const int sign = z.startsWith(QLatin1Char('-')) ? -1 : 1;
        const int hh = z.mid(1, 2).toInt();
        const int mm = z.size() >= 5 ? z.mid(3, 2).toInt() : 0;
        dt.setOffsetFromUtc(sign * (hh * 3600 + mm * 60));
    }
    // QDateTime keeps milliseconds; finer digits are dropped.
    return dt.addMSecs(micros / 1000).toLocalTime();
}

std::optional<QDateTime> dateAt(const Json &object, const char *key) {
    if (!present(object, key))
        return std::nullopt;
    return parseDate(text(object.at(key)));
}

QString formatLocalDateTime(const QDateTime &dt) {
    return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

namespace {

/** Builds the value like the library's own reader, but stops at the first level beyond maxDepth. */
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

  public:
    // With exceptions off in the base, a syntax error arrives in parse_error() below and ends the
    // parse with false.
    explicit DepthLimitedReader(Json &result) : Base(result, false) {}

    // The parser is a template over the reader's type, so these members replace the base's without
    // being virtual. enter() goes first, so a container beyond the limit is never built.
    bool start_object(std::size_t size) { return enter() && Base::start_object(size); }
    bool start_array(std::size_t size) { return enter() && Base::start_array(size); }
    bool end_object() {
        // Leaving a container gives its level back, so siblings do not add up: "[[1],[2]]" reaches
        // depth 2, not 3.
        --m_depth;
        return Base::end_object();
    }
    bool end_array() {
        --m_depth;
        return Base::end_array();
    }
    template <class Exception> bool parse_error(std::size_t, const std::string &, const Exception &e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }

    bool tooDeep() const { return m_tooDeep; }
    const QString &error() const { return m_error; }

  private:
    bool enter() {
        // Counts the container being opened: level maxDepth still passes, the next one stops the
        // parse.
        if (++m_depth <= maxDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    int m_depth = 0;
    bool m_tooDeep = false;
    QString m_error;
};

} // namespace

Json read(std::string_view utf8) {
    Json result;
    DepthLimitedReader reader(result);
    const bool ok = Json::sax_parse(utf8.begin(), utf8.end(), &reader);
    // Asked first, because a stop for depth also makes sax_parse() return false, without a call to
    // parse_error(), and would be reported as plain "Invalid JSON".
    if (reader.tooDeep())
        throw FormatException(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
    if (!ok || result.is_discarded())
        throw FormatException(reader.error().isEmpty() ? QStringLiteral("Invalid JSON") : reader.error());
    return result;
}

Json read(const QByteArray &utf8) { return read(std::string_view(utf8.constData(), size_t(utf8.size()))); }

Json read(const QString &text) { return read(text.toUtf8()); }

std::optional<Json> parse(const QByteArray &bytes) {
    try {
        return read(bytes);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

std::optional<Json> parse(const QString &text) { return parse(text.toUtf8()); }

QByteArray dump(const Json &value) {
    // No indent means no line breaks; invalid UTF-8 is replaced as in text(), so the result is
    // always valid UTF-8.
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace json
