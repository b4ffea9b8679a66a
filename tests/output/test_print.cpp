/*
 * Checks printing at two levels. The first two tests pass a fake service to the print functions
 * and inspect the PDFs their builder returns for different papers. The third sends a label through
 * DesktopPrintService to a private CUPS queue and inspects the captured document. Labels are
 * judged by page size and by decoding the QR code from the rendered page.
 */
#include "output_test_util.h"
#include "private_cups.h"

#include "platform/print_service.h"
#include "output/voucher_pdf.h"

#include <QPrinterInfo>
#include <QTest>

namespace {

// The code doubles as the id, so vouchers with different codes also have different ids.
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
    // Returned as the result of print(), so a test can play a user who cancels.
    bool accept = true;
    QString jobName;
    QPageLayout initialLayout;
    QList<QByteArray> documents;

    // Builds for the initial layout first and then for each entry of `papers`, so documents[0]
    // belongs to the initial layout and documents[n] to papers[n - 1].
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

// Zero margins and portrait orientation, so the full rectangle is exactly the named paper size.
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
    PrivateCups m_cups;
};

// The service also declines here, and that refusal must come back as the result of
// printVouchers().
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
    // A4 is 210 mm wide, and 210 * 72 / 25.4 is 595.2756 points.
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
    // In building order: the requested label size, the smaller label, then A6 at 105 x 148 mm.
    const QList<QSizeF> expectedMm{{89, 36}, {54, 25}, {105, 148}};
    QCOMPARE(service.documents.size(), expectedMm.size());
    for (int i = 0; i < expectedMm.size(); ++i) {
        LoadedPdf pdf(service.documents[i]);
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        // Millimetres become points at 72 per 25.4 mm, so the 89 mm label must be about 252.28
        // points wide.
        QCOMPARE_LT(qAbs(pdf.pageSize(0).width() - expectedMm[i].width() * 72 / 25.4), 0.05);
        QCOMPARE_LT(qAbs(pdf.pageSize(0).height() - expectedMm[i].height() * 72 / 25.4), 0.05);
        // Four pixels per point gives the decoder enough detail: the 89 mm label is rendered about
        // 1009 pixels wide. Comparing with a one-element list also rejects a second code on the
        // page.
        QCOMPARE(decodeQrCodes(pdf.render(0, 4)), QStringList{payload});
    }
}

// Skips when no scheduler or queue can be set up, for example without root, but fails once
// printing itself goes wrong.
void TestPrint::cupsQueuePrintsLabels() {
    QString why;
    if (!m_cups.start(&why))
        QSKIP(qPrintable(why));
    // A raw queue: each job's document reaches the capture backend unchanged.
    const QString out = m_cups.addQueue(QStringLiteral("quorvel-test"), QStringLiteral("label.pdf"), &why);
    if (out.isEmpty())
        QSKIP(qPrintable(why));
    // Polls until Qt's printer list shows the new queue, because printing by name depends on it
    // being known.
    QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("quorvel-test")),
                             10000);

    const QString payload = QStringLiteral("WIFI:T:nopass;S:TEST;;");
    // Takes the label size from the layout it receives, so a layout altered on the way to the
    // printer would show up in the page size checked below.
    auto build = [&](const QPageLayout &layout) {
        const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
        return buildVoucherLabelPdf(QStringLiteral("en"), {voucher(QStringLiteral("1234567890"))},
                                    VoucherLabelLayout{}, VoucherLabelSize{mm.width(), mm.height()},
                                    QStringLiteral("TEST WLAN"), payload);
    };
    // An unknown queue name must be reported as failure.
    QVERIFY(!DesktopPrintService::printTo(QStringLiteral("no-such-printer"), QStringLiteral("x"),
                                          labelPageLayout(89, 36), build));
    QVERIFY(DesktopPrintService::printTo(QStringLiteral("quorvel-test"),
                                         QStringLiteral("unifi-voucher-labels.pdf"), labelPageLayout(89, 36),
                                         build));

    // The scheduler handles the job in its own process after printTo() returns, so the file has to
    // be waited for. It can come back empty at the timeout, which the next check turns into a
    // failure showing the scheduler's log.
    const QByteArray printed = PrivateCups::waitForDocument(out);
    if (!printed.startsWith("%PDF"))
        QFAIL(qPrintable(QStringLiteral("the queue produced no PDF document; scheduler log:\n") + m_cups.log()));
    LoadedPdf pdf(printed);
    QVERIFY(pdf.ok());
    QCOMPARE(pdf.pages(), 1);
    QCOMPARE_LT(qAbs(pdf.pageSize(0).width() - 89 * 72 / 25.4), 1.0);
    QCOMPARE_LT(qAbs(pdf.pageSize(0).height() - 36 * 72 / 25.4), 1.0);
    QCOMPARE(decodeQrCodes(pdf.render(0, 4)), QStringList{payload});
}

// Runs after the last test even if the CUPS test was skipped; stop() then finds nothing running.
void TestPrint::cleanupTestCase() { m_cups.stop(); }

// Rendering pages and querying printers need a GUI application object, which the guiless variant
// of this macro would not create.
QTEST_MAIN(TestPrint)
#include "test_print.moc"
