/*
 * Lays vouchers out as a 3 × 3 grid of cards on A4 pages and passes the bytes to a print service
 * or share sheet. The print and share coroutines build the whole PDF in memory before they hand
 * anything over. Positions are in points, and vertical ones follow from the heights that text
 * drawing returns. The label variant takes its bytes from buildVoucherLabelPdf and shares them the
 * same way.
 */
#include "output/voucher_pdf.h"

#include "l10n/app_localizations.h"
#include "platform/file_export.h"
#include "platform/print_service.h"
#include "output/pdf_text.h"
#include "output/qr_paint.h"
#include "output/share.h"
#include "output/voucher_labels.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace {

// Three columns take 3 × 150 + 2 × 16 = 482 pt; with the 28 pt left margin they end at 510 pt of
// A4's 595 pt width.
constexpr double kMargin = 28;
constexpr double kCardWidth = 150;
constexpr double kCardHeight = 220;
constexpr double kCardGap = 16;
constexpr double kCardPadding = 12;
constexpr double kQrSide = 96;
// Tied to the 3 × 3 slot arithmetic in buildVoucherPdf: a larger value would add a fourth row that
// runs off the sheet.
constexpr int kPerPage = 9;

// Stacks the content from top to bottom by moving y past each drawn block, so a missing name, QR
// code or validity line takes no space and what follows moves up. The fixed 8 pt gaps around the
// QR code stay either way.
void drawCard(QPainter &p, const QPointF &topLeft, const Voucher &voucher, const QString &validFor,
              const QString &network) {
    // The 1 pt frame lies inside the card's outer 150 × 220 pt.
    p.setPen(QPen(QColor(189, 189, 189), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(topLeft, QSizeF(kCardWidth, kCardHeight)).adjusted(0.5, 0.5, -0.5, -0.5), 9.5,
                      9.5);

    const double width = kCardWidth - 2 * kCardPadding;
    const double x = topLeft.x() + kCardPadding;
    double y = topLeft.y() + kCardPadding;

    const QString name = voucher.displayName();
    if (!name.isEmpty()) {
        PdfText line(name, pdfFont(11), width, Qt::AlignHCenter, 2);
        y += line.draw(p, QPointF(x, y), QColor(97, 97, 97));
    }
    y += 8;
    if (!voucher.code.isEmpty()) {
        // The inner width is 126 pt, so the 96 pt code sits 15 pt in from the text edge.
        paintQrCode(p, voucher.code, QRectF(x + (width - kQrSide) / 2, y, kQrSide, kQrSide));
        y += kQrSide;
    }
    y += 8;
    QFont codeFont = pdfFont(16, QFont::Bold);
    codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    PdfText code(voucher.formattedCode(), codeFont, width, Qt::AlignHCenter, 1, PdfText::NoWrap);
    y += code.draw(p, QPointF(x, y), Qt::black);
    if (!validFor.isEmpty()) {
        y += 4;
        PdfText line(validFor, pdfFont(9), width, Qt::AlignHCenter);
        y += line.draw(p, QPointF(x, y), QColor(117, 117, 117));
    }
    if (!network.isEmpty()) {
        y += 4;
        PdfText line(network, pdfFont(9, QFont::DemiBold), width, Qt::AlignHCenter, 1);
        line.draw(p, QPointF(x, y), QColor(66, 66, 66));
    }
}

} // namespace

QPageLayout labelPageLayout(double widthMm, double heightMm) {
    return QPageLayout(
        QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QByteArray buildVoucherPdf(const QString &language, const QList<Voucher> &vouchers, const QString &network) {
    const AppLocalizations l10n(language);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the bytes are read below, so the buffer holds
        // the complete document by then.
        QPdfWriter writer(&buffer);
        preparePdfWriter(writer,
                         QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter p(&writer);
        if (!p.isActive())
            throw std::runtime_error("Could not start the PDF document");
        p.setRenderHint(QPainter::Antialiasing);
        const QString validForPattern = l10n.translate("Output", "Valid for %1");
        const QString networkLine = network.isEmpty() ? QString() : l10n.translate("Output", "Network: %1").arg(network);
        const PdfText title(QStringLiteral("Quorvel"), pdfFont(20, QFont::Bold), 539.28, Qt::AlignLeft, 1);
        const qsizetype count = vouchers.size();
        // The start == 0 test gives an empty list one page with just the title. Nine vouchers fit
        // on one page, since 9 < 9 ends the loop; a tenth opens a second.
        for (qsizetype start = 0; start == 0 || start < count; start += kPerPage) {
            if (start > 0)
                writer.newPage();
            // The title repeats on each page, and its drawn height sets where the cards begin.
            const double top = kMargin + title.draw(p, QPointF(kMargin, kMargin), Qt::black) + 16;
            for (qsizetype i = start; i < std::min(count, start + kPerPage); ++i) {
                // Slots fill row by row: slot 5 is column 2, row 1, at x = 28 + 2 × 166 = 360 and
                // y = top + 236.
                const int slot = int(i - start);
                const QPointF at(kMargin + (slot % 3) * (kCardWidth + kCardGap),
                                 top + (slot / 3) * (kCardHeight + kCardGap));
                const Voucher &v = vouchers[i];
                const auto duration = VoucherLabels::durationLabel(language, v);
                drawCard(p, at, v, duration ? validForPattern.arg(*duration) : QString(), networkLine);
            }
        }
        if (!p.end())
            throw std::runtime_error("Could not write the PDF document");
    }
    // definitionSize() gives A4 in millimetres, 210 × 297, which the factor turns into about
    // 595.28 × 841.89 pt.
    return fixPdfMediaBoxes(bytes, {QPageSize(QPageSize::A4).definitionSize() * (72 / 25.4)});
}

// Parameters are taken by value because the coroutine can outlive the caller's arguments while it
// is suspended.
QCoro::Task<bool> printVouchers(QString language, QList<Voucher> vouchers, PrintService *service, QString network) {
    if (!service)
        service = defaultPrintService();
    if (!service)
        throw std::logic_error("No print service registered");
    const QByteArray pdf = buildVoucherPdf(language, vouchers, network);
    // The sheet is always A4, whatever paper the print service asks for.
    // No temporaries across the co_await (GCC 12 may destroy them twice).
    auto task = service->print(QStringLiteral("unifi-vouchers.pdf"),
                               QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                               [pdf](const QPageLayout &) { return pdf; });
    const bool printed = co_await std::move(task);
    co_return printed;
}

QCoro::Task<> shareVoucherLabelPdf(QString language, QList<Voucher> vouchers, VoucherLabelLayout layout,
                                   VoucherLabelSize size, QString wifiName, QString qrData, ShareSheet *sheet) {
    ShareRequest request;
    request.files = {ShareFile{buildVoucherLabelPdf(language, vouchers, layout, size, wifiName, qrData),
                               QStringLiteral("application/pdf"), QStringLiteral("unifi-voucher-labels.pdf")}};
    auto task = exportFile(std::move(request), sheet);
    co_await std::move(task);
}

QCoro::Task<> shareVoucherPdf(QString language, QList<Voucher> vouchers, ShareSheet *sheet, QString network) {
    ShareRequest request;
    request.files = {ShareFile{buildVoucherPdf(language, vouchers, network), QStringLiteral("application/pdf"),
                               QStringLiteral("unifi-vouchers.pdf")}};
    auto task = exportFile(std::move(request), sheet);
    co_await std::move(task);
}
