/*
 * Lays vouchers out as labels, one per PDF page, and sends them to a print service. The geometry
 * splits a page into a QR square and a text area once for the whole run; for each voucher the text
 * lines are then stacked into a block, which is shrunk if needed and drawn into that area.
 * Positions are in points, label sizes and margins come in millimetres. Printing passes the
 * service a builder, so the same steps run again for the paper it asks for.
 */
#include "l10n/app_localizations.h"
#include "platform/print_service.h"
#include "output/pdf_text.h"
#include "output/qr_paint.h"
#include "output/voucher_labels.h"
#include "output/voucher_pdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kPointsPerMm = VoucherLabelSize::pointsPerMm;
// Distances in points: between the QR code and text beside it, below a QR code at the top, and
// above the voucher code.
constexpr double kQrGap = 8;
constexpr double kQrTopGap = 4;
constexpr double kCodeGap = 3;

/** One line of the label's text block with its vertical offset inside the block. */
struct BlockItem {
    std::unique_ptr<PdfText> text;
    double y = 0;
    double scale = 1; ///< below 1 when the item was shrunk to the block's width
};

// The width is the one the lines were wrapped to, not that of the longest line; the height grows
// as items are added.
struct TextBlock {
    std::vector<BlockItem> items;
    double width = 0;
    double height = 0;
};

// Stacks the lines from top to bottom without regard to the height available; drawBlock deals with
// a block that is too tall. `compact` reduces the sizes of the network name and the code only, and
// the layout's font scale applies to all lines.
TextBlock buildBlock(const VoucherLabelLayout &layout, bool compact, double width, const QString &wifiName,
                     const Voucher &voucher, const QString &validFor) {
    TextBlock block;
    block.width = width;
    const double f = layout.fontScale;
    const Qt::Alignment align = layout.centerText ? Qt::AlignHCenter : Qt::AlignLeft;
    // Each item starts at the height reached so far, so the order of the calls is the order on the
    // label.
    auto add = [&](const QString &text, double size, QFont::Weight weight, int maxLines) {
        BlockItem item;
        item.text = std::make_unique<PdfText>(text, pdfFont(size * f, weight), width, align, maxLines);
        item.y = block.height;
        block.height += item.text->height();
        block.items.push_back(std::move(item));
    };
    if (!layout.heading.isEmpty())
        add(layout.heading, 10, QFont::Bold, 2);
    if (layout.showWifi)
        add(wifiName, compact ? 8 : 11, QFont::Bold, 2);
    if (layout.showName) {
        const QString name = voucher.displayName();
        if (!name.isEmpty())
            add(name, 7, QFont::Normal, 1);
    }
    block.height += kCodeGap;
    {
        // The code stays on one line and shrinks as a whole when wider than the block.
        BlockItem item;
        item.text =
            std::make_unique<PdfText>(voucher.formattedCode(), pdfFont((compact ? 10 : 16) * f, QFont::Bold),
                                      width, align, 1, PdfText::NoWrap);
        const double natural = item.text->naturalWidth();
        if (natural > width && natural > 0)
            item.scale = width / natural;
        item.y = block.height;
        block.height += item.text->height() * item.scale;
        block.items.push_back(std::move(item));
    }
    if (!validFor.isEmpty())
        add(validFor, 7, QFont::Normal, 2);
    if (!layout.footer.isEmpty())
        add(layout.footer, 7, QFont::Normal, 2);
    return block;
}

// A block of 100 by 80 in an area of 100 by 50 gets scale 0.625 and becomes 62.5 wide; centred, it
// starts 18.75 from the area's left edge. Blocks are built at the area's own width, so it is the
// height that makes them shrink.
void drawBlock(QPainter &p, const TextBlock &block, const QRectF &area, bool centred) {
    // Scaled down uniformly (never up) to fit the area; centred, or at the middle of the left edge.
    double scale = 1;
    // Wide margins can make the area's height negative; the scale then stops at 0 instead of
    // turning the text upside down.
    if (block.height > area.height() && block.height > 0)
        scale = std::max(0.0, area.height() / block.height);
    if (block.width > area.width() && block.width > 0)
        scale = std::min(scale, area.width() / block.width);
    const double w = block.width * scale;
    const double h = block.height * scale;
    const double x = centred ? area.x() + (area.width() - w) / 2 : area.x();
    const double y = area.y() + (area.height() - h) / 2;
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    for (const BlockItem &item : block.items) {
        // The exact comparison works because the scale is either the untouched default 1 or a
        // quotient below it.
        if (item.scale == 1) {
            item.text->draw(p, QPointF(0, item.y), Qt::black);
            continue;
        }
        // A shrunk code line keeps its alignment within the block's width.
        p.save();
        const double shrunkWidth = item.text->width() * item.scale;
        const double dx = centred ? (block.width - shrunkWidth) / 2 : 0;
        p.translate(dx, item.y);
        p.scale(item.scale, item.scale);
        // The line overflows its box by the same amount on both sides when centred.
        const double ox = centred ? (item.text->naturalWidth() - item.text->width()) / 2 : 0;
        item.text->draw(p, QPointF(ox, 0), Qt::black);
        p.restore();
    }
    p.restore();
}

} // namespace

// Places the QR square and the text area inside the margins, both in points measured from the
// page's top left corner. A position other than "top" or "right" puts the QR code on the left.
VoucherLabelGeometry voucherLabelGeometry(const VoucherLabelLayout &layout, const VoucherLabelSize &size,
                                          const QString &qrData) {
    VoucherLabelGeometry g;
    const double pageW = size.width * kPointsPerMm;
    const double pageH = size.height * kPointsPerMm;
    const double margin = layout.marginMm * kPointsPerMm;
    const double W = pageW - 2 * margin;
    const double H = pageH - 2 * margin;
    // The limits are in millimetres, and either one is enough: a label of 62 by 40 is compact.
    g.compact = size.width < 70 || size.height < 30;
    g.showQr = layout.showQr && !qrData.isEmpty();
    const bool top = layout.qrPosition == QLatin1String("top");
    const double base = top ? std::min(H * 0.45, W * 0.7) : std::min(H * 0.9, W * 0.4);
    // The scale works on a side of at most 90, but the result can't exceed the share of the label
    // in `base`. With a base of 120, scale 1 gives 90 and scale 1.5 gives 120 rather than 135;
    // with a base of 72, scaling up changes nothing.
    g.qrSide = std::min(base, std::min(base, 90.0) * layout.qrScale);
    // Without a QR code the text gets the whole inner area. The side length is filled in all the
    // same, so test `showQr` before using it.
    if (!g.showQr) {
        g.textArea = QRectF(margin, margin, W, H);
        return g;
    }
    const double side = g.qrSide;
    if (top) {
        g.qrRect = QRectF(margin + (W - side) / 2, margin, side, side);
        g.textArea = QRectF(margin, margin + side + kQrTopGap, W, H - side - kQrTopGap);
    } else if (layout.qrPosition == QLatin1String("right")) {
        // With 200 by 80 points inside the margins and scale 1, the base is the smaller of 72 and
        // 80. The QR code is then 72 wide and the text keeps 200 - 72 - 8 = 120.
        g.textArea = QRectF(margin, margin, W - side - kQrGap, H);
        g.qrRect = QRectF(margin + W - side, margin + (H - side) / 2, side, side);
    } else {
        g.qrRect = QRectF(margin, margin + (H - side) / 2, side, side);
        g.textArea = QRectF(margin + side + kQrGap, margin, W - side - kQrGap, H);
    }
    return g;
}

QByteArray buildVoucherLabelPdf(const QString &language, const QList<Voucher> &vouchers,
                                const VoucherLabelLayout &layout, const VoucherLabelSize &size,
                                const QString &wifiName, const QString &qrData) {
    if (vouchers.isEmpty())
        return emptyPdfDocument();
    const AppLocalizations l10n(language);
    const QString validForPattern = l10n.translate("Output", "Valid for %1");
    const VoucherLabelGeometry g = voucherLabelGeometry(layout, size, qrData);
    // The QR code depends on the shared data and not on a voucher, so its path is computed once
    // and drawn on every label.
    const QPainterPath qr = g.showQr ? qrCodePath(qrData, g.qrRect) : QPainterPath();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // This scope ends the painter and then the writer before `bytes` is processed further
        // below.
        QPdfWriter writer(&buffer);
        preparePdfWriter(writer, labelPageLayout(size.width, size.height));
        QPainter p(&writer);
        if (!p.isActive())
            throw std::runtime_error("Could not start the PDF document");
        p.setRenderHint(QPainter::Antialiasing);
        bool first = true;
        for (const Voucher &v : vouchers) {
            // The writer starts with its first page open, so a new page is needed only from the
            // second voucher on.
            if (!first)
                writer.newPage();
            first = false;
            if (g.showQr) {
                // Without a pen no outline thickens the modules.
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawPath(qr);
                p.setBrush(Qt::NoBrush);
            }
            QString validFor;
            // Durations below one minute are left out, the same limit as in durationLabel. A limit
            // of 90 minutes gives "Valid for 90 min" in English.
            if (layout.showDuration && v.timeLimitMinutes && *v.timeLimitMinutes >= 1)
                validFor = validForPattern.arg(formatMinutes(language, *v.timeLimitMinutes));
            const TextBlock block = buildBlock(layout, g.compact, g.textArea.width(), wifiName, v, validFor);
            drawBlock(p, block, g.textArea, layout.centerText);
        }
        // end() reports whether painting finished properly; on failure the exception keeps a
        // broken document from being returned.
        if (!p.end())
            throw std::runtime_error("Could not write the PDF document");
    }
    return fixPdfMediaBoxes(bytes, {QSizeF(size.width * kPointsPerMm, size.height * kPointsPerMm)});
}

QCoro::Task<bool> printVoucherLabels(QString language, QList<Voucher> vouchers, VoucherLabelLayout layout,
                                     VoucherLabelSize size, QString wifiName, QString qrData,
                                     PrintService *service) {
    if (!service)
        service = defaultPrintService();
    if (!service)
        throw std::logic_error("No print service registered");
    // Laid out again for whatever paper the print service asks for.
    auto build = [=](const QPageLayout &pageLayout) {
        const QSizeF mm = pageLayout.fullRect(QPageLayout::Millimeter).size();
        return buildVoucherLabelPdf(language, vouchers, layout, VoucherLabelSize{mm.width(), mm.height()},
                                    wifiName, qrData);
    };
    // No temporaries across the co_await (GCC 12 may destroy them twice).
    auto task = service->print(QStringLiteral("unifi-voucher-labels.pdf"), labelPageLayout(size.width, size.height),
                               std::move(build));
    const bool printed = co_await std::move(task);
    co_return printed;
}
