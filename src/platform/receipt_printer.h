#pragma once

#include "output/receipt_ticket.h"
#include "state/providers.h"
#include "state/secure_storage.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

class PrintService;

/** Where receipt tickets go: nowhere, a system printer (a CUPS queue) or a network printer. */
struct ReceiptPrinterSettings {
    enum class Kind { None, System, Network };

    Kind kind = Kind::None;
    QString systemPrinter; ///< the queue's name (System)
    QString host;          ///< a host name or IP address (Network)
    int port = 9100;       ///< 1 to 65535 (Network)
    int paperMm = 80;      ///< 58 or 80

    /** The printer as errors and the settings card name it: the queue, or "host:port". */
    QString displayName() const;
    /** Whether tickets can be sent: a queue named, or a valid address and port. */
    bool isComplete() const;

    /** "kind" ("none", "system", "network"), "printer", "host", "port", "paperWidth", in this order. */
    Json toJson() const;
    /** Lenient: unknown kinds read as none, bad ports as 9100, widths other than 58 as 80. */
    static ReceiptPrinterSettings fromJson(const Json &json);

    friend bool operator==(const ReceiptPrinterSettings &, const ReceiptPrinterSettings &) = default;
};

/**
 * A typed printer address when it is a bare host name, IPv4 or IPv6 address (no scheme, path,
 * port or spaces); the trimmed host otherwise absent.
 */
std::optional<QString> normalizeReceiptHost(const QString &text);

/** A receipt printing failure; `message` is for the user and names the printer. */
class ReceiptPrintException : public std::exception {
  public:
    explicit ReceiptPrintException(QString message)
        : message(std::move(message)), m_what(this->message.toStdString()) {}
    QString message;
    const char *what() const noexcept override { return m_what.c_str(); }

  private:
    std::string m_what;
};

/** How long a network printer may keep us waiting. */
struct ReceiptTimeouts {
    std::chrono::milliseconds connect{5000};
    /** Without any byte taken by the printer for this long, the job is given up. */
    std::chrono::milliseconds stall{10000};
};

/**
 * Sends tickets to a network receipt printer over TCP: one connection per job, each ticket drawn
 * and written in turn while the event loop keeps running, so the window never waits for the
 * printer. Completes only when every byte was handed to the connection and it closed cleanly;
 * otherwise throws ReceiptPrintException (refused, timed out, unreachable, closed early).
 */
QCoro::Task<> sendReceiptTickets(QString host, quint16 port, int dotWidth, QString language,
                                 QList<ReceiptTicket> tickets, ReceiptTimeouts timeouts = {});

/**
 * Prints tickets on the configured receipt printer: over the network, or to the system queue as
 * pages of the roll's printable width and the tallest ticket's height, one page per ticket.
 * Throws ReceiptPrintException when nothing is set up or the printer fails.
 */
QCoro::Task<> printReceiptTickets(ReceiptPrinterSettings settings, QString language,
                                  QList<ReceiptTicket> tickets, PrintService *printService,
                                  ReceiptTimeouts timeouts = {});

/** The PDF for a system receipt queue: one page per ticket, the roll's printable width wide. */
QByteArray buildReceiptPdf(const QList<ReceiptRaster> &rasters, int paperMm);

/** The receipt printer setting, as JSON under "receipt_printer_v1" in a key-value store. */
class ReceiptPrinterStore {
  public:
    explicit ReceiptPrinterStore(std::shared_ptr<KeyValueStore> store);
    /** The stored setting; none when nothing (or something unreadable) is stored. */
    QCoro::Task<ReceiptPrinterSettings> load();
    QCoro::Task<> save(ReceiptPrinterSettings settings);

  private:
    std::shared_ptr<KeyValueStore> m_store;
};

/** The receipt printer setting over the application's secure store. */
extern const Provider<ReceiptPrinterStore> receiptPrinterStoreProvider;
