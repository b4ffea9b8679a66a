/*
 * Checks the receipt printer card's model against an in-memory settings store, a recording print
 * service and a fake network printer. Each test builds a Card, whose constructor waits for the
 * model to load, then sets fields on the model and reads back its state. What was saved is read
 * through a second store object over the same keys. Loading, saving and printing go on in the
 * event loop, so the tests poll or wait before they look at results.
 */
#include "fake_receipt_printer.h"
#include "print_fakes.h"
#include "qr_decode.h"

#include "state/secure_storage.h"
#include "ui/settings/receipt_printer_card_model.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

/** A card over an in-memory store holding `stored` (nothing when empty), with these system printers. */
struct Card {
    explicit Card(const QString &stored = {}, QStringList printers = {}) {
        if (!stored.isEmpty())
            QCoro::waitFor(keys->write(QStringLiteral("receipt_printer_v1"), stored));
        // The stored text and the printer names are both in place before setServices, so the
        // model's first load already finds them.
        service.names = std::move(printers);
        model.setServices(std::make_shared<ReceiptPrinterStore>(keys), &service);
        QTRY_VERIFY(model.loaded());
    }
    // Loads through a fresh store object, so the result is what reached the keys and not what the
    // model holds in memory.
    ReceiptPrinterSettings stored() { return QCoro::waitFor(ReceiptPrinterStore(keys).load()); }
    // Members are destroyed in reverse order: the model goes first, while the service it holds a
    // plain pointer to still exists.
    std::shared_ptr<InMemoryKeyValueStore> keys = std::make_shared<InMemoryKeyValueStore>();
    RecordingPrintService service;
    ReceiptPrinterCardModel model;
};

} // namespace

class TestReceiptCard : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void choices_data();
    void choices();
    void testTicketReachesThePrinter_data();
    void testTicketReachesThePrinter();
    void storedChoiceIsShown();
};

void TestReceiptCard::choices_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<bool>("canTest");
    QTest::addColumn<bool>("hostError");
    QTest::addColumn<bool>("portError");
    QTest::addColumn<QString>("storedKind");
    const QStringList none;
    const QStringList one{QStringLiteral("TM-Receipt")};
    QTest::newRow("none") << "none"
                          << ""
                          << "9100" << none << false << false << false << "none";
    QTest::newRow("network, valid") << "network"
                                    << "192.168.1.40"
                                    << "9100" << none << true << false << false << "network";
    // A missing address is not an error yet: no message shows, but the test ticket is barred and
    // nothing is saved as network.
    QTest::newRow("network, no address yet") << "network"
                                             << ""
                                             << "9100" << none << false << false << false << "none";
    QTest::newRow("network, address with scheme") << "network"
                                                  << "http://192.168.1.40"
                                                  << "9100" << none << false << true << false << "none";
    // Ports 0 and 70000 lie on either side of the valid range 1 to 65535; both must be refused and
    // leave the stored kind at none.
    QTest::newRow("network, port 0") << "network"
                                     << "printer.local"
                                     << "0" << none << false << false << true << "none";
    QTest::newRow("network, port 70000") << "network"
                                         << "printer.local"
                                         << "70000" << none << false << false << true << "none";
    // The test names no printer here; with one installed, the model must pick it by itself.
    QTest::newRow("system, the only printer is taken") << "system"
                                                       << ""
                                                       << "9100" << one << true << false << false << "system";
    QTest::newRow("system, none installed") << "system"
                                            << ""
                                            << "9100" << none << false << false << false << "none";
}

void TestReceiptCard::choices() {
    QFETCH(QString, kind);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QStringList, printers);
    QFETCH(bool, canTest);
    QFETCH(bool, hostError);
    QFETCH(bool, portError);
    QFETCH(QString, storedKind);
    Card card({}, printers);
    QTRY_COMPARE(card.model.systemPrinters(), printers);
    card.model.setHost(host);
    card.model.setPortText(port);
    card.model.setKind(kind);
    card.model.commit();
    QCOMPARE(card.model.canPrintTest(), canTest);
    QCOMPARE(!card.model.hostError().isEmpty(), hostError);
    QCOMPARE(!card.model.portError().isEmpty(), portError);
    // The hint is there exactly when a printer kind is chosen but cannot print yet, so a network
    // choice with an empty host has a hint though hostError is empty.
    QCOMPARE(card.model.hint().isEmpty(), canTest || kind == QLatin1String("none"));
    // Some rows expect that nothing is saved, which gives no change to poll for, so a fixed wait
    // lets a pending save finish.
    QTest::qWait(20);
    const ReceiptPrinterSettings stored = card.stored();
    const QString storedName =
        stored.kind == ReceiptPrinterSettings::Kind::Network  ? QStringLiteral("network")
        : stored.kind == ReceiptPrinterSettings::Kind::System ? QStringLiteral("system")
                                                              : QStringLiteral("none");
    QCOMPARE(storedName, storedKind);
    if (kind == QLatin1String("system") && canTest)
        QCOMPARE(card.model.systemPrinter(), printers.first());
}

void TestReceiptCard::testTicketReachesThePrinter_data() {
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("paper");
    QTest::newRow("58 mm") << true << 58;
    QTest::newRow("80 mm") << true << 80;
    QTest::newRow("refused") << false << 80;
}

void TestReceiptCard::testTicketReachesThePrinter() {
    QFETCH(bool, listening);
    QFETCH(int, paper);
    std::unique_ptr<FakeReceiptPrinter> printer;
    quint16 port = 0;
    if (listening) {
        printer = std::make_unique<FakeReceiptPrinter>();
        port = printer->port();
    } else {
        // Listening on port 0 makes the system pick a free port. The probe closes at the end of
        // this block, so the later connection to that port is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Card card;
    card.model.setKind(QStringLiteral("network"));
    card.model.setHost(QStringLiteral("127.0.0.1"));
    card.model.setPortText(QString::number(port));
    card.model.setPaperWidth(paper);
    // Both spies are attached before printing starts, so neither signal can be missed.
    QSignalSpy printed(&card.model, &ReceiptPrinterCardModel::testPrinted);
    QSignalSpy failed(&card.model, &ReceiptPrinterCardModel::failed);
    card.model.printTestTicket();
    // The model must be busy as soon as the call returns, before the event loop runs; that also
    // bars a second ticket.
    QVERIFY(card.model.busy());
    QVERIFY(!card.model.canPrintTest());
    QTRY_VERIFY(!card.model.busy());
    const QString name = QStringLiteral("127.0.0.1:%1").arg(port);
    if (!listening) {
        QCOMPARE(printed.size(), 0);
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().first().toString().contains(name));
        return;
    }
    QCOMPARE(failed.size(), 0);
    QCOMPARE(printed.size(), 1);
    QVERIFY(printed.first().first().toString().contains(name));
    // The printer may notice the closed connection after the model has finished, so this is polled
    // before the tickets are read.
    QTRY_COMPARE(printer->closed, 1);
    QString error;
    const auto tickets = printer->tickets(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(tickets.size(), 1);
    QCOMPARE(tickets.first().raster.width, ReceiptPaper::dotWidth(paper));
    // Reading the QR code back from the raster shows that the dots arrived intact at this paper
    // width.
    QCOMPARE(decodeQrCodes(tickets.first().raster.toImage()), QStringList{QStringLiteral("TEST")});
}

void TestReceiptCard::storedChoiceIsShown() {
    Card card(
        QStringLiteral(R"({"kind":"network","printer":"","host":"10.1.2.3","port":9101,"paperWidth":58})"));
    QCOMPARE(card.model.kind(), QStringLiteral("network"));
    QCOMPARE(card.model.host(), QStringLiteral("10.1.2.3"));
    QCOMPARE(card.model.portText(), QStringLiteral("9101"));
    QCOMPARE(card.model.paperWidth(), 58);
    // Switching to none and back keeps the address.
    card.model.setKind(QStringLiteral("none"));
    QTest::qWait(20);
    // The host must survive in the store even though the saved kind is now None.
    QCOMPARE(card.stored().host, QStringLiteral("10.1.2.3"));
    QCOMPARE(card.stored().kind, ReceiptPrinterSettings::Kind::None);
}

QTEST_MAIN(TestReceiptCard)
#include "test_receipt_card.moc"
