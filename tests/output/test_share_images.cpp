/*
 * Checks the shareable pictures for a voucher or a Wi-Fi network by decoding their QR codes and
 * probing pixels at fixed places, which pins the 800 x 1000 layout to within a few pixels. The
 * drawing tests build or render an image, then use inkBand to find dark text on the white card and
 * decodeQrCodes to read the payload back. The last tests cover the file names and the requests
 * handed to a recording share sheet. With QUORVEL_DUMP_DIR set to an existing directory, sample
 * PNGs are written there for viewing.
 */
#include "output_test_util.h"
#include "recording_share_sheet.h"

#include "output/share_images.h"

#include <QTest>

namespace {

Voucher voucher(const QString &code, std::optional<QString> name, std::optional<qint64> minutes) {
    Voucher v;
    v.id = code;
    v.code = code;
    v.name = std::move(name);
    v.timeLimitMinutes = minutes;
    return v;
}

WifiNetwork network(const QString &name, std::optional<QString> password) {
    WifiNetwork n;
    n.id = name;
    n.name = name;
    n.password = std::move(password);
    return n;
}

/** Rows (inside the card) that carry dark ink, as [first, last] of the ink band starting at or after `from`.
 */
std::pair<int, int> inkBand(const QImage &image, int from, int to) {
    // Both stay -1 when no row has ink or the range is empty; `to` is exclusive. The result runs
    // from the first to the last dark row, so two separate lines of text in the range count as one
    // band.
    int first = -1, last = -1;
    for (int y = from; y < to; ++y) {
        bool ink = false;
        // Columns 130 to 669 keep 40 px clear of the card's sides at 90 and 710. The rows must
        // stay on the card too: the gradient around it has a grey value of about 123 at its
        // lightest, which is below 200 and would count as ink.
        for (int x = 130; x < 670 && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 200;
        if (ink) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {first, last};
}

// A failed open is ignored, so a wrong directory loses the dump but does not change a test's
// result.
void dumpIfAsked(const QByteArray &png, const QString &name) {
    const QByteArray dir = qgetenv("QUORVEL_DUMP_DIR");
    if (dir.isEmpty())
        return;
    QFile f(QString::fromUtf8(dir) + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(png);
}

} // namespace

class TestShareImages : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void voucherImage_data();
    void voucherImage();
    void wifiImage_data();
    void wifiImage();
    void networkLine();
    void frameLook();
    void fileStem_data();
    void fileStem();
    void shares();
};

void TestShareImages::voucherImage_data() {
    QTest::addColumn<Voucher>("voucher");
    QTest::addColumn<int>("qrTop"); // -1: no QR code
    // Without a name line the QR code starts at y 224; the name in the next row pushes it down by
    // 32 px to 256.
    QTest::newRow("code only") << voucher(QStringLiteral("1234567890"), std::nullopt, std::nullopt) << 224;
    QTest::newRow("name and validity")
        << voucher(QStringLiteral("1234567890"), QStringLiteral("Anna"), 120) << 256;
    QTest::newRow("empty code") << voucher(QString(), QStringLiteral("Anna"), 60) << -1;
}

void TestShareImages::voucherImage() {
    QFETCH(Voucher, voucher);
    QFETCH(int, qrTop);
    const QByteArray png = buildVoucherImage(QStringLiteral("en"), voucher);
    dumpIfAsked(png, QStringLiteral("voucher-%1.png").arg(QTest::currentDataTag()));
    const QImage image = QImage::fromData(png, "PNG");
    QCOMPARE(image.size(), QSize(800, 1000));
    if (qrTop < 0) {
        QVERIFY(decodeQrCodes(image).isEmpty());
        // The (empty) code line sits at 224; nothing dark between the name and the validity line.
        QCOMPARE(inkBand(image, 240, 300).first, -1);
        return;
    }
    QCOMPARE(decodeQrCodes(image), QStringList{voucher.code});
    // The QR code: 360 px square in #0F172A with its corner at (220, qrTop).
    QCOMPARE(image.pixelColor(222, qrTop + 2), QColor(0x0F, 0x17, 0x2A));
    // This corner holds data modules, so whether the pixel is white depends on the encoded text;
    // another sample code may turn it dark.
    QCOMPARE(image.pixelColor(577, qrTop + 357), QColor(Qt::white)); // bottom-right: no finder pattern
    QCOMPARE(image.pixelColor(577, qrTop + 2), QColor(0x0F, 0x17, 0x2A));
    QCOMPARE(image.pixelColor(217, qrTop + 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(222, qrTop - 3), QColor(Qt::white));
    // The code line starts right after the QR code's 400 px step.
    const auto band = inkBand(image, qrTop + 365, 800);
    QVERIFY2(band.first >= qrTop + 400 && band.first < qrTop + 420, qPrintable(QString::number(band.first)));
}

void TestShareImages::wifiImage_data() {
    QTest::addColumn<WifiNetwork>("network");
    QTest::addColumn<QString>("payload");
    QTest::newRow("with password") << network(QStringLiteral("Lobby"), QStringLiteral("secret123"))
                                   << "WIFI:T:WPA;S:Lobby;P:secret123;;";
    QTest::newRow("no password") << network(QStringLiteral("Lobby"), std::nullopt) << "";
    QTest::newRow("very long password")
        << network(QStringLiteral("Lobby"),
                   QStringLiteral("averyveryverylongpasswordthatkeepsgoingandgoingandgoingandgoing"))
        << "WIFI:T:WPA;S:Lobby;P:averyveryverylongpasswordthatkeepsgoingandgoingandgoingandgoing;;";
}

void TestShareImages::wifiImage() {
    QFETCH(WifiNetwork, network);
    QFETCH(QString, payload);
    const QByteArray png = buildWifiImage(QStringLiteral("en"), network,
                                          payload.isEmpty() ? std::nullopt : std::optional(payload));
    dumpIfAsked(png, QStringLiteral("wifi-%1.png").arg(QTest::currentDataTag()));
    const QImage image = QImage::fromData(png, "PNG");
    QCOMPARE(image.size(), QSize(800, 1000));
    const auto nameBand = inkBand(image, 190, 262);
    QVERIFY(nameBand.first >= 200);
    if (payload.isEmpty()) {
        // Only the name: no QR code, no hint, no password.
        QVERIFY(decodeQrCodes(image).isEmpty());
        QCOMPARE(inkBand(image, 262, 840).first, -1);
        return;
    }
    QCOMPARE(decodeQrCodes(image), QStringList{payload});
    QCOMPARE(image.pixelColor(222, 266), QColor(0x0F, 0x17, 0x2A));
    // The password stays within its 110 px below y 704, on the card.
    const auto pw = inkBand(image, 700, 850);
    QVERIFY(pw.first >= 704);
    QVERIFY2(pw.second < 704 + 110, qPrintable(QString::number(pw.second)));
}

void TestShareImages::networkLine() {
    // Below the validity line (code at 656, validity at 740): the network to join, only when known.
    const Voucher v = voucher(QStringLiteral("1234567890"), QStringLiteral("Anna"), 120);
    const QImage with = renderVoucherImage(QStringLiteral("de"), v, QStringLiteral("Café Gäste"));
    if (!qEnvironmentVariableIsEmpty("QUORVEL_DUMP_DIR"))
        dumpIfAsked(buildVoucherImage(QStringLiteral("de"), v, QStringLiteral("Café Gäste")),
                    QStringLiteral("voucher-network.png"));
    const QImage without = renderVoucherImage(QStringLiteral("de"), v);
    QCOMPARE(inkBand(without, 776, 850).first, -1);
    const auto band = inkBand(with, 776, 850);
    // A missing line would give -1 and fail the lower bound, so this proves that the text exists
    // as well as where it sits.
    QVERIFY2(band.first >= 776 && band.second < 820, qPrintable(QStringLiteral("%1–%2").arg(band.first).arg(band.second)));
    // Adding the network must not move anything above it: rows 0 to 775 are identical in both
    // pictures.
    QCOMPARE(with.copy(0, 0, 800, 776), without.copy(0, 0, 800, 776));
}

void TestShareImages::frameLook() {
    const QImage image = renderVoucherImage(QStringLiteral("de"), voucher(QStringLiteral("1"), {}, 60));
    // Gradient from #3B82F6 at the top to #1E3A8A at the bottom.
    QCOMPARE(image.pixelColor(5, 0), QColor(0x3B, 0x82, 0xF6));
    const QColor bottom = image.pixelColor(5, 999);
    QVERIFY(qAbs(bottom.red() - 0x1E) <= 1 && qAbs(bottom.green() - 0x3A) <= 1 &&
            qAbs(bottom.blue() - 0x8A) <= 1);
    // The white card from (90, 150) to (710, 850), with rounded corners.
    QCOMPARE(image.pixelColor(100, 400), QColor(Qt::white));
    QVERIFY(image.pixelColor(88, 400) != QColor(Qt::white));
    QVERIFY(image.pixelColor(91, 151) != QColor(Qt::white));
    QCOMPARE(image.pixelColor(709, 700), QColor(Qt::white));
    QVERIFY(image.pixelColor(711, 700) != QColor(Qt::white));
    // White title and footer text on the gradient.
    QVERIFY(inkBand(image, 0, 0).first == -1);
    // The reverse of inkBand, for white text on the blue. The gradient's grey value peaks near
    // 123, so 180 separates text from background; the ranges must stay off the white card, rows
    // 150 to 849, which would count as bright.
    auto brightRows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 200; x < 600; ++x)
                if (qGray(image.pixel(x, y)) > 180)
                    return true;
        return false;
    };
    QVERIFY(brightRows(64, 120));
    QVERIFY(brightRows(936, 975));
    QVERIFY(!brightRows(0, 60));
}

void TestShareImages::fileStem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    // A run of characters that are not plain letters or digits becomes a single hyphen: the é of
    // Café and the space after it give just one.
    QTest::newRow("umlauts") << "Café Gäste 2.4 GHz"
                             << "wifi-caf-g-ste-2-4-ghz";
    QTest::newRow("symbols only") << "★★★"
                                  << "wifi";
    QTest::newRow("edges trimmed") << "--Guest--"
                                   << "wifi-guest";
}

void TestShareImages::fileStem() {
    QFETCH(QString, name);
    QTEST(wifiImageFileStem(network(name, std::nullopt)), "stem");
}

void TestShareImages::shares() {
    RecordingShareSheet sheet;
    const ShareContext de{QStringLiteral("de"), QRect(1, 2, 3, 4), &sheet};
    // waitFor blocks until the share has finished, so the requests are recorded in call order:
    // voucher first, network second.
    QCoro::waitFor(shareVoucherImage(de, voucher(QStringLiteral("1234567890"), {}, 60)));
    QCoro::waitFor(shareWifiImage(de, network(QStringLiteral("Café Gäste 2.4 GHz"), QStringLiteral("pw")),
                                  QStringLiteral("WIFI:T:WPA;S:x;P:pw;;")));
    QCOMPARE(sheet.requests.size(), 2);
    QCOMPARE(sheet.requests[0].files[0].suggestedName, QStringLiteral("voucher-1234567890.png"));
    QCOMPARE(sheet.requests[0].files[0].mimeType, QStringLiteral("image/png"));
    QCOMPARE(sheet.requests[0].subject, QStringLiteral("Dein WLAN-Gutschein"));
    QCOMPARE(sheet.requests[0].origin, QRect(1, 2, 3, 4));
    QVERIFY(sheet.requests[0].files[0].bytes.startsWith("\x89PNG"));
    QCOMPARE(sheet.requests[1].files[0].suggestedName, QStringLiteral("wifi-caf-g-ste-2-4-ghz.png"));
    QCOMPARE(sheet.requests[1].subject, QStringLiteral("WLAN-Zugang"));
}

QTEST_MAIN(TestShareImages)
#include "test_share_images.moc"
