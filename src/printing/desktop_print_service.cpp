#include "platform/print_service.h"
#include "printing/pdf_loader.h"

#include <QBuffer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

// The system print dialog and printers through Qt Print Support, documents read with Qt PDF. Both
// libraries are large, so this lives in a module that the application loads on the first print.

Q_LOGGING_CATEGORY(lcPrint, "quorvel.print")

namespace {

/** Raster pages are never finer than this, so a page stays a few tens of megabytes. */
constexpr int kMaxRenderDpi = 600;

void applyLayout(QPrinter &printer, const QPageLayout &layout) {
    printer.setFullPage(true);
    if (!printer.setPageLayout(layout)) {
        // A printer that rejects the exact layout still gets the size and orientation.
        printer.setPageSize(layout.pageSize());
        printer.setPageOrientation(layout.orientation());
    }
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

/** A document read with Qt PDF, with the bytes and device it reads from. */
class QtPdfPages : public PdfPages {
  public:
    explicit QtPdfPages(QByteArray pdf) : m_bytes(std::move(pdf)), m_buffer(&m_bytes) {}

    bool load() {
        m_buffer.open(QIODevice::ReadOnly);
        return loadPdf(m_document, &m_buffer);
    }
    int pageCount() const override { return m_document.pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_document.pagePointSize(page); }
    QImage render(int page, QSize pixels) override { return m_document.render(page, pixels); }
    QPdfDocument::Error error() const { return m_document.error(); }

  private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};

} // namespace

std::unique_ptr<PdfPages> DesktopPrintService::readPdfPages(const QByteArray &pdf) {
    auto pages = std::make_unique<QtPdfPages>(pdf);
    if (!pages->load())
        return nullptr;
    return pages;
}

bool DesktopPrintService::renderPdf(const QByteArray &pdf, QPrinter &printer) {
    QtPdfPages document(pdf);
    if (!document.load()) {
        qCWarning(lcPrint) << "cannot read the document to print" << document.error();
        return false;
    }
    const int pages = document.pageCount();
    if (pages == 0)
        return true;
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcPrint) << "cannot start printing on" << printer.printerName();
        return false;
    }
    const int dpi = std::min(printer.resolution(), kMaxRenderDpi);
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF pagePoints = document.pagePointSize(i);
        // Fit the page onto the paper, keeping its proportions, centred.
        const double scale =
            std::min(paper.width() / pagePoints.width(), paper.height() / pagePoints.height());
        const QSizeF target(pagePoints.width() * scale, pagePoints.height() * scale);
        const QSize pixels(qMax(1, int(std::lround(pagePoints.width() / 72.0 * dpi))),
                           qMax(1, int(std::lround(pagePoints.height() / 72.0 * dpi))));
        QImage image = document.render(i, pixels);
        if (image.isNull()) {
            painter.end();
            return false;
        }
        const QPointF topLeft((paper.width() - target.width()) / 2, (paper.height() - target.height()) / 2);
        painter.drawImage(QRectF(topLeft, target), image);
    }
    return painter.end();
}

bool DesktopPrintService::printTo(const QString &printerName, const QString &jobName,
                                  const QPageLayout &pageLayout, const PdfDocumentBuilder &build) {
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        qCWarning(lcPrint) << "no such printer" << printerName;
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName);
    applyLayout(printer, pageLayout);
    return renderPdf(build(printer.pageLayout()), printer);
}

QCoro::Task<bool> DesktopPrintService::print(QString jobName, QPageLayout initialLayout,
                                             PdfDocumentBuilder build) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    applyLayout(printer, initialLayout);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(jobName);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        co_return false;
    // The document follows the paper chosen in the dialog.
    co_return renderPdf(build(printer.pageLayout()), printer);
}

QCoro::Task<bool> DesktopPrintService::printOn(QString printerName, QString jobName, QPageLayout layout,
                                               PdfDocumentBuilder build) {
    // A named queue only: an empty name must not fall back to the default printer here.
    if (printerName.isEmpty())
        co_return false;
    co_return printTo(printerName, jobName, layout, build);
}

QCoro::Task<QStringList> DesktopPrintService::printers() {
    co_return QPrinterInfo::availablePrinterNames();
}
