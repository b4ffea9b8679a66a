/*
 * Checks receipt printing from the ticket list to what a printer would receive. Network jobs go to
 * a fake printer on the loopback address, and the QR codes in the raster it received are decoded
 * back to voucher codes. Queue jobs go to a recording print service whose PDF is loaded and
 * rendered. Print tasks pass through run(), which turns a ReceiptPrintException into text, so an
 * empty string means success. The remaining slots cover stored settings and typed host names, with
 * rows supplied by the matching _data slots.
 */
#include "fake_receipt_printer.h"
#include "qr_decode.h"

#include "platform/print_service.h"
#include "platform/receipt_printer.h"

#include <QBuffer>
#include <QDir>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

namespace {

// An empty name leaves v.name at its default, so a voucher without a name differs from one whose
// name was set. The default of 1440 minutes is 24 hours, one day.
Voucher voucher(const QString &code, qint64 minutes = 1440, const QString &name = {}) {
    Voucher v;
    v.id = QStringLiteral("id-") + code;
    v.code = code;
    v.timeLimitMinutes = minutes;
    if (!name.isEmpty())
        v.name = name;
    return v;
}

// Makes one ticket per code and keeps the order of the list, which lets the tests match ticket i
// with codes[i].
QList<ReceiptTicket> tickets(const QStringList &codes, const QString &venue = QStringLiteral("Café Linde"),
                             const QString &network = QStringLiteral("Café Guest")) {
    QList<ReceiptTicket> list;
    for (const QString &code : codes)
        list.append({venue, voucher(code, 1440, QStringLiteral("Day pass")), network});
    return list;
}

/** Runs the task to its end; the failure's text, or empty when it completed. */
QString run(QCoro::Task<> task) {
    QString failure;
    // The exception is caught inside a coroutine because waitFor would not return from a task that
    // throws. The lambda captures nothing: task and pointer are parameters and so live in the
    // coroutine frame. Exceptions of other types are not translated here.
    auto wrapped = [](QCoro::Task<> task, QString *failure) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (const ReceiptPrintException &e) {
            *failure = e.message;
        }
    };
    QCoro::waitFor(wrapped(std::move(task), &failure));
    return failure;
}

/** Keeps what it was asked to print on a named queue. */
class QueuePrintService : public PrintService {
  public:
    QString printer;
    QPageLayout layout;
    QByteArray document;
    bool accept = true;
    QCoro::Task<bool> print(QString, QPageLayout, PdfDocumentBuilder) override { co_return false; }
    QCoro::Task<QStringList> printers() override { co_return QStringList{QStringLiteral("Receipt")}; }
    // Builds the document at once, with the same layout it was handed, and stores everything
    // before answering. A job refused through accept = false is therefore recorded as well.
    QCoro::Task<bool> printOn(QString name, QString, QPageLayout l, PdfDocumentBuilder build) override {
        printer = name;
        layout = l;
        document = build(l);
        co_return accept;
    }
};

// Short limits, because the stalled printer case ends only when the sender gives up waiting.
ReceiptTimeouts quick() {
    return ReceiptTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(400)};
}

} // namespace

class TestReceiptPrinter : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void networkPrinterReceivesEveryTicket_data();
    void networkPrinterReceivesEveryTicket();
    void failuresNameThePrinter_data();
    void failuresNameThePrinter();
    void systemQueueGetsPagesOfTheRoll();
    void settingsReadLeniently_data();
    void settingsReadLeniently();
    void printerAddress_data();
    void printerAddress();
};

void TestReceiptPrinter::networkPrinterReceivesEveryTicket_data() {
    QTest::addColumn<int>("paperMm");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("venue");
    // The dot counts are the raster widths expected for the paper: 576 for 80 mm and 384 for 58
    // mm.
    QTest::newRow("80 mm, one") << 80 << 576 << QStringList{QStringLiteral("4821937465")}
                                << QStringLiteral("Café Linde");
    QTest::newRow("58 mm, one") << 58 << 384 << QStringList{QStringLiteral("4821937465")}
                                << QStringLiteral("Café Linde");
    QTest::newRow("80 mm, three") << 80 << 576
                                  << QStringList{QStringLiteral("1111122222"), QStringLiteral("3333344444"),
                                                 QStringLiteral("5555566666")}
                                  << QStringLiteral("Hotel am See");
    // A venue too long for one line makes the ticket taller, yet it must stay within the height
    // limits checked for the other rows.
    QTest::newRow("58 mm, long venue, no venue wraps")
        << 58 << 384 << QStringList{QStringLiteral("9876543210")}
        << QStringLiteral("Gasthof zur alten Post am Marktplatz "
                          "mit Biergarten und Kegelbahn");
    QTest::newRow("58 mm, no venue") << 58 << 384 << QStringList{QStringLiteral("0000011111")} << QString();
}

void TestReceiptPrinter::networkPrinterReceivesEveryTicket() {
    QFETCH(int, paperMm);
    QFETCH(int, dots);
    QFETCH(QStringList, codes);
    QFETCH(QString, venue);
    FakeReceiptPrinter printer;
    ReceiptPrinterSettings settings;
    settings.kind = ReceiptPrinterSettings::Kind::Network;
    settings.host = QStringLiteral("127.0.0.1");
    // The fake must exist before the settings are filled in, since its port is known only from the
    // running object.
    settings.port = printer.port();
    settings.paperMm = paperMm;
    // No print service is passed: a job of kind Network has to get by without one.
    QCOMPARE(
        run(printReceiptTickets(settings, QStringLiteral("en"), tickets(codes, venue), nullptr, quick())),
        QString());
    // The task can end before the fake has seen the connection close, so this keeps the event loop
    // running until it has. Reading the tickets earlier could find a job that is still arriving.
    QTRY_COMPARE(printer.closed, 1);

    QString error;
    const auto received = printer.tickets(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(received.size(), codes.size());
    // When this variable names a directory, the received tickets are also saved there as PNG files
    // for viewing; the checks are the same either way.
    const QString pngDir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
    for (qsizetype i = 0; i < received.size(); ++i) {
        const FakeReceiptPrinter::Ticket &t = received[i];
        QVERIFY2(t.cut, "a cut follows every ticket");
        QCOMPARE(t.raster.width, dots);
        // The limits scale with the paper: a 576 dot ticket must be taller than 288 and shorter
        // than 1152 rows, a 384 dot ticket taller than 192 and shorter than 768.
        QVERIFY(t.raster.height > dots / 2);
        QVERIFY2(t.raster.height < dots * 2, "the ticket is as tall as its content");
        const QImage image = t.raster.toImage();
        if (!pngDir.isEmpty())
            image.save(QDir(pngDir).filePath(QStringLiteral("ticket-%1mm-%2.png").arg(paperMm).arg(i)));
        // Comparing whole lists demands exactly one QR code per ticket, and the index demands that
        // tickets arrive in the order given.
        QCOMPARE(decodeQrCodes(image), QStringList{codes[i]});
    }
}

// The expected fragments are English, which fits the "en" passed to the sender.
void TestReceiptPrinter::failuresNameThePrinter_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("says");
    QTest::newRow("refused") << QStringLiteral("refused") << QStringLiteral("refused the connection");
    QTest::newRow("stalled") << QStringLiteral("stall") << QStringLiteral("did not answer in time");
    QTest::newRow("hangs up halfway")
        << QStringLiteral("close") << QStringLiteral("before the tickets were sent whole");
}

void TestReceiptPrinter::failuresNameThePrinter() {
    QFETCH(QString, mode);
    QFETCH(QString, says);
    // Declared outside the branches so that the fake is still listening while the job is sent. It
    // stays null in the refused case.
    std::unique_ptr<FakeReceiptPrinter> printer;
    quint16 port = 0;
    if (mode == QLatin1String("refused")) {
        // A port that was just free: nothing listens there any more.
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The number has to be copied before the probe
        // is destroyed at the end of this block, which also closes the port.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    } else {
        printer = std::make_unique<FakeReceiptPrinter>(mode == QLatin1String("stall")
                                                           ? FakeReceiptPrinter::Mode::Stall
                                                           : FakeReceiptPrinter::Mode::CloseEarly);
        port = printer->port();
    }
    // Enough tickets that a printer which stops reading holds the job up.
    QStringList codes;
    // Gives the distinct ten digit codes 1000000000 to 1000000039.
    for (int i = 0; i < 40; ++i)
        codes << QStringLiteral("%1").arg(1000000000 + i);
    // Calls the sender directly with host, port and a width of 576 dots, so neither settings nor a
    // print service take part.
    const QString failure = run(sendReceiptTickets(QStringLiteral("127.0.0.1"), port, 576,
                                                   QStringLiteral("en"), tickets(codes), quick()));
    QVERIFY2(failure.contains(says), qPrintable(failure));
    // The message must carry the address as host:port, so that the user can tell which printer
    // failed.
    QVERIFY2(failure.contains(QStringLiteral("127.0.0.1:%1").arg(port)), qPrintable(failure));
}

void TestReceiptPrinter::systemQueueGetsPagesOfTheRoll() {
    QueuePrintService service;
    ReceiptPrinterSettings settings;
    settings.kind = ReceiptPrinterSettings::Kind::System;
    settings.systemPrinter = QStringLiteral("Receipt");
    settings.paperMm = 58;
    QCOMPARE(run(printReceiptTickets(settings, QStringLiteral("de"),
                                     tickets({QStringLiteral("1234512345"), QStringLiteral("6789067890")}),
                                     &service)),
             QString());
    QCOMPARE(service.printer, QStringLiteral("Receipt"));
    const QSizeF page = service.layout.pageSize().size(QPageSize::Millimeter);
    // The page is narrower than the 58 mm roll. Its 48 mm match the 384 dots of the network case
    // at 8 dots per mm.
    QCOMPARE(qRound(page.width()), 48);
    // The document reads from this buffer, so the buffer is declared first and thereby destroyed
    // last.
    QBuffer buffer(&service.document);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    QTRY_COMPARE(pdf.status(), QPdfDocument::Status::Ready);
    QCOMPARE(pdf.pageCount(), 2);
    // PDF sizes are in points, 72 to the inch of 25.4 mm: a width of about 136 points gives 136 /
    // 72 * 25.4, or 48 mm.
    QCOMPARE(qRound(pdf.pagePointSize(0).width() / 72.0 * 25.4), 48);
    QCOMPARE(qRound(pdf.pagePointSize(0).height() / 72.0 * 25.4), qRound(page.height()));
    // Four pixels per point make the page about 544 pixels wide, which gives the QR decoder enough
    // detail.
    const QImage first = pdf.render(0, (pdf.pagePointSize(0) * 4).toSize());
    QCOMPARE(decodeQrCodes(first), QStringList{QStringLiteral("1234512345")});

    // A queue that turns the job down must surface as a failure naming that queue, not as a silent
    // return.
    service.accept = false;
    const QString failure =
        run(printReceiptTickets(settings, QStringLiteral("en"), tickets({QStringLiteral("1")}), &service));
    QVERIFY2(failure.contains(QStringLiteral("Receipt")), qPrintable(failure));

    // With no printer chosen the job has to fail, even though a usable service is passed in.
    settings.kind = ReceiptPrinterSettings::Kind::None;
    QVERIFY(
        !run(printReceiptTickets(settings, QStringLiteral("en"), tickets({QStringLiteral("1")}), &service))
             .isEmpty());
}

void TestReceiptPrinter::settingsReadLeniently_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("paper");
    using K = ReceiptPrinterSettings::Kind;
    QTest::newRow("network")
        << R"({"kind":"network","printer":"","host":"10.0.0.9","port":9101,"paperWidth":58})"
        << int(K::Network) << 9101 << 58;
    // 70000 does not fit a 16 bit port (at most 65535), so the port falls back to 9100. The
    // missing paperWidth likewise becomes 80.
    QTest::newRow("port out of range")
        << R"({"kind":"network","host":"p","port":70000})" << int(K::Network) << 9100 << 80;
    QTest::newRow("port as text") << R"({"kind":"network","host":"p","port":"9102"})" << int(K::Network)
                                  << 9102 << 80;
    // Fields fall back one by one: the unknown kind becomes None and the unsupported width 112
    // becomes 80.
    QTest::newRow("unknown kind") << R"({"kind":"bluetooth","paperWidth":112})" << int(K::None) << 9100 << 80;
    QTest::newRow("not an object") << R"([1,2])" << int(K::None) << 9100 << 80;
}

void TestReceiptPrinter::settingsReadLeniently() {
    QFETCH(QString, stored);
    QFETCH(int, kind);
    QFETCH(int, port);
    QFETCH(int, paper);
    // The text is parsed before fromJson sees it, so the rows are well-formed JSON and the
    // leniency concerns only shape and values.
    const ReceiptPrinterSettings s = ReceiptPrinterSettings::fromJson(Json::parse(stored.toStdString()));
    QCOMPARE(int(s.kind), kind);
    QCOMPARE(s.port, port);
    QCOMPARE(s.paperMm, paper);
    // Settings that were corrected on reading must survive being written and read again unchanged.
    QCOMPARE(ReceiptPrinterSettings::fromJson(s.toJson()), s);
}

// An empty host marks input that must be turned down. Surrounding spaces and IPv6 brackets are
// removed, while a port, a scheme, a leading dash or an inner space rejects the whole text.
void TestReceiptPrinter::printerAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");
    QTest::newRow("IPv4") << " 192.168.1.40 "
                          << "192.168.1.40";
    QTest::newRow("IPv6 in brackets") << "[::1]"
                                      << "::1";
    QTest::newRow("name") << "bon-drucker.local"
                          << "bon-drucker.local";
    QTest::newRow("with port") << "192.168.1.40:9100"
                               << "";
    QTest::newRow("with scheme") << "http://printer"
                                 << "";
    QTest::newRow("option-like") << "-oProxyCommand=x"
                                 << "";
    QTest::newRow("spaces") << "my printer"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestReceiptPrinter::printerAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, host);
    // A missing result is mapped to an empty string, which lets one text column describe both
    // accepted and rejected input.
    QCOMPARE(normalizeReceiptHost(typed).value_or(QString()), host);
}

QTEST_MAIN(TestReceiptPrinter)
#include "test_receipt_printer.moc"
