#pragma once

#include "models/discovered.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

/** The discovery socket could not be opened, bound or written. */
class DiscoveryException : public std::runtime_error {
  public:
    explicit DiscoveryException(const QString &message)
        : std::runtime_error(message.toStdString()), message(message) {}
    QString message;
};

/**
 * Finds devices on the local network with one request of each version of the device discovery
 * protocol over UDP and collects every answer for the whole listening time.
 */
class Discovery {
  public:
    static constexpr quint16 defaultPort = 10001;
    static constexpr std::chrono::milliseconds defaultTimeout{3000};

    /**
     * The requests go to `target`:`port` from `localPort` (0: one the system chooses); tests aim
     * them at a responder on loopback.
     */
    explicit Discovery(QHostAddress target = QHostAddress(QHostAddress::Broadcast),
                       quint16 port = defaultPort, quint16 localPort = 0)
        : m_target(std::move(target)), m_port(port), m_localPort(localPort) {}

    /**
     * Every device that answered within the time-out (3 seconds when absent), keyed by its address
     * in the order first seen, the answers of one address merged; unfiltered. Throws
     * DiscoveryException when the socket fails.
     */
    QCoro::Task<QList<Discovered>>
    discover(std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;

    /**
     * The device described by one answer, or nothing for a malformed or empty answer. The bare
     * echo of the first version's request is a console at the sender's address, unless it comes
     * `fromOwnSocket` (this machine's address and the scan's port): then it is the scan's own
     * request.
     */
    static std::optional<Discovered> parseResponse(const QByteArray &datagram, const QString &senderAddress,
                                                   bool fromOwnSocket = false);

    /** The request of the first protocol version, which consoles answer with a bare echo of it. */
    static QByteArray request() { return QByteArray("\x01\x00\x00\x00", 4); }
    /** The request of the second version, which consoles answer with their records. */
    static QByteArray requestV2() { return QByteArray("\x02\x08\x00\x00", 4); }

    const QHostAddress &target() const { return m_target; }
    quint16 port() const { return m_port; }

  private:
    QHostAddress m_target;
    quint16 m_port;
    quint16 m_localPort;
};

/** The scan that the connection flow runs; replaceable through `discoverFnProvider`. */
using DiscoverFn =
    std::function<QCoro::Task<QList<Discovered>>(std::optional<std::chrono::milliseconds> timeout)>;
