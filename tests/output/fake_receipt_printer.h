#pragma once
// A network receipt printer on loopback: it reads the command stream as a printer would and
// rebuilds each ticket's raster, so a test can look at what would come out of it.

#include "output/receipt_ticket.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class FakeReceiptPrinter : public QObject {
  public:
    enum class Mode {
        Print,      ///< reads everything
        Stall,      ///< accepts the connection and never reads
        CloseEarly, ///< hangs up after `closeAfter` bytes
    };

    /** Each ticket: the raster rebuilt from its bands, and whether a cut followed it. */
    struct Ticket {
        ReceiptRaster raster;
        bool cut = false;
    };

    explicit FakeReceiptPrinter(Mode mode = Mode::Print) : m_mode(mode) {
        if (mode == Mode::Stall) {
            // A small receive buffer (inherited by accepted connections) so the sender notices
            // the stall soon instead of filling the system's buffers first.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            const int small = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
            ::listen(fd, 4);
            m_server.setSocketDescriptor(fd);
        } else {
            m_server.listen(QHostAddress::LocalHost, 0);
        }
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                if (m_mode == Mode::Stall) {
                    s->setReadBufferSize(1); // Qt stops reading from the system: nothing is taken
                    s->setParent(this);
                    continue;
                }
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    received += s->readAll();
                    if (m_mode == Mode::CloseEarly && received.size() >= closeAfter)
                        s->abort();
                });
                QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    received += s->readAll();
                    ++closed;
                    s->deleteLater();
                });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }

    QByteArray received;
    int connections = 0;
    int closed = 0;
    qint64 closeAfter = 1000;

    /**
     * Parses `received`: ESC @, GS v 0 bands (appended to the current ticket) and GS V cuts (each
     * ending a ticket). Anything else is an error, reported in `error`.
     */
    QList<Ticket> tickets(QString *error) const {
        QList<Ticket> out;
        Ticket current;
        const QByteArray &d = received;
        qsizetype i = 0;
        auto need = [&](qsizetype n) { return i + n <= d.size(); };
        auto u8 = [&](qsizetype at) { return int(uchar(d.at(at))); };
        while (i < d.size()) {
            if (need(2) && u8(i) == 0x1b && u8(i + 1) == 0x40) {
                i += 2;
            } else if (need(8) && u8(i) == 0x1d && u8(i + 1) == 0x76 && u8(i + 2) == 0x30) {
                const int bytesPerRow = u8(i + 4) | u8(i + 5) << 8;
                const int rows = u8(i + 6) | u8(i + 7) << 8;
                i += 8;
                if (!need(qsizetype(bytesPerRow) * rows)) {
                    *error = QStringLiteral("raster band cut short");
                    return out;
                }
                if (current.raster.height > 0 && current.raster.bytesPerRow() != bytesPerRow) {
                    *error = QStringLiteral("bands of one ticket differ in width");
                    return out;
                }
                current.raster.width = bytesPerRow * 8;
                current.raster.height += rows;
                current.raster.bits += d.mid(i, qsizetype(bytesPerRow) * rows);
                i += qsizetype(bytesPerRow) * rows;
            } else if (need(3) && u8(i) == 0x1d && u8(i + 1) == 0x56) {
                const int m = u8(i + 2);
                i += (m == 65 || m == 66) ? 4 : 3;
                current.cut = true;
                out.append(current);
                current = Ticket{};
            } else {
                *error = QStringLiteral("unknown command byte 0x%1 at %2")
                             .arg(u8(i), 2, 16, QLatin1Char('0'))
                             .arg(i);
                return out;
            }
        }
        if (current.raster.height > 0)
            out.append(current); // printed but never cut
        return out;
    }

  private:
    Mode m_mode;
    QTcpServer m_server;
};
