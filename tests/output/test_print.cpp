#include "output_test_util.h"

#include "platform/print_service.h"
#include "output/voucher_pdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

Voucher voucher(const QString &code) {
    Voucher v;
    v.id = code;
    v.code = code;
    v.timeLimitMinutes = 60;
    return v;
}

/** Answers like a print dialog: builds the document for each paper it is given. */
class FakePrintService : public PrintService {
  public:
    QList<QPageLayout> papers; ///< the papers "chosen" in turn; the initial layout when empty
    bool accept = true;
    QString jobName;
    QPageLayout initialLayout;
    QList<QByteArray> documents;

    QCoro::Task<bool> print(QString job, QPageLayout initial, PdfDocumentBuilder build) override {
        jobName = job;
        initialLayout = initial;
        documents << build(initial);
        for (const QPageLayout &paper : std::as_const(papers))
            documents << build(paper);
        co_return accept;
    }
    QCoro::Task<QStringList> printers() override { co_return QStringList{QStringLiteral("Fake")}; }
};

QPageLayout paper(QPageSize::PageSizeId id) {
    return QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF());
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cardSheetIsAlwaysA4();
    void labelsFollowThePaper();
    void cupsQueuePrintsLabels();
    void cleanupTestCase();

  private:
    QProcess m_cupsd;
};

void TestPrint::cardSheetIsAlwaysA4() {
    FakePrintService service;
    service.papers = {paper(QPageSize::Letter)};
    service.accept = false;
    const QList<Voucher> vouchers{voucher(QStringLiteral("1234567890"))};
    QCOMPARE(QCoro::waitFor(printVouchers(QStringLiteral("en"), vouchers, &service)), false);
    QCOMPARE(service.jobName, QStringLiteral("unifi-vouchers.pdf"));
    QCOMPARE(service.initialLayout.pageSize().id(), QPageSize::A4);
    QCOMPARE(service.documents.size(), 2);
    QCOMPARE(service.documents[1], service.documents[0]); // Letter asked, the same A4 document given
    LoadedPdf pdf(service.documents[1]);
    QVERIFY(pdf.ok());
    QCOMPARE_LT(qAbs(pdf.pageSize(0).width() - 595.2756), 0.01);
}

void TestPrint::labelsFollowThePaper() {
    FakePrintService service;
    service.papers = {labelPageLayout(54, 25), paper(QPageSize::A6)};
    const QString payload = QStringLiteral("WIFI:T:nopass;S:TEST;;");
    QVERIFY(QCoro::waitFor(printVoucherLabels(QStringLiteral("en"), {voucher(QStringLiteral("1234567890"))},
                                              VoucherLabelLayout{}, VoucherLabelSize{89, 36},
                                              QStringLiteral("TEST WLAN"), payload, &service)));
    QCOMPARE(service.jobName, QStringLiteral("unifi-voucher-labels.pdf"));
    QCOMPARE_LT(qAbs(service.initialLayout.fullRect(QPageLayout::Millimeter).width() - 89), 0.01);
    QCOMPARE_LT(qAbs(service.initialLayout.fullRect(QPageLayout::Millimeter).height() - 36), 0.01);
    const QList<QSizeF> expectedMm{{89, 36}, {54, 25}, {105, 148}};
    QCOMPARE(service.documents.size(), expectedMm.size());
    for (int i = 0; i < expectedMm.size(); ++i) {
        LoadedPdf pdf(service.documents[i]);
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        QCOMPARE_LT(qAbs(pdf.pageSize(0).width() - expectedMm[i].width() * 72 / 25.4), 0.05);
        QCOMPARE_LT(qAbs(pdf.pageSize(0).height() - expectedMm[i].height() * 72 / 25.4), 0.05);
        QCOMPARE(decodeQrCodes(pdf.render(0, 4)), QStringList{payload});
    }
}

void TestPrint::cupsQueuePrintsLabels() {
    const QString cupsd =
        QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    const QString lpadmin =
        QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty() || lpadmin.isEmpty())
        QSKIP("CUPS (cupsd, lpadmin) is not installed");
    if (geteuid() != 0)
        QSKIP("a private cupsd needs root here (it drops to the lp user for jobs)");

    // A private scheduler on a free loopback port, with its own configuration and spool.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvel-cups-XXXXXX"));
    QVERIFY(dir.isValid());
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("QUORVEL_KEEP_CUPS_DIR"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString d = dir.path();
    for (const char *sub :
         {"spool", "spool/tmp", "cache", "state", "log", "out", "ppd", "ssl", "bin/backend"})
        QVERIFY(QDir(d).mkpath(QString::fromLatin1(sub)));
    // The scheduler's programs, plus a backend that stores each job's document in a file.
    for (const char *sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
        QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub),
                    d + QStringLiteral("/bin/") + QLatin1String(sub));
    QFile::setPermissions(d + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(d + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("cupsd.conf"),
          "Listen 127.0.0.1:" + QByteArray::number(port) +
              "\nLogLevel info\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
              "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    write(QStringLiteral("cups-files.conf"),
          ("ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d + "/spool/tmp\nCacheDir " + d +
           "/cache\nStateDir " + d + "/state\nAccessLog " + d + "/log/access_log\nErrorLog " + d +
           "/log/error_log\nPageLog " + d + "/log/page_log\nServerBin " + d +
           "/bin\nDataDir /usr/share/cups\n"
           "Printcap " +
           d + "/printcap\nSandboxing Relaxed\n")
              .toUtf8());
    write(QStringLiteral("bin/backend/quorvelcapture"),
          "#!/bin/sh\n"
          "[ $# -eq 0 ] && { echo 'direct quorvelcapture \\\"Unknown\\\" \\\"Quorvel test capture\\\"'; exit "
          "0; }\n"
          "out=\"${DEVICE_URI#quorvelcapture:}\"\n"
          "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    QFile::setPermissions(d + QStringLiteral("/bin/backend/quorvelcapture"),
                          QFileDevice::Permissions(0x7555));
    m_cupsd.setProgram(cupsd);
    m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(5000))
        QSKIP("cupsd could not be started");
    const QString server = QStringLiteral("127.0.0.1:%1").arg(port);
    QElapsedTimer clock;
    clock.start();
    bool up = false;
    while (!up && clock.elapsed() < 10000 && m_cupsd.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        up = socket.waitForConnected(200);
        if (!up)
            QTest::qWait(100);
    }
    if (!up)
        QSKIP(qPrintable(QStringLiteral("private cupsd did not come up: ") +
                         QString::fromLocal8Bit(m_cupsd.readAll())));

    // A raw queue: each job's document reaches the capture backend unchanged.
    const QString out = d + QStringLiteral("/out/label.pdf");
    QProcess admin;
    admin.start(lpadmin, {QStringLiteral("-h"), server, QStringLiteral("-p"), QStringLiteral("quorvel-test"),
                          QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("quorvelcapture:") + out,
                          QStringLiteral("-m"), QStringLiteral("raw")});
    QVERIFY(admin.waitForFinished(15000));
    if (admin.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("could not add a queue: ") +
                         QString::fromLocal8Bit(admin.readAllStandardError())));

    qputenv("CUPS_SERVER", server.toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("quorvel-test")),
                             10000);

    const QString payload = QStringLiteral("WIFI:T:nopass;S:TEST;;");
    auto build = [&](const QPageLayout &layout) {
        const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
        return buildVoucherLabelPdf(QStringLiteral("en"), {voucher(QStringLiteral("1234567890"))},
                                    VoucherLabelLayout{}, VoucherLabelSize{mm.width(), mm.height()},
                                    QStringLiteral("TEST WLAN"), payload);
    };
    QVERIFY(!DesktopPrintService::printTo(QStringLiteral("no-such-printer"), QStringLiteral("x"),
                                          labelPageLayout(89, 36), build));
    QVERIFY(DesktopPrintService::printTo(QStringLiteral("quorvel-test"),
                                         QStringLiteral("unifi-voucher-labels.pdf"), labelPageLayout(89, 36),
                                         build));

    // Wait (bounded) until the job's document is complete in the output file.
    QByteArray printed;
    clock.restart();
    while (clock.elapsed() < 30000) {
        QFile f(out);
        if (f.open(QIODevice::ReadOnly)) {
            printed = f.readAll();
            if (printed.contains("%%EOF"))
                break;
        }
        QTest::qWait(200);
    }
    if (!printed.startsWith("%PDF")) {
        QFile log(d + QStringLiteral("/log/error_log"));
        log.open(QIODevice::ReadOnly);
        QFAIL(qPrintable(QStringLiteral("the queue produced no PDF document; scheduler log:\n") +
                         QString::fromLocal8Bit(log.readAll().right(3000))));
    }
    LoadedPdf pdf(printed);
    QVERIFY(pdf.ok());
    QCOMPARE(pdf.pages(), 1);
    QCOMPARE_LT(qAbs(pdf.pageSize(0).width() - 89 * 72 / 25.4), 1.0);
    QCOMPARE_LT(qAbs(pdf.pageSize(0).height() - 36 * 72 / 25.4), 1.0);
    QCOMPARE(decodeQrCodes(pdf.render(0, 4)), QStringList{payload});
}

void TestPrint::cleanupTestCase() {
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
