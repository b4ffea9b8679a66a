/*
 * Sends both request versions from one UDP socket, listens for a fixed time and turns the answers
 * into a list of devices. The parser skips a four-byte header and walks type-length-value records;
 * the scan tells it the sender's address and whether the datagram is its own. Datagrams are read
 * in a handler while the coroutine waits and once more after the wait, and both passes fill the
 * same list and address index.
 */
#include "api/discovery.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QNetworkInterface>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDiscovery, "quorvel.discovery", QtInfoMsg)

namespace {

// Values of a record's type byte. Other types are stepped over by their length, so they do not
// disturb the walk.
enum RecordType : quint8 {
    hardwareAddress = 0x01,
    addressInfo = 0x02,
    firmwareVersion = 0x03,
    hostName = 0x0B,
    shortModel = 0x0C,
    model = 0x14,
    // Records of the second version's answers.
    productModel = 0x15,
    productVersion = 0x16,
};

// Reads six bytes without a check of its own, so the caller must have tested the record's length.
// A byte 0x0A is written as "0a".
QString macText(const char *bytes) {
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << QStringLiteral("%1").arg(quint8(bytes[i]), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

/** One character per byte, only the printable ASCII range kept, blanks trimmed at both ends. */
QString printableText(const char *bytes, int length) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        const auto c = quint8(bytes[i]);
        if (c >= 0x20 && c <= 0x7E)
            text.append(QLatin1Char(char(c)));
    }
    return text.trimmed();
}

} // namespace

std::optional<Discovered> Discovery::parseResponse(const QByteArray &datagram, const QString &senderAddress,
                                                   bool fromOwnSocket) {
    if (datagram.size() < 4)
        return std::nullopt;
    // Tested before the records, because an echo carries none and would otherwise end as nothing.
    if (datagram == request()) {
        if (fromOwnSocket || senderAddress.isEmpty())
            return std::nullopt;
        Discovered console;
        console.address = senderAddress;
        console.consoleEcho = true;
        return console;
    }
    std::optional<QString> mac, ipv4, name, modelText, version;
    const char *data = datagram.constData();
    const qsizetype size = datagram.size();
    qsizetype offset = 4;
    // A record needs three bytes for its type and length; a shorter rest at the end is ignored.
    while (size - offset >= 3) {
        const auto type = quint8(data[offset]);
        // High byte first: 0x01 0x02 gives 258. The casts to quint8 keep bytes above 0x7F from
        // turning negative.
        const qsizetype length = (qsizetype(quint8(data[offset + 1])) << 8) | quint8(data[offset + 2]);
        const qsizetype start = offset + 3;
        // A record that claims more bytes than remain ends the walk, but what was read before it
        // still counts.
        if (start + length > size)
            break;
        const char *value = data + start;
        switch (type) {
        case hardwareAddress:
            // The first hardware address wins, whichever of the two record types brings it.
            if (length >= 6 && !mac)
                mac = macText(value);
            break;
        case addressInfo:
            // Six bytes of hardware address, then four of IPv4. With several such records the last
            // IPv4 address stays, while the hardware address remains the first.
            if (length >= 10) {
                if (!mac)
                    mac = macText(value);
                ipv4 = QStringLiteral("%1.%2.%3.%4")
                           .arg(quint8(value[6]))
                           .arg(quint8(value[7]))
                           .arg(quint8(value[8]))
                           .arg(quint8(value[9]));
            }
            break;
        case firmwareVersion:
        case productVersion:
            version = printableText(value, int(length));
            break;
        case hostName:
            name = printableText(value, int(length));
            break;
        case shortModel:
        case model:
        case productModel:
            modelText = printableText(value, int(length));
            break;
        default:
            break;
        }
        offset = start + length;
    }
    // A name or model alone does not identify a device. With a hardware address but no IPv4
    // record, the sender's address is used below.
    if (!ipv4 && !mac)
        return std::nullopt;
    return Discovered{ipv4.value_or(senderAddress), mac, name, modelText, version};
}

QCoro::Task<QList<Discovered>> Discovery::discover(std::optional<std::chrono::milliseconds> timeout) const {
    // The settings are read before the wait; nothing after it touches this object.
    const QHostAddress target = m_target;
    const quint16 port = m_port;
    const auto wait = timeout.value_or(defaultTimeout);

    QUdpSocket socket;
    // Qt enables broadcast on every UDP socket it opens.
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), m_localPort))
        throw DiscoveryException(QStringLiteral("Cannot open discovery socket: ") + socket.errorString());
    const quint16 ownPort = socket.localPort();
    // A broadcast comes back to the socket that sent it, from one of this machine's addresses.
    const QList<QHostAddress> ownAddresses = QNetworkInterface::allAddresses();
    const auto isOwn = [&](const QHostAddress &address, quint16 senderPort) {
        // Address and port must both match: another program on this machine, such as a responder
        // on loopback, sends from a port of its own.
        if (senderPort != ownPort)
            return false;
        if (address.isLoopback())
            return true;
        return std::any_of(ownAddresses.begin(), ownAddresses.end(),
                           [&](const QHostAddress &own) { return own.isEqual(address, QHostAddress::TolerantConversion); });
    };

    QList<Discovered> devices;
    QHash<QString, qsizetype> indexByAddress;
    const auto readPending = [&] {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            if (!datagram.isValid())
                continue;
            QHostAddress sender = datagram.senderAddress();
            bool isV4 = false;
            // Reduces an IPv4 address mapped into IPv6 to its plain form, so that one device does
            // not appear under two spellings.
            const quint32 v4 = sender.toIPv4Address(&isV4);
            const QString senderText = isV4 ? QHostAddress(v4).toString() : sender.toString();
            auto device = parseResponse(datagram.data(), senderText, isOwn(sender, quint16(datagram.senderPort())));
            if (!device)
                continue;
            // A console's echo and its later description share one address and become one entry.
            // The index holds positions, which stay valid when the list grows, as pointers would
            // not.
            if (auto it = indexByAddress.constFind(device->address); it != indexByAddress.constEnd()) {
                devices[*it] = devices[*it].mergedWith(*device);
            } else {
                indexByAddress.insert(device->address, devices.size());
                devices.append(std::move(*device));
            }
        }
    };
    // The handler refers to locals of this coroutine and runs while it is suspended below. The
    // socket is its context, so the connection ends with it.
    QObject::connect(&socket, &QUdpSocket::readyRead, &socket, readPending);

    // Each version once: consoles answer the first only with an echo and describe themselves in
    // answer to the second, while older devices know only the first.
    for (const QByteArray &payload : {request(), requestV2()}) {
        // A short write counts as a failure too, and a failure of either request ends the whole
        // scan.
        if (socket.writeDatagram(payload, target, port) != payload.size())
            throw DiscoveryException(QStringLiteral("Cannot send discovery request: ") + socket.errorString());
    }

    // A precise timer: a coarse one may end the listening time early.
    QTimer listening;
    listening.setSingleShot(true);
    listening.setTimerType(Qt::PreciseTimer);
    listening.start(wait);
    co_await qCoro(listening).waitForTimeout();

    // Picks up datagrams that arrived before the time ran out but whose signal has not been
    // handled yet.
    readPending();
    socket.close();
    qCDebug(lcDiscovery) << "scan found" << devices.size() << "devices";
    co_return QList<Discovered>(devices);
}
