/*
 * Brings a typed controller address into one form and names what keeps an address from being used.
 * controllerAddress() trims, parses and rebuilds the text, and gives back what it cannot use only
 * trimmed. controllerAddressProblem() checks the raw text step by step and leaves the remainder to
 * QUrl. It does not trim, so a space at either end counts as a problem unless the text was
 * normalised first.
 */
#include "models/controller_address.h"

#include <QStringList>
#include <QUrl>

QString controllerAddress(const QString &typed) {
    QString text = typed.trimmed();
    const qsizetype separator = text.indexOf(QLatin1String("://"));
    // Without a scheme QUrl would read "udm.local:8443" as scheme "udm.local" and path "8443".
    const QString written = separator < 0 ? QStringLiteral("https://") + text : text;
    const QUrl url(written, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return text;
    const bool plain = scheme == QLatin1String("http");
    QString address = plain ? QStringLiteral("http://") : QString();
    // QUrl gives an IPv6 host without its brackets. They are put back, or a port could not be told
    // from the address: "[fe80::1]:8443".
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

namespace {

/** "300.1.1.1" and the like: four dotted numbers, one of them above 255. */
bool isBadIpv4(const QString &host) {
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    bool anyAbove = false;
    for (const QString &part : parts) {
        // At most five digits, so toInt() cannot overflow. A part with any other character makes
        // the host a name, not a bad number: "300.1.1.lan" passes here.
        if (part.isEmpty() || part.size() > 5)
            return false;
        for (const QChar c : part)
            if (!c.isDigit())
                return false;
        if (part.toInt() > 255)
            anyAbove = true;
    }
    return anyAbove;
}

} // namespace

ControllerAddressProblem controllerAddressProblem(const QString &address) {
    if (address.trimmed().isEmpty())
        return ControllerAddressProblem::empty;
    for (const QChar c : address)
        if (c.isSpace())
            return ControllerAddressProblem::spaces;
    if (address.size() > kMaxControllerAddressLength)
        return ControllerAddressProblem::tooLong;
    const QString separator = QStringLiteral("://");
    const qsizetype schemeEnd = address.indexOf(separator);
    if (schemeEnd >= 0) {
        const QString scheme = address.left(schemeEnd).toLower();
        if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
            return ControllerAddressProblem::scheme;
    }
    const QString text = schemeEnd >= 0 ? address : QStringLiteral("https://") + address;
    // The authority as typed: up to the path, the query or the fragment.
    const QString rest = text.mid(text.indexOf(separator) + separator.size());
    qsizetype end = rest.size();
    // The nearest stop wins: in "udm.local?x=/y" the authority ends at the "?", although "/" is
    // looked for first.
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype at = rest.indexOf(stop); at >= 0 && at < end)
            end = at;
    const QString authority = rest.left(end);
    if (authority.isEmpty())
        return ControllerAddressProblem::noHost;
    // Any "@" in the authority means a user part, even an empty one.
    if (authority.contains(QLatin1Char('@')))
        return ControllerAddressProblem::userPart;
    // The port: after the last colon, unless that colon is inside an IPv6 literal.
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    const qsizetype bracket = authority.lastIndexOf(QLatin1Char(']'));
    QString host = authority;
    // In "[::1]:8443" the last colon follows the bracket, so 8443 is the port; in "[::1]" it lies
    // inside. Several colons without a bracket, as in "fe80::1", are taken as a bare IPv6 address
    // without port and left to QUrl below.
    if (colon >= 0 && colon > bracket && !(authority.count(QLatin1Char(':')) > 1 && bracket < 0)) {
        const QString portText = authority.mid(colon + 1);
        bool ok = false;
        const int port = portText.toInt(&ok);
        // An empty port, as in "udm.local:", fails the conversion and is reported here too.
        if (!ok || port < 1 || port > 65535)
            return ControllerAddressProblem::port;
        host = authority.left(colon);
    }
    if (host.isEmpty())
        return ControllerAddressProblem::noHost;
    if (isBadIpv4(host))
        return ControllerAddressProblem::ipv4;
    // Catches what the checks above do not name, such as characters a host may not contain.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return ControllerAddressProblem::invalid;
    return ControllerAddressProblem::none;
}

bool isValidControllerAddress(const QString &address) {
    return controllerAddressProblem(address) == ControllerAddressProblem::none;
}

bool isPlainHttpAddress(const QString &address) {
    return address.trimmed().startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}
