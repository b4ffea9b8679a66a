/*
 * Paints the voucher and WiFi pictures, encodes them as PNG and shares them as files. Both
 * pictures start from frame(), which paints the background, title, card and footer; the render
 * functions then open a second painter on that image and stack their content down the card at
 * fixed offsets. The build functions wrap the rendering in PNG encoding, and the share functions
 * name the file and pass it to exportFile. The footer address is the only state kept between
 * calls.
 */
#include "output/share_images.h"

#include "l10n/app_localizations.h"
#include "output/qr_paint.h"
#include "output/voucher_labels.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

namespace {

// Read each time a frame is painted, so a new address shows in later pictures and leaves finished
// ones as they are.
QString g_webAddress = QString::fromLatin1(kDefaultProductWebAddress);

constexpr int kWidth = 800;
constexpr int kHeight = 1000;
constexpr int kQrSide = 360;
const QColor kInk(0x0F, 0x17, 0x2A);

struct TextStyle {
    QColor color;
    QFont::Weight weight = QFont::Normal;
    int size = 14;
    double letterSpacing = 0;
    int maxHeight = 64;
};

/**
 * Lays `text` out centred in a box `width` wide at `topLeft`; while it is taller than the
 * allowed height the size drops by 1, down to 10. The last layout is drawn.
 */
void drawText(QPainter &p, const QString &text, const QPointF &topLeft, double width,
              const TextStyle &style) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(style.weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    QTextOption option(Qt::AlignHCenter);
    // Breaks at word boundaries where possible, but also inside a word, so a long name or password
    // without spaces still stays within the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int size = style.size;
    QTextLayout layout(text);
    layout.setTextOption(option);
    // Each round lays the whole text out again, because a smaller font can also change where the
    // lines break. A 26 pixel name that wraps to a height of 70 is tried at 25, 24 and so on until
    // it fits into 64.
    for (;;) {
        font.setPixelSize(size);
        layout.setFont(font);
        layout.clearLayout();
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        // At size 10 the loop ends even if the text is still too tall; it is then drawn past the
        // allowed height rather than cut.
        if (height <= style.maxHeight || size - 1 < 10)
            break;
        --size;
    }
    p.setPen(style.color);
    layout.draw(&p, topLeft);
}

/** The gradient, the title, the white card and the footer. */
QImage frame(const QString &title) {
    // A new QImage holds undefined pixels; the gradient below covers the whole picture, so none of
    // them remain.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, kHeight);
    gradient.setColorAt(0, QColor(0x3B, 0x82, 0xF6));
    gradient.setColorAt(1, QColor(0x1E, 0x3A, 0x8A));
    p.fillRect(image.rect(), gradient);
    drawText(p, title, QPointF(0, 64), kWidth, {Qt::white, QFont::ExtraBold, 38});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The card spans x 90 to 710 and y 150 to 850. Text boxes 540 wide at x 130 therefore keep 40
    // pixels free on either side.
    p.drawRoundedRect(QRectF(90, 150, 620, 700), 36, 36);
    QColor footer(Qt::white);
    footer.setAlphaF(0.7f);
    drawText(p, g_webAddress, QPointF(0, 936), kWidth, {footer, QFont::DemiBold, 22});
    return image;
}

void drawQr(QPainter &p, const QString &data, int x, int y) {
    // Square modules without gaps: no antialiasing, so neighbouring modules meet exactly.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    paintQrCode(p, data, QRectF(x, y, kQrSide, kQrSide), kInk);
    p.restore();
}

// QBuffer writes directly into `bytes`, so the array is complete once save() returns. A failed
// encoding throws instead of returning an empty or partial picture.
QByteArray png(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A lighter compression keeps encoding fast; the picture is mostly flat colour anyway.
    if (!image.save(&buffer, "PNG", 80))
        throw std::runtime_error("Could not encode the picture");
    return bytes;
}

} // namespace

QString productWebAddress() {
    return g_webAddress;
}
void setProductWebAddress(const QString &address) {
    g_webAddress = address;
}

QImage renderVoucherImage(const QString &language, const Voucher &voucher, const QString &network) {
    const AppLocalizations l10n(language);
    QImage image = frame(QStringLiteral("Quorvel"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // `y` is the top of the next item, and missing items move the later ones up. With everything
    // present the QR code starts at 256, the printed code at 656, the validity at 740 and the
    // network at 778; its box of at most 64 then ends at 842, inside the card's lower edge at 850.
    // Without a name the QR code starts at 224 instead.
    int y = 224;
    const QString name = voucher.displayName();
    if (!name.isEmpty()) {
        drawText(p, name, QPointF(130, 200), 540, {QColor(0x64, 0x74, 0x8B), QFont::DemiBold, 26});
        y = 256;
    }
    if (!voucher.code.isEmpty()) {
        // x 220 centres the 360 wide QR code in the 800 wide picture. The QR code carries the raw
        // code, while the text below it shows the formatted one. The step of 400 leaves 40 pixels
        // beneath it.
        drawQr(p, voucher.code, 220, y);
        y += 400;
    }
    drawText(p, voucher.formattedCode(), QPointF(130, y), 540, {kInk, QFont::ExtraBold, 56, 4});
    y += 84;
    if (const auto duration = VoucherLabels::durationLabel(language, voucher)) {
        drawText(p, l10n.translate("Output", "Valid for %1").arg(*duration), QPointF(130, y), 540,
                 {QColor(0x94, 0xA3, 0xB8), QFont::Medium, 22});
        y += 38;
    }
    if (!network.isEmpty())
        drawText(p, l10n.translate("Output", "Network: %1").arg(network), QPointF(130, y), 540,
                 {QColor(0x47, 0x55, 0x69), QFont::DemiBold, 24});
    return image;
}

QByteArray buildVoucherImage(const QString &language, const Voucher &voucher, const QString &network) {
    return png(renderVoucherImage(language, voucher, network));
}

QImage renderWifiImage(const QString &language, const WifiNetwork &network,
                       const std::optional<QString> &joinQrData) {
    const AppLocalizations l10n(language);
    QImage image = frame(l10n.translate("Output", "Join the WiFi"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawText(p, network.name, QPointF(130, 200), 540, {kInk, QFont::Bold, 30});
    // The password moves up to 264 when there is no QR code. With one, the code fills 264 to 624,
    // its caption starts at 660 and the password at 704.
    int y = 264;
    if (joinQrData && !joinQrData->isEmpty()) {
        drawQr(p, *joinQrData, 220, 264);
        drawText(p, l10n.translate("Output", "Scan to connect"), QPointF(130, 660), 540,
                 {QColor(0x94, 0xA3, 0xB8), QFont::Medium, 22});
        y = 704;
    }
    // The password may grow to a height of 110 instead of the default 64, so a long one can wrap
    // before it has to shrink. From 704 it then ends at 814, still on the card.
    if (network.password && !network.password->isEmpty())
        drawText(p, *network.password, QPointF(130, y), 540, {kInk, QFont::ExtraBold, 34, 2, 110});
    return image;
}

QByteArray buildWifiImage(const QString &language, const WifiNetwork &network,
                          const std::optional<QString> &joinQrData) {
    return png(renderWifiImage(language, network, joinQrData));
}

QCoro::Task<> shareVoucherImage(ShareContext context, Voucher voucher, QString network) {
    const AppLocalizations l10n(context.language);
    ShareRequest request;
    // The picture is encoded before the share sheet is asked for, so an encoding error surfaces
    // without a sheet opening.
    request.files = {ShareFile{buildVoucherImage(context.language, voucher, network), QStringLiteral("image/png"),
                               QStringLiteral("voucher-") + voucher.code + QStringLiteral(".png")}};
    request.subject = l10n.translate("Output", "Your WiFi voucher");
    request.origin = context.origin;
    auto task = exportFile(std::move(request), context.sheet);
    co_await std::move(task);
}

QCoro::Task<> shareWifiImage(ShareContext context, WifiNetwork network, std::optional<QString> joinQrData) {
    const AppLocalizations l10n(context.language);
    ShareRequest request;
    request.files = {ShareFile{buildWifiImage(context.language, network, joinQrData),
                               QStringLiteral("image/png"),
                               wifiImageFileStem(network) + QStringLiteral(".png")}};
    request.subject = l10n.translate("Output", "WiFi access");
    request.origin = context.origin;
    auto task = exportFile(std::move(request), context.sheet);
    co_await std::move(task);
}

// Other characters only set a flag, and the dash is written when the next letter or digit arrives.
// So a run gives one dash, and runs at the start or end give none: "Café & Bar 2!" becomes
// "wifi-caf-bar-2".
QString wifiImageFileStem(const WifiNetwork &network) {
    const QString lower = network.name.toLower();
    QString slug;
    bool pendingDash = false;
    for (const QChar c : lower) {
        // Compares UTF-16 units; both halves of a surrogate pair count as other characters, so an
        // emoji merges into the run around it.
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (pendingDash && !slug.isEmpty())
                slug += QLatin1Char('-');
            pendingDash = false;
            slug += c;
        } else {
            pendingDash = true;
        }
    }
    return slug.isEmpty() ? QStringLiteral("wifi") : QStringLiteral("wifi-") + slug;
}
