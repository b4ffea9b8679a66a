#include "models/controller_address.h"

#include <QUrl>

QString controllerAddress(const QString &typed) {
    QString text = typed.trimmed();
    const qsizetype separator = text.indexOf(QLatin1String("://"));
    const QString written = separator < 0 ? QStringLiteral("https://") + text : text;
    const QUrl url(written, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return text;
    const bool plain = scheme == QLatin1String("http");
    QString address = plain ? QStringLiteral("http://") : QString();
    address += url.host(QUrl::FullyEncoded).contains(QLatin1Char(':'))
                   ? QLatin1Char('[') + url.host(QUrl::FullyEncoded) + QLatin1Char(']')
                   : url.host(QUrl::FullyEncoded);
    const int port = url.port();
    if (port >= 0 && port != (plain ? 80 : 443))
        address += QLatin1Char(':') + QString::number(port);
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    address += path;
    if (url.hasQuery())
        address += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return address;
}

bool isValidControllerAddress(const QString &address) {
    if (address.isEmpty())
        return false;
    for (const QChar c : address)
        if (c.isSpace())
            return false;
    const QString separator = QStringLiteral("://");
    const QString text = address.contains(separator) ? address : QStringLiteral("https://") + address;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    // Any "@" in the authority means a user part, even an empty one.
    const QString rest = text.mid(text.indexOf(separator) + separator.size());
    qsizetype end = rest.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype at = rest.indexOf(stop); at >= 0 && at < end)
            end = at;
    return !rest.left(end).contains(QLatin1Char('@')) && url.userInfo().isEmpty();
}
