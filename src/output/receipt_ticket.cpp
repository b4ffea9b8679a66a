/*
 * Draws a voucher as a receipt image and turns it into the bytes for an ESC/POS printer. Rendering
 * measures first: text is wrapped, the QR code is encoded and each block gets its top, which
 * together give the image height before anything is painted. The finished image is reduced to one
 * bit per dot, and that raster is sent in bands, each behind its own command. Font sizes and
 * margins derive from the width in dots, so one layout serves different paper widths.
 */
#include "output/receipt_ticket.h"

#include "l10n/app_localizations.h"
#include "output/voucher_labels.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <qrcodegen.hpp>

#include <cmath>

// Gives the printable dots of a paper width, or 0 for a width that isn't supported.
int ReceiptPaper::dotWidth(int paperMm) {
    switch (paperMm) {
    case 58:
        return 384;
    case 80:
        return 576;
    default:
        return 0;
    }
}

double ReceiptPaper::printableWidthMm(int paperMm) {
    return dotWidth(paperMm) / dotsPerMm;
}

QImage ReceiptRaster::toImage() const {
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = dot(x, y) ? 0 : 255;
    }
    return image;
}

ReceiptRaster ReceiptRaster::fromImage(const QImage &image) {
    // Dots darker than mid-grey print; no dithering, so text edges and QR modules stay crisp.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    ReceiptRaster raster;
    raster.width = grey.width();
    raster.height = grey.height();
    // The bits start as 0, meaning white, so the loop only has to set the dark dots.
    raster.bits = QByteArray(qsizetype(raster.bytesPerRow()) * raster.height, '\0');
    for (int y = 0; y < raster.height; ++y) {
        const uchar *line = grey.constScanLine(y);
        char *out = raster.bits.data() + qsizetype(y) * raster.bytesPerRow();
        // The leftmost dot is the highest bit of its byte: x = 10 sets 0x20 in byte 1 of the row.
        for (int x = 0; x < raster.width; ++x)
            if (line[x] < 128)
                out[x / 8] = char(uchar(out[x / 8]) | (0x80 >> (x % 8)));
    }
    return raster;
}

namespace {

QFont ticketFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    // Set in pixels rather than points, so that one unit is one printer dot whatever the screen's
    // resolution.
    font.setPixelSize(std::max(8, pixelSize));
    font.setBold(bold);
    return font;
}

/** A block of centred text: the lines it wraps into at a width, the last one elided. */
struct TextBlock {
    QFont font;
    QStringList lines;
    double lineHeight = 0;

    double height() const { return lines.size() * lineHeight; }
};

// Blank text gives a block without lines, which has no height and is left out when the blocks are
// placed.
TextBlock wrapText(const QString &text, const QFont &font, double width, int maxLines) {
    TextBlock block{font, {}, QFontMetricsF(font).lineSpacing()};
    if (text.trimmed().isEmpty())
        return block;
    // Line breaks and runs of spaces become single spaces, so the width alone decides where lines
    // end.
    QTextLayout layout(text.simplified(), font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With maxLines 1 this holds for the first line already. elidedText() returns the rest
        // unchanged if it fits.
        if (block.lines.size() == maxLines - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString rest = layout.text().mid(line.textStart());
            block.lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        // A wrapped line may still carry the space it broke at; trimming lets it be centred by its
        // visible text.
        block.lines.append(layout.text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return block;
}

/** One line in the largest bold size up to `maxPixels` that fits the width. */
TextBlock fitLine(const QString &text, int maxPixels, double width) {
    int pixels = maxPixels;
    QFont font = ticketFont(pixels, true);
    // The size drops one pixel at a time and stops at 8, so the loop ends even for a text that
    // can't fit.
    while (pixels > 8 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font = ticketFont(--pixels, true);
    return TextBlock{font, {text}, QFontMetricsF(font).lineSpacing()};
}

} // namespace

ReceiptRaster renderReceiptTicket(const QString &language, const ReceiptTicket &ticket, int dotWidth) {
    const AppLocalizations l10n(language);
    // At 384 dots the margin is 16, the text width 352 and the body font 17 pixels.
    const int pad = std::max(8, dotWidth / 24);
    const double textWidth = dotWidth - 2.0 * pad;
    const int body = dotWidth / 22;

    const TextBlock venue = wrapText(ticket.venue, ticketFont(dotWidth / 15, true), textWidth, 2);
    const TextBlock network =
        ticket.network.trimmed().isEmpty()
            ? TextBlock{}
            : wrapText(l10n.translate("Output", "WiFi: %1").arg(ticket.network.trimmed()),
                       ticketFont(body, false), textWidth, 2);
    const TextBlock code = fitLine(ticket.voucher.formattedCode(), dotWidth / 8, textWidth);
    const TextBlock name = wrapText(ticket.voucher.displayName(), ticketFont(body, false), textWidth, 1);
    const auto duration = VoucherLabels::durationLabel(language, ticket.voucher);
    const TextBlock validity = duration ? wrapText(l10n.translate("Output", "Valid for %1").arg(*duration),
                                                   ticketFont(body, false), textWidth, 2)
                                        : TextBlock{};

    // The QR code of the code, in whole dots per module so every module prints the same.
    std::optional<qrcodegen::QrCode> qr;
    int module = 0;
    if (!ticket.voucher.code.isEmpty()) {
        qr = qrcodegen::QrCode::encodeText(ticket.voucher.code.toUtf8().constData(),
                                           qrcodegen::QrCode::Ecc::LOW);
        // Aims at half the paper width, rounded down to whole dots: at 384 dots, a code of 21
        // modules gets 192 / 21 = 9 dots per module and a side of 189. The minimum of 2 can make a
        // dense code wider than half.
        module = std::max(2, dotWidth / 2 / qr->getSize());
    }
    const int qrSide = qr ? module * qr->getSize() : 0;

    // Top to bottom; a block that is empty takes no room.
    struct Placed {
        // Points to one of the local blocks above, which therefore have to outlive the painting
        // loop; a temporary must not be passed to place().
        const TextBlock *block;
        double top;
    };
    QList<Placed> placed;
    double y = pad;
    auto place = [&](const TextBlock &block, double gapAfter) {
        if (block.lines.isEmpty())
            return;
        placed.append({&block, y});
        y += block.height() + gapAfter;
    };
    place(venue, pad / 2.0);
    place(network, pad);
    place(code, pad / 4.0);
    place(name, 0);
    place(validity, 0);
    double qrTop = 0;
    if (qr) {
        y += pad;
        // Modules are filled at whole-dot positions, so the top is rounded here and int(qrTop)
        // below drops nothing.
        qrTop = std::round(y);
        y = qrTop + qrSide;
    }
    // Rounded up, so a fractional text height doesn't cut into the bottom margin.
    const int height = int(std::ceil(y + pad));

    QImage image(dotWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (const Placed &p : std::as_const(placed)) {
        painter.setFont(p.block->font);
        double top = p.top;
        for (const QString &line : p.block->lines) {
            painter.drawText(QRectF(pad, top, textWidth, p.block->lineHeight),
                             Qt::AlignHCenter | Qt::AlignVCenter, line);
            top += p.block->lineHeight;
        }
    }
    if (qr) {
        const int left = (dotWidth - qrSide) / 2;
        for (int my = 0; my < qr->getSize(); ++my)
            for (int mx = 0; mx < qr->getSize(); ++mx)
                if (qr->getModule(mx, my))
                    painter.fillRect(left + mx * module, int(qrTop) + my * module, module, module, Qt::black);
    }
    // Painting has to be finished before the image is converted.
    painter.end();
    return ReceiptRaster::fromImage(image);
}

QByteArray EscPos::initialize() {
    return QByteArray("\x1b\x40", 2);
}

QByteArray EscPos::raster(const ReceiptRaster &raster, int bandRows) {
    QByteArray out;
    const int bytesPerRow = raster.bytesPerRow();
    // Each band has 8 bytes of command and sizes; the extra 1 covers a shorter last band.
    out.reserve(raster.bits.size() + (raster.height / std::max(1, bandRows) + 1) * 8);
    for (int top = 0; top < raster.height; top += bandRows) {
        // The last band takes what is left: 300 rows in bands of 128 give 128, 128 and 44.
        const int rows = std::min(bandRows, raster.height - top);
        // GS v 0, normal density, then the band's width in bytes and height in dots, low byte first.
        out.append("\x1d\x76\x30\x00", 4);
        // The byte order matters from 256 up: 300 rows are sent as 0x2c 0x01.
        out.append(char(bytesPerRow & 0xff)).append(char(bytesPerRow >> 8));
        out.append(char(rows & 0xff)).append(char(rows >> 8));
        out.append(raster.bits.constData() + qsizetype(top) * bytesPerRow, qsizetype(rows) * bytesPerRow);
    }
    return out;
}

// The feed is a single byte in the command, so larger values are held at 255 instead of wrapping
// round.
QByteArray EscPos::feedAndPartialCut(int feedDots) {
    return QByteArray("\x1d\x56\x42", 3) + char(std::clamp(feedDots, 0, 255));
}

// The reset isn't included; a caller that wants one sends initialize() first.
QByteArray EscPos::ticket(const ReceiptRaster &raster) {
    return EscPos::raster(raster) + feedAndPartialCut();
}
