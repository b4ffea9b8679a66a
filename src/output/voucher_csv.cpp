/*
 * Turns a voucher list into CSV text and names the file after the local date. Every value is made
 * into a string first and then passes through one quoting function, so separators inside names or
 * translated labels can't break a row. The caller supplies the current time, which decides both
 * the expired column and the file name.
 */
#include "output/voucher_csv.h"

#include "output/voucher_labels.h"

#include <cstdio>

namespace {

// Quotes a field only when it holds a quote, comma or line break, and doubles the quotes inside.
// The name Bar "A", 1 is written as "Bar ""A"", 1".
void appendField(QString &out, const QString &field) {
    const bool quote = field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')) ||
                       field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
    if (!quote) {
        out += field;
        return;
    }
    out += QLatin1Char('"');
    for (const QChar c : field) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
}

// An absent value leaves the field empty, which keeps it distinct from a stored 0.
QString optNumber(const std::optional<qint64> &value) {
    return value ? QString::number(*value) : QString();
}

/** YYYY-MM-DDTHH:MM:SS.mmm in local time (the stored times carry no microseconds). */
QString localTimestamp(const QDateTime &dt) {
    const QDateTime local = dt.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    char buf[40];
    // `n` excludes the terminating null; a four-digit year gives 23 characters.
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second(), t.msec());
    return QString::fromLatin1(buf, n);
}

} // namespace

QString vouchersCsv(const QString &language, const QList<Voucher> &vouchers, const QDateTime &now) {
    static const QLatin1String header(
        "code,name,validity,validity_minutes,guest_limit,guests_used,created_at,expired\r\n");
    QString out;
    // 96 characters a row is only an estimate to save reallocations; longer rows still fit, as the
    // string grows.
    out.reserve(header.size() + vouchers.size() * 96);
    out += header;
    const QString yes = QStringLiteral("yes");
    const QString no = QStringLiteral("no");
    for (const Voucher &v : vouchers) {
        // The order must match the header's columns, since nothing else ties the two together.
        const QString fields[] = {
            v.formattedCode(),
            v.displayName(),
            VoucherLabels::durationLabel(language, v).value_or(QString()),
            optNumber(v.timeLimitMinutes),
            optNumber(v.authorizedGuestLimit),
            optNumber(v.authorizedGuestCount),
            v.createdAt ? localTimestamp(*v.createdAt) : QString(),
            v.isExpired(now) ? yes : no,
        };
        bool first = true;
        for (const QString &f : fields) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            appendField(out, f);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

// The local date can differ from the UTC one: 23:30 UTC on 31 January is already 1 February at
// UTC+1.
QString vouchersCsvFilename(const QDateTime &now) {
    const QDate d = now.toLocalTime().date();
    return QStringLiteral("vouchers-%1-%2-%3.csv")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}
