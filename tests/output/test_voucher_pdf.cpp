/*
 * Builds voucher PDFs, loads them back and checks extracted text for the wording, rendered pixels
 * for the layout and decoded QR codes for the content. It covers A4 sheets with up to nine cards a
 * page and label documents with one label a page. Positions are worked out in PDF points and
 * multiplied by the render scale, 2 for sheets and 4 for labels, before a pixel is read. The card
 * checks hang on firstCardTop, which finds the grid's top edge in the rendered page; label checks
 * use voucherLabelGeometry with the layout, size and payload given to the builder.
 */
#include "output_test_util.h"

#include "output/voucher_pdf.h"

#include <QPainter>
#include <QPdfSelection>
#include <QTest>

namespace {

// A4 is 210 x 297 mm; at 72 points per 25.4 mm, 210 mm gives 595.2756.
constexpr double kA4W = 595.2756;
constexpr double kA4H = 841.8898;
// A probe 0.5 pt inside a card's edge thus lands one pixel in, on the frame line.
constexpr double kScale = 2; // pixels per point when rendering

// The id differs from the code, so a QR code made from the wrong field fails the decode checks.
// The default of 120 minutes is what the label tests expect to read as "Valid for 2 hours".
Voucher voucher(const QString &code, std::optional<QString> name = std::nullopt,
                std::optional<qint64> minutes = 120) {
    Voucher v;
    v.id = QStringLiteral("id-") + code;
    v.code = code;
    v.name = name;
    v.timeLimitMinutes = minutes;
    return v;
}

QList<Voucher> numbered(int n) {
    QList<Voucher> list;
    // The codes all have ten digits and differ from one another, for example 1000007919 for i = 1,
    // so a card showing its neighbour's QR code is noticed.
    for (int i = 0; i < n; ++i)
        list << voucher(QStringLiteral("%1").arg(1000000000 + i * 7919),
                        QStringLiteral("Guest %1").arg(i + 1));
    return list;
}

/** The y of the first card row in points, found from the first card's top frame line. */
double firstCardTop(const QImage &page) {
    // Point 163 lies inside the first card, which spans 28 to 178. The column has to miss the
    // title, whose ink would otherwise be taken for the frame if it reached below 40 pt.
    const int x = qRound((28 + 135) * kScale); // right of the title
    for (int y = qRound(40 * kScale); y < page.height(); ++y)
        if (isInk(page, x, y))
            return y / kScale;
    return -1;
}

// The name is used during the call only, so callers may pass qPrintable of a temporary string.
void dumpIfAsked(const QByteArray &pdf, const char *name) {
    const QByteArray dir = qgetenv("QUORVEL_DUMP_DIR");
    if (dir.isEmpty())
        return;
    QFile f(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

} // namespace

class TestVoucherPdf : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cardSheet_data();
    void cardSheet();
    void cardContent();
    void germanSheet();
    void labelSizes_data();
    void labelSizes();
    void labelQrPositions_data();
    void labelQrPositions();
    void labelWithoutQr();
    void labelTextLimits();
    void emptyLabelList();
};

void TestVoucherPdf::cardSheet_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    // An empty list still gives a page, unlike the label document, which then has none.
    QTest::newRow("empty: title only") << 0 << 1;
    QTest::newRow("nine: one full page") << 9 << 1;
    QTest::newRow("ten: one card on page two") << 10 << 2;
}

void TestVoucherPdf::cardSheet() {
    QFETCH(int, count);
    QFETCH(int, pages);
    const QList<Voucher> vouchers = numbered(count);
    const QByteArray bytes = buildVoucherPdf(QStringLiteral("en"), vouchers);
    dumpIfAsked(bytes, qPrintable(QStringLiteral("cards-%1.pdf").arg(count)));
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    QCOMPARE(pdf.pages(), pages);

    for (int page = 0; page < pages; ++page) {
        QCOMPARE_LT(qAbs(pdf.pageSize(page).width() - kA4W), 0.01);
        QCOMPARE_LT(qAbs(pdf.pageSize(page).height() - kA4H), 0.01);
        QImage image = pdf.render(page, kScale);
        QVERIFY(pdf.document.getAllText(page).text().contains(QStringLiteral("Quorvel")));
        // The title sits at the top-left margin.
        QVERIFY(hasInk(image, QRect(28 * kScale, 28 * kScale, 80 * kScale, 24 * kScale)));
        QVERIFY(!hasInk(image, QRect(0, 0, image.width(), 26 * kScale)));

        // Nine cards fill a page, so ten vouchers give 9 on page 0 and 10 - 9 = 1 on page 1.
        const int onPage = std::clamp(count - page * 9, 0, 9);
        const double top = firstCardTop(image);
        // The probes below are measured from the top of the first card, so a page without cards
        // ends here.
        if (onPage == 0) {
            QCOMPARE(top, -1.0);
            continue;
        }
        QVERIFY2(top > 50 && top < 80, qPrintable(QString::number(top)));
        // All nine slots are probed, also the unused ones, whose frame lines must be absent: with
        // ten vouchers, slots 1 to 8 of the second page.
        for (int slot = 0; slot < 9; ++slot) {
            // Slots run left to right, then down. The steps are a card plus a 16 pt gap, 150 + 16
            // and 220 + 16: slot 4 has its left edge at 194 and lies 236 pt below the first row.
            const double left = 28 + (slot % 3) * 166;
            const double cardTop = top + (slot / 3) * 236;
            const int midY = qRound((cardTop + 110) * kScale);
            const int midX = qRound((left + 75) * kScale);
            const bool present = slot < onPage;
            // Left and right frame lines of a 150 pt wide card, and white just outside.
            QCOMPARE(isInk(image, qRound((left + 0.5) * kScale), midY), present);
            QCOMPARE(isInk(image, qRound((left + 149.5) * kScale), midY), present);
            QVERIFY(!isInk(image, qRound((left - 1.5) * kScale), midY));
            QVERIFY(!isInk(image, qRound((left + 151.5) * kScale), midY));
            // Top and bottom lines 220 pt apart.
            QCOMPARE(isInk(image, midX, qRound((cardTop + 0.5) * kScale)), present);
            QCOMPARE(isInk(image, midX, qRound((cardTop + 219.5) * kScale)), present);
            QVERIFY(!isInk(image, midX, qRound((cardTop + 221.5) * kScale)));
            if (present) {
                // The frame is a neutral grey near 189; the wide tolerance allows for a thin line
                // blending with the white around it.
                const QColor frame = image.pixelColor(qRound((left + 0.5) * kScale), midY);
                QVERIFY2(qAbs(frame.red() - 189) < 30 && frame.red() == frame.blue(),
                         qPrintable(frame.name()));
                // Rounded corner: the very corner pixel stays white.
                QVERIFY(!isInk(image, qRound((left + 0.6) * kScale), qRound((cardTop + 0.6) * kScale)));
                // Each card's QR code decodes to its own voucher's raw code.
                const QImage card =
                    image.copy(QRectF(left * kScale, cardTop * kScale, 150 * kScale, 220 * kScale).toRect());
                // The crop holds one card, so the list must have exactly one entry. The index runs
                // on over the pages: page 1, slot 0 is vouchers[9].
                QCOMPARE(decodeQrCodes(card), QStringList{vouchers[page * 9 + slot].code});
            }
        }
    }
}

void TestVoucherPdf::cardContent() {
    // Empty code: no QR code, but the gaps stay; no name and no validity: no lines for them.
    const QList<Voucher> vouchers{voucher(QString(), QStringLiteral("Voucher"), std::nullopt),
                                  voucher(QStringLiteral("1234567890"), QStringLiteral("Smith"), 60),
                                  voucher(QStringLiteral("2345678901"), std::nullopt, std::nullopt)};
    const QByteArray bytes = buildVoucherPdf(QStringLiteral("en"), vouchers);
    dumpIfAsked(bytes, "cards-content.pdf");
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    QImage image = pdf.render(0, kScale);
    const double top = firstCardTop(image);
    const QString text = pdf.document.getAllText(0).text();
    QVERIFY(text.contains(QStringLiteral("12345-67890")));
    QVERIFY(text.contains(QStringLiteral("Valid for 1 hour")));
    QVERIFY(text.contains(QStringLiteral("Smith")));
    QCOMPARE(text.count(QStringLiteral("Valid for")), 1);
    // A voucher named just "Voucher" is treated as unnamed, so the word must not be printed.
    QVERIFY(!text.contains(QStringLiteral("Voucher")));
    QVERIFY(!text.contains(QStringLiteral("Network")));

    // Card 0 (empty code): nothing at all between the frame lines.
    QVERIFY(
        !hasInk(image, QRectF((28 + 4) * kScale, (top + 4) * kScale, 142 * kScale, 212 * kScale).toRect()));
    // Card 2 (no name): its QR code starts 8 pt below the inner margin; card 1's is pushed down by the name.
    auto firstInkRow = [&](double left) {
        for (int y = qRound((top + 4) * kScale); y < qRound((top + 216) * kScale); ++y)
            if (hasInk(image, QRect(qRound((left + 27) * kScale), y, qRound(96 * kScale), 1)))
                return y / kScale - top;
        return -1.0;
    };
    // The third card starts at x 360 and, without a name, has its QR code at about 20 pt. The
    // second card, at x 194, has ink from its name already between 12 and 16 pt.
    QVERIFY(qAbs(firstInkRow(28 + 2 * 166) - 20) < 1.5);
    QVERIFY(firstInkRow(28 + 166) > 12 && firstInkRow(28 + 166) < 16); // the name line
    QCOMPARE(decodeQrCodes(image).size(), 2);
}

void TestVoucherPdf::germanSheet() {
    // Each card names the guest network; a long name and a name above keep the card's frame.
    const QList<Voucher> vouchers{voucher(QStringLiteral("1234567890"), {}, 2880),
                                  voucher(QStringLiteral("2345678901"),
                                          QStringLiteral("Ein sehr langer Name, der zwei Zeilen braucht"), 60)};
    const QByteArray bytes = buildVoucherPdf(QStringLiteral("de"), vouchers, QStringLiteral("Café Gäste"));
    dumpIfAsked(bytes, "cards-network.pdf");
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    const QString text = pdf.document.getAllText(0).text();
    QVERIFY2(text.contains(QStringLiteral("Gültig für 2 Tage")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("Netzwerk: Café Gäste")), 2);
    const QImage image = pdf.render(0, kScale);
    // The second card is the full case: a long name plus the network line. The strip probed on it
    // runs from 209 to 218 pt below the card's top and ends just above the bottom frame line at
    // 219.5.
    const double top = firstCardTop(image);
    // Nothing drawn on the card's bottom padding.
    QVERIFY(!hasInk(image, QRectF((28 + 166 + 12) * kScale, (top + 209) * kScale, 126 * kScale, 9 * kScale).toRect()));
    QVERIFY(text.contains(QStringLiteral("Quorvel")));
}

void TestVoucherPdf::labelSizes_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<double>("qrSide");
    // The side agrees with 90 % of the usable height: 36 mm is 102.05 pt, less two margins of 7.09
    // pt leaves 87.87, and 90 % of that is 79.1.
    QTest::newRow("89 x 36") << 89.0 << 36.0 << false << 79.1;
    QTest::newRow("54 x 25 compact") << 54.0 << 25.0 << true << 51.0;
    // 90 % of the usable height would be 91.8 pt here, so the 90 pt cap applies.
    QTest::newRow("89 x 41 cap") << 89.0 << 41.0 << false << 90.0;
    QTest::newRow("89 x 51 cap") << 89.0 << 51.0 << false << 90.0;
    // Here the width sets the limit: 69 mm leaves 181.42 pt between the margins, and 40 % of that
    // is 72.6. The label is compact although it is taller than the 89 x 36 one, so height alone
    // does not decide that.
    QTest::newRow("69 x 40 narrow") << 69.0 << 40.0 << true << 72.6;
}

void TestVoucherPdf::labelSizes() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, compact);
    QFETCH(double, qrSide);
    const QString payload = QStringLiteral("WIFI:T:WPA;S:Guest;P:secret;;");
    const VoucherLabelSize size{width, height};
    // The geometry is checked on its own before the PDF is built, so a wrong calculation can be
    // told from wrong drawing.
    const VoucherLabelGeometry g = voucherLabelGeometry(VoucherLabelLayout{}, size, payload);
    QCOMPARE(g.compact, compact);
    QCOMPARE_LT(qAbs(g.qrSide - qrSide), 0.05);

    const QList<Voucher> vouchers{voucher(QStringLiteral("1234567890"), QStringLiteral("Anna")),
                                  voucher(QStringLiteral("2222233333"))};
    const QByteArray bytes = buildVoucherLabelPdf(QStringLiteral("en"), vouchers, VoucherLabelLayout{}, size,
                                                  QStringLiteral("Guest"), payload);
    dumpIfAsked(bytes, qPrintable(QStringLiteral("label-%1x%2.pdf").arg(width).arg(height)));
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    QCOMPARE(pdf.pages(), 2);
    for (int page = 0; page < 2; ++page) {
        QCOMPARE_LT(qAbs(pdf.pageSize(page).width() - width * 72 / 25.4), 0.01);
        QCOMPARE_LT(qAbs(pdf.pageSize(page).height() - height * 72 / 25.4), 0.01);
        QImage image = pdf.render(page, 4);
        QCOMPARE(decodeQrCodes(image), QStringList{payload});
        // The QR code sits left at the margin, vertically centred, `side` points square.
        const double margin = 2.5 * 72 / 25.4;
        // The search area ends 4 pt past the expected right edge, so a code drawn too wide is
        // still noticed. It is given in pixels, while the bounds that come back are compared in
        // points.
        const QRectF ink =
            inkBounds(image, QRectF(0, 0, (margin + qrSide + 4) * 4, image.height()).toRect(), 4);
        QCOMPARE_LT(qAbs(ink.left() - margin), 0.6);
        QCOMPARE_LT(qAbs(ink.width() - qrSide), 0.6);
        QCOMPARE_LT(qAbs(ink.height() - qrSide), 0.6);
        QCOMPARE_LT(qAbs(ink.center().y() - height * 72 / 25.4 / 2), 0.6);
        const QString text = pdf.document.getAllText(page).text();
        QVERIFY(text.contains(vouchers[page].formattedCode()));
        QVERIFY(text.contains(QStringLiteral("Guest")));
        QVERIFY(text.contains(QStringLiteral("Valid for 2 hours")));
    }
}

void TestVoucherPdf::labelQrPositions_data() {
    QTest::addColumn<QString>("position");
    QTest::newRow("left") << QStringLiteral("left");
    QTest::newRow("right") << QStringLiteral("right");
    QTest::newRow("top") << QStringLiteral("top");
}

void TestVoucherPdf::labelQrPositions() {
    QFETCH(QString, position);
    VoucherLabelLayout layout;
    layout.qrPosition = position;
    layout.heading = QStringLiteral("Welcome");
    const VoucherLabelSize size{89, 51};
    const QString payload = QStringLiteral("WIFI:T:nopass;S:TEST;;");
    // These must be the same layout, size and payload as in the build call below, or qrRect and
    // textArea would not describe the rendered page.
    const VoucherLabelGeometry g = voucherLabelGeometry(layout, size, payload);
    const QByteArray bytes =
        buildVoucherLabelPdf(QStringLiteral("en"), {voucher(QStringLiteral("1234567890"))}, layout, size,
                             QStringLiteral("TEST WLAN"), payload);
    dumpIfAsked(bytes, qPrintable(QStringLiteral("label-%1.pdf").arg(position)));
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    QImage image = pdf.render(0, 4);
    const QRectF qr = g.qrRect;
    const double pageW = 89 * 72 / 25.4;
    const double margin = 2.5 * 72 / 25.4;
    // QRectF::right() is exactly x plus width, unlike QRect's. Any position other than left and
    // right is checked as top, so a new row needs a branch of its own.
    if (position == QLatin1String("left"))
        QVERIFY(qAbs(qr.left() - margin) < 0.01);
    else if (position == QLatin1String("right"))
        QVERIFY(qAbs(qr.right() - (pageW - margin)) < 0.01);
    else
        QVERIFY(qAbs(qr.center().x() - pageW / 2) < 0.01 && qAbs(qr.top() - margin) < 0.01);
    // Only the QR code itself is decoded from its square; the text lies outside it.
    QImage crop = image.copy(
        QRectF(qr.x() * 4 - 24, qr.y() * 4 - 24, qr.width() * 4 + 48, qr.height() * 4 + 48).toRect());
    // The crop's extra 24 px, 6 pt on each side, keep the white border that a QR reader needs.
    QCOMPARE(decodeQrCodes(crop), QStringList{payload});
    // The text block lies beside (or below) the QR code, never over it.
    QVERIFY(!g.textArea.intersects(qr));
    const QString text = pdf.document.getAllText(0).text();
    QVERIFY(text.contains(QStringLiteral("Welcome")));
    QVERIFY(text.contains(QStringLiteral("12345-67890")));
}

void TestVoucherPdf::labelWithoutQr() {
    // showQr on but no payload: no QR, the text takes the whole usable width.
    VoucherLabelLayout layout;
    const VoucherLabelSize size{89, 36};
    // The label is 252.28 pt wide, so with both margins taken off the text area must be 238.11 pt.
    const VoucherLabelGeometry g = voucherLabelGeometry(layout, size, QString());
    QVERIFY(!g.showQr);
    const double margin = 2.5 * 72 / 25.4;
    QCOMPARE_LT(qAbs(g.textArea.width() - (89 * 72 / 25.4 - 2 * margin)), 0.01);
    const QByteArray bytes =
        buildVoucherLabelPdf(QStringLiteral("en"), {voucher(QStringLiteral("1234567890"))}, layout, size,
                             QStringLiteral("Cafe"), QString());
    dumpIfAsked(bytes, "label-noqr.pdf");
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    QImage image = pdf.render(0, 4);
    QVERIFY(decodeQrCodes(image).isEmpty());
    // Left-aligned text starts at the margin.
    QVERIFY(hasInk(image, QRectF(margin * 4, 0, 12, image.height()).toRect()));
}

void TestVoucherPdf::labelTextLimits() {
    // A long name is cut after one line, a long footer after two; a long code shrinks and stays whole.
    VoucherLabelLayout layout;
    layout.footer = QStringLiteral(
        "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau");
    // The code is not ten characters long, so it gets no hyphen and can be searched for as it is.
    Voucher v = voucher(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                        QStringLiteral("first second third fourth fifth sixth seventh eighth ninth tenth"));
    const QByteArray bytes =
        buildVoucherLabelPdf(QStringLiteral("en"), {v}, layout, VoucherLabelSize{54, 25},
                             QStringLiteral("Guest"), QStringLiteral("WIFI:T:nopass;S:Guest;;"));
    dumpIfAsked(bytes, "label-limits.pdf");
    LoadedPdf pdf(bytes);
    QVERIFY(pdf.ok());
    const QString text = pdf.document.getAllText(0).text();
    QVERIFY2(text.contains(v.code), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("first")));
    // The first word was found above, so this shows that the name was cut and not left out.
    QVERIFY(!text.contains(QStringLiteral("tenth")));
    QVERIFY(text.contains(QStringLiteral("alpha")));
    // These are the footer's last two words, which only an uncut footer would show.
    QVERIFY(!text.contains(QStringLiteral("sigma tau")));
    // Nothing is drawn outside the page's margins.
    QImage image = pdf.render(0, 4);
    // The margin is 28 px at this scale; 2 px of slack allow for soft edges, so strips of 26 px
    // must be blank.
    const int m = qRound(2.5 * 72 / 25.4 * 4) - 2;
    QVERIFY(!hasInk(image, QRect(0, 0, image.width(), m)));
    QVERIFY(!hasInk(image, QRect(0, image.height() - m, image.width(), m)));
    QVERIFY(!hasInk(image, QRect(image.width() - m, 0, m, image.height())));
}

void TestVoucherPdf::emptyLabelList() {
    const QByteArray bytes = buildVoucherLabelPdf(QStringLiteral("en"), {}, VoucherLabelLayout{},
                                                  VoucherLabelSize{}, QString(), QString());
    dumpIfAsked(bytes, "label-empty.pdf");
    // Readers refuse a document without pages, so check its structure directly.
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.contains("/Count 0"));
    // The trailing space matters: without it the search would also hit "/Type /Pages", the page
    // tree that an empty document still has.
    QVERIFY(!bytes.contains("/Type /Page "));
}

QTEST_MAIN(TestVoucherPdf)
#include "test_voucher_pdf.moc"
