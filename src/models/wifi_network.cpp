/*
 * Builds the text that a device reads from a QR code to join a WiFi network, and gives the network
 * value its copy, text and hash functions. A network's own payload comes from the general builder,
 * with an absent result turned into an empty string.
 */
#include "models/wifi_network.h"

#include <QHashFunctions>

namespace {

// Puts a backslash before characters that structure the payload: the SSID a;b becomes a\;b, so its
// semicolon doesn't end the field.
QString escaped(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',') ||
            c == QLatin1Char(':') || c == QLatin1Char('"'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

} // namespace

WifiNetwork WifiNetwork::copyWith(std::optional<QString> newPassword) const {
    WifiNetwork copy = *this;
    copy.password = std::move(newPassword);
    return copy;
}

QString WifiNetwork::joinQrData() const {
    return wifiJoinQrData(name, password).value_or(QString());
}

// The password is left out of this text.
QString WifiNetwork::toString() const {
    return QStringLiteral("WifiNetwork(%1, %2, guest=%3)")
        .arg(name, id, guest ? QStringLiteral("true") : QStringLiteral("false"));
}

// An absent and an empty password compare as different but give the same text here, so has_value()
// is hashed too.
size_t qHash(const WifiNetwork &network, size_t seed) {
    return qHashMulti(seed, network.id, network.name, network.password.value_or(QString()),
                      network.password.has_value(), network.guest, network.manual);
}

std::optional<QString> wifiJoinQrData(const QString &ssid, const std::optional<QString> &password,
                                      bool open) {
    if (ssid.trimmed().isEmpty())
        return std::nullopt;
    if (open)
        return QStringLiteral("WIFI:T:nopass;S:") + escaped(ssid) + QStringLiteral(";;");
    if (!password || password->isEmpty())
        return std::nullopt;
    return QStringLiteral("WIFI:T:WPA;S:") + escaped(ssid) + QStringLiteral(";P:") + escaped(*password) +
           QStringLiteral(";;");
}
