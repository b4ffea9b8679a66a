/*
 * Works out how a voucher is shown, searched and judged expired, without changing it.
 */
#include "models/voucher.h"

QString Voucher::formattedCode() const {
    if (code.size() == 10)
        return code.left(5) + QLatin1Char('-') + code.right(5);
    return code;
}

QString Voucher::displayName() const {
    if (!name)
        return {};
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("Voucher"))
        return {};
    return trimmed;
}

// The reported flag wins over the date, and the exact instant of expiry already counts as expired.
bool Voucher::isExpired(const QDateTime &now) const {
    if (expired)
        return true;
    if (!expiresAt)
        return false;
    return *expiresAt <= now;
}

bool Voucher::matchesQuery(const QString &query) const {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    QString compact = q;
    compact.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    // A query of "-" leaves compact empty, which every code would contain. "abcde-12" is sought in
    // codes as "abcde12", but in names with its hyphen.
    if (!compact.isEmpty() && code.toLower().contains(compact))
        return true;
    return name.value_or(QString()).toLower().contains(q);
}

QString Voucher::toString() const {
    return QStringLiteral("Voucher(") + formattedCode() + QLatin1Char(')');
}
