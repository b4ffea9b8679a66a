/*
 * Prints tickets by one of two routes, chosen in printReceiptTickets once the settings prove
 * complete. The network route streams EscPos bytes over one TCP connection: connect, write ticket
 * by ticket, drain the buffer, wait for acknowledgement, close. The system route draws the tickets
 * first, since the page height depends on the tallest, and hands PrintService a function that
 * builds the PDF. Socket waits go through SocketEvent, which reports no cause, so each loop checks
 * state and deadline itself. Failures found here are thrown as ReceiptPrintException with a
 * translated text.
 */
#include "platform/receipt_printer.h"

#include "platform/print_service.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <coroutine>
#include <utility>

#ifdef Q_OS_LINUX
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif

Q_LOGGING_CATEGORY(lcReceipt, "quorvel.print.receipt")

namespace {

// Changing this key would leave settings already stored under it unread.
const QString settingsKey = QStringLiteral("receipt_printer_v1");

// These words are stored and compared again in fromJson, so both places must change together.
QString kindName(ReceiptPrinterSettings::Kind kind) {
    switch (kind) {
    case ReceiptPrinterSettings::Kind::System:
        return QStringLiteral("system");
    case ReceiptPrinterSettings::Kind::Network:
        return QStringLiteral("network");
    default:
        return QStringLiteral("none");
    }
}

QString networkName(const QString &host, quint16 port) {
    // An IPv6 address has colons of its own, so it is bracketed to keep the port apart: "fe80::1"
    // with 9100 becomes "[fe80::1]:9100".
    const QString shown = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shown + QLatin1Char(':') + QString::number(port);
}

/**
 * Suspends until the socket reports anything (connected, bytes written, an error, closed) or
 * `timeout` passes. The coroutine resumes from the event loop, never inside the socket's signal,
 * so it may drop the socket at once.
 */
struct SocketEvent {
    QTcpSocket *socket;
    std::chrono::milliseconds timeout;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        // Owns the connections and the timeout of this one wait; deleting it ends them all, so
        // nothing from this wait can wake a later one.
        auto *context = new QObject;
        auto fire = [context, handle] {
            // Several signals can come before the deferred deletion runs, as when a closing socket
            // reports both stateChanged and disconnected. Resuming the coroutine twice for one
            // wait would be undefined behaviour.
            if (context->property("fired").toBool())
                return;
            context->setProperty("fired", true);
            context->deleteLater();
            // Given no context object, because `context` is already due for deletion and could
            // take the pending resume with it.
            QTimer::singleShot(0, [handle] { handle.resume(); });
        };
        QObject::connect(socket, &QAbstractSocket::connected, context, fire);
        QObject::connect(socket, &QIODevice::bytesWritten, context, fire);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, context, fire);
        QObject::connect(socket, &QAbstractSocket::disconnected, context, fire);
        // Covers steps that have no signal of their own, such as going from host lookup to
        // connecting. Extra wake-ups do no harm, since the waiting loops test their condition
        // again.
        QObject::connect(socket, &QAbstractSocket::stateChanged, context, fire);
        QTimer::singleShot(timeout, context, fire);
    }
    void await_resume() const noexcept {}
};

/** Lets the event loop run once (input, painting) between two tickets. */
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

// Every branch throws, so code after a call runs only when there was no failure. Errors without a
// text of their own, such as a host name that is not found, end in the general "cannot be reached"
// message.
[[noreturn]] void failWith(const QString &printer, QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        throw ReceiptPrintException(
            QCoreApplication::translate(
                "ReceiptPrinter", "The receipt printer %1 refused the connection. Check that it is switched "
                                  "on and that the port is right.")
                .arg(printer));
    case QAbstractSocket::SocketTimeoutError:
        throw ReceiptPrintException(
            QCoreApplication::translate(
                "ReceiptPrinter",
                "The receipt printer %1 did not answer in time. Check that it is on and has paper.")
                .arg(printer));
    case QAbstractSocket::RemoteHostClosedError:
        throw ReceiptPrintException(
            QCoreApplication::translate(
                "ReceiptPrinter",
                "The receipt printer %1 closed the connection before the tickets were sent whole.")
                .arg(printer));
    default:
        throw ReceiptPrintException(
            QCoreApplication::translate(
                "ReceiptPrinter",
                "The receipt printer %1 cannot be reached. Check its address and the network.")
                .arg(printer));
    }
}

/** Waits, while the job makes progress, until at most `limit` bytes wait in the socket. */
QCoro::Task<> drain(QTcpSocket *socket, qint64 limit, QString printer, std::chrono::milliseconds stall) {
    // The backlog at the last sign of progress. If it falls from 300000 to 290000 bytes the stall
    // time starts afresh; a wake-up that still finds 290000 leaves the clock running.
    qint64 waiting = socket->bytesToWrite();
    QDeadlineTimer idle(stall);
    while (socket->bytesToWrite() > limit) {
        // Bytes still waiting on a lost connection can no longer be sent. UnknownSocketError is
        // what a socket holds when no error was recorded, so that case is reported as closed by
        // the printer.
        if (socket->state() != QAbstractSocket::ConnectedState)
            failWith(printer, socket->error() == QAbstractSocket::UnknownSocketError
                                  ? QAbstractSocket::RemoteHostClosedError
                                  : socket->error());
        if (idle.hasExpired())
            failWith(printer, QAbstractSocket::SocketTimeoutError);
        // The deadline may run out between the check above and this line, hence the minimum of 1
        // ms.
        co_await SocketEvent{socket, std::chrono::milliseconds(std::max<qint64>(1, idle.remainingTime()))};
        if (socket->bytesToWrite() < waiting) {
            // The printer took bytes: it is alive, whatever it does with them.
            waiting = socket->bytesToWrite();
            idle.setRemainingTime(stall);
        }
    }
}

/**
 * Bytes handed to the system that the printer has not acknowledged yet; 0 where the system does
 * not tell (then a clean close is all there is to go by).
 */
qint64 unacknowledgedBytes(const QTcpSocket &socket) {
#ifdef Q_OS_LINUX
    int pending = 0;
    // SIOCOUTQ counts what is left in the system's own send queue, which bytesToWrite() does not
    // include. A failed call falls through to 0, the same answer as on systems that cannot tell.
    if (::ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &pending) == 0)
        return pending;
#else
    Q_UNUSED(socket)
#endif
    return 0;
}

/**
 * Waits until the printer has acknowledged every byte: only then did the job reach it whole. A
 * printer that resets the connection first, or takes nothing for `stall`, fails the job.
 */
QCoro::Task<> waitUntilAcknowledged(QTcpSocket *socket, QString printer, std::chrono::milliseconds stall) {
    // Call this only after draining to 0, because bytes still in the socket object's buffer are
    // not counted here.
    qint64 pending = unacknowledgedBytes(*socket);
    QDeadlineTimer idle(stall);
    while (pending > 0) {
        if (socket->state() != QAbstractSocket::ConnectedState)
            failWith(printer, QAbstractSocket::RemoteHostClosedError);
        if (idle.hasExpired())
            failWith(printer, QAbstractSocket::SocketTimeoutError);
        // The system reports no acknowledgements: look again shortly.
        co_await SocketEvent{socket, std::chrono::milliseconds(20)};
        const qint64 now = unacknowledgedBytes(*socket);
        // Nothing new is written during this wait, so a lower count means the printer acknowledged
        // data: 4000 falling to 2500 restarts the stall time, 2500 twice does not.
        if (now < pending)
            idle.setRemainingTime(stall);
        pending = now;
    }
    // A count of 0 is not proof by itself: once the socket is closed its descriptor is gone, the
    // query fails and also gives 0. The connection must therefore still stand.
    if (socket->state() != QAbstractSocket::ConnectedState)
        failWith(printer, QAbstractSocket::RemoteHostClosedError);
}

} // namespace

QString ReceiptPrinterSettings::displayName() const {
    switch (kind) {
    case Kind::System:
        return systemPrinter;
    case Kind::Network:
        return networkName(host, quint16(port));
    default:
        return {};
    }
}

bool ReceiptPrinterSettings::isComplete() const {
    switch (kind) {
    case Kind::System:
        return !systemPrinter.isEmpty();
    case Kind::Network:
        // The range check matters because the port is later cast to 16 bits, where 65537 would
        // turn into 1.
        return normalizeReceiptHost(host).has_value() && port >= 1 && port <= 65535;
    default:
        return false;
    }
}

// Writes every field whatever the kind, so a setting saved for a system printer still keeps its
// host and port.
Json ReceiptPrinterSettings::toJson() const {
    Json j = Json::object();
    j["kind"] = json::std(kindName(kind));
    j["printer"] = json::std(systemPrinter);
    j["host"] = json::std(host);
    j["port"] = port;
    j["paperWidth"] = paperMm;
    return j;
}

ReceiptPrinterSettings ReceiptPrinterSettings::fromJson(const Json &j) {
    ReceiptPrinterSettings s;
    if (!j.is_object())
        return s;
    const QString kind = json::textAt(j, "kind");
    s.kind = kind == QLatin1String("system")    ? Kind::System
             : kind == QLatin1String("network") ? Kind::Network
                                                : Kind::None;
    // The type is checked first because get<std::string>() throws on any other JSON type; such a
    // value leaves the default in place.
    if (const auto it = j.find("printer"); it != j.end() && it->is_string())
        s.systemPrinter = json::str(it->get<std::string>());
    if (const auto it = j.find("host"); it != j.end() && it->is_string())
        s.host = json::str(it->get<std::string>());
    const auto port = json::integerAt(j, "port");
    // The range is tested before the value is narrowed to int, so 0, 70000 or a missing port all
    // give 9100.
    s.port = port && *port >= 1 && *port <= 65535 ? int(*port) : 9100;
    s.paperMm = json::integerAt(j, "paperWidth") == 58 ? 58 : 80;
    return s;
}

// Trims, drops a surrounding pair of brackets, then tries an IP address and last a DNS name: "
// [::1] " gives "::1".
std::optional<QString> normalizeReceiptHost(const QString &text) {
    QString host = text.trimmed();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty() || host.size() > 253)
        return std::nullopt;
    QHostAddress address;
    // Must come before the name pattern, which has no place for the colons of IPv6. The result is
    // the address in Qt's spelling, so "0:0:0:0:0:0:0:1" also becomes "::1".
    if (address.setAddress(host))
        return address.toString();
    // A DNS name: labels of letters, digits and hyphens, separated by dots.
    static const QRegularExpression name(QStringLiteral(
        "^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}"
        "[A-Za-z0-9])?)*\\.?$"));
    // Neither test accepts "printer:9100" or "printer/path", so a typed port or path makes the
    // whole address absent. One dot at the end is allowed.
    if (!name.match(host).hasMatch())
        return std::nullopt;
    return host;
}

// The parameters are values because the coroutine outlives the caller's expression while it waits.
QCoro::Task<> sendReceiptTickets(QString host, quint16 port, int dotWidth, QString language,
                                 QList<ReceiptTicket> tickets, ReceiptTimeouts timeouts) {
    const QString printer = networkName(host, port);
    // An empty job succeeds without opening a connection.
    if (tickets.isEmpty())
        co_return;
    // Tickets wait here while the printer is slower than drawing them; a few keep it busy.
    constexpr qint64 highWater = 256 * 1024;
    // Lives in the coroutine, so an exception from any step below destroys it and ends the
    // connection.
    QTcpSocket socket;
    socket.connectToHost(host, port);
    QDeadlineTimer connectDeadline(timeouts.connect);
    while (socket.state() != QAbstractSocket::ConnectedState) {
        // connectToHost() leaves this state at once, so finding it again means the attempt failed.
        // Testing it before the deadline reports the real error rather than a timeout.
        if (socket.state() == QAbstractSocket::UnconnectedState)
            failWith(printer, socket.error());
        if (connectDeadline.hasExpired()) {
            socket.abort();
            failWith(printer, QAbstractSocket::SocketTimeoutError);
        }
        co_await SocketEvent{&socket,
                             std::chrono::milliseconds(std::max<qint64>(1, connectDeadline.remainingTime()))};
    }
    qCDebug(lcReceipt) << "sending" << tickets.size() << "tickets to" << printer;
    socket.write(EscPos::initialize());
    for (const ReceiptTicket &ticket : std::as_const(tickets)) {
        // write() only appends to the socket's buffer; the bytes leave while the event loop runs.
        socket.write(EscPos::ticket(renderReceiptTicket(language, ticket, dotWidth)));
        // Returns at once with 200000 bytes waiting, but with 300000 it holds back the next ticket
        // until 262144 or fewer are left.
        co_await drain(&socket, highWater, printer, timeouts.stall);
        // Needed because drain() does not suspend below the limit; without this pause, small
        // tickets would be drawn one after another with no turn for the window or the socket.
        co_await NextTurn{};
    }
    // Empties the socket object's buffer first; the next step then covers what the system still
    // holds.
    co_await drain(&socket, 0, printer, timeouts.stall);
    co_await waitUntilAcknowledged(&socket, printer, timeouts.stall);
    // The printer has every byte; the connection can end.
    socket.disconnectFromHost();
    // Closing gets a full stall time of its own, however long the sending took.
    QDeadlineTimer closeDeadline(timeouts.stall);
    while (socket.state() != QAbstractSocket::UnconnectedState) {
        if (closeDeadline.hasExpired()) {
            socket.abort();
            failWith(printer, QAbstractSocket::SocketTimeoutError);
        }
        co_await SocketEvent{&socket,
                             std::chrono::milliseconds(std::max<qint64>(1, closeDeadline.remainingTime()))};
    }
    if (socket.bytesToWrite() > 0)
        failWith(printer, QAbstractSocket::RemoteHostClosedError);
}

QByteArray buildReceiptPdf(const QList<ReceiptRaster> &rasters, int paperMm) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const double widthMm = ReceiptPaper::printableWidthMm(paperMm);
    // Starts at 1 so that the page has a height even without rasters.
    int tallest = 1;
    for (const ReceiptRaster &r : rasters)
        tallest = std::max(tallest, r.height);
    // All pages share the tallest ticket's height, so shorter ones end in blank paper. ExactMatch
    // keeps Qt from replacing the size with a similar standard one.
    const QPageSize page(QSizeF(widthMm, tallest / ReceiptPaper::dotsPerMm), QPageSize::Millimeter,
                         QStringLiteral("Receipt %1 mm").arg(paperMm), QPageSize::ExactMatch);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quorvel"));
    writer.setResolution(203);
    writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    for (qsizetype i = 0; i < rasters.size(); ++i) {
        // Beginning to paint opens the first page, so newPage() is only for later ones: three
        // tickets take one begin() and two newPage() calls.
        if (i == 0)
            painter.begin(&writer);
        else
            writer.newPage();
        const QImage image = rasters[i].toImage();
        // One dot to one device pixel at the head's resolution, from the top of the page.
        const double scale = writer.width() / double(image.width());
        // One factor serves both directions, so the ticket keeps its shape if the page width was
        // rounded: 576 dots on 575 pixels are scaled by about 0.998.
        painter.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
    }
    // Ending the painter completes the PDF in `bytes`, so it must come before the return. Without
    // rasters the painter never began.
    if (painter.isActive())
        painter.end();
    return bytes;
}

QCoro::Task<> printReceiptTickets(ReceiptPrinterSettings settings, QString language,
                                  QList<ReceiptTicket> tickets, PrintService *printService,
                                  ReceiptTimeouts timeouts) {
    // Everything below relies on this check: the host can be dereferenced and the port fits 16
    // bits.
    if (!settings.isComplete())
        throw ReceiptPrintException(QCoreApplication::translate(
            "ReceiptPrinter", "No receipt printer is set up. Choose one in the settings."));
    const int dots = ReceiptPaper::dotWidth(settings.paperMm);
    if (settings.kind == ReceiptPrinterSettings::Kind::Network) {
        // The settings may hold the host as typed, with spaces or brackets, so the normalized form
        // is what gets connected.
        co_await sendReceiptTickets(*normalizeReceiptHost(settings.host), quint16(settings.port), dots,
                                    language, tickets, timeouts);
        co_return;
    }
    // Only the system route needs a service; network printing works with a null one.
    if (!printService)
        throw ReceiptPrintException(
            QCoreApplication::translate("ReceiptPrinter", "The receipt printer %1 cannot be reached.")
                .arg(settings.displayName()));
    QList<ReceiptRaster> rasters;
    int tallest = 1;
    for (const ReceiptTicket &ticket : std::as_const(tickets)) {
        rasters.append(renderReceiptTicket(language, ticket, dots));
        tallest = std::max(tallest, rasters.last().height);
    }
    const double widthMm = ReceiptPaper::printableWidthMm(settings.paperMm);
    // Uses the same width and tallest height as buildReceiptPdf, so the paper asked for matches
    // the PDF's pages. Change both together.
    const QPageLayout layout(QPageSize(QSizeF(widthMm, tallest / ReceiptPaper::dotsPerMm),
                                       QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF());
    const int paper = settings.paperMm;
    // The builder holds its own copies of the rasters and ignores the layout passed to it, since
    // the pages are sized from those rasters.
    const bool printed = co_await printService->printOn(
        settings.systemPrinter, QStringLiteral("voucher-tickets"), layout,
        [rasters, paper](const QPageLayout &) { return buildReceiptPdf(rasters, paper); });
    if (!printed)
        throw ReceiptPrintException(
            QCoreApplication::translate(
                "ReceiptPrinter",
                "The receipt printer %1 did not take the tickets. Check it in the system's printer settings.")
                .arg(settings.displayName()));
}

ReceiptPrinterStore::ReceiptPrinterStore(std::shared_ptr<KeyValueStore> store) : m_store(std::move(store)) {}

QCoro::Task<ReceiptPrinterSettings> ReceiptPrinterStore::load() {
    const std::optional<QString> text = co_await m_store->read(settingsKey);
    if (!text || text->trimmed().isEmpty())
        co_return ReceiptPrinterSettings{};
    // With exceptions turned off, broken text yields a discarded value instead of throwing, and
    // the caller gets the default setting with no printer.
    const Json j = Json::parse(text->toStdString(), nullptr, false);
    if (j.is_discarded())
        co_return ReceiptPrinterSettings{};
    co_return ReceiptPrinterSettings::fromJson(j);
}

// Replaces the whole stored setting. Incomplete settings are saved too; completeness is only
// checked when printing.
QCoro::Task<> ReceiptPrinterStore::save(ReceiptPrinterSettings settings) {
    co_await m_store->write(settingsKey, QString::fromStdString(settings.toJson().dump()));
}

const Provider<ReceiptPrinterStore> receiptPrinterStoreProvider{
    "receiptPrinterStoreProvider",
    [](ProviderContainer &) { return std::make_shared<ReceiptPrinterStore>(appSecureStore()); }};
