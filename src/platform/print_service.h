#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

/** Builds the PDF document to print for a page layout (the paper the print service asks for). */
using PdfDocumentBuilder = std::function<QByteArray(const QPageLayout &pageLayout)>;

/** The platform's print service. */
class PrintService {
  public:
    virtual ~PrintService() = default;
    /**
     * Shows the print dialog for a job starting with `initialLayout`; the document is built
     * for the paper finally chosen. True when it went to a printer, false when cancelled.
     */
    virtual QCoro::Task<bool> print(QString jobName, QPageLayout initialLayout, PdfDocumentBuilder build) = 0;
    /** The names of the system printers. */
    virtual QCoro::Task<QStringList> printers() = 0;
    /**
     * Prints without a dialog on the named system printer, the document built for `layout`.
     * False when the printer is unknown or refuses the job; services without one print nothing.
     */
    virtual QCoro::Task<bool> printOn(QString printerName, QString jobName, QPageLayout layout,
                                      PdfDocumentBuilder build) {
        Q_UNUSED(printerName) Q_UNUSED(jobName) Q_UNUSED(layout) Q_UNUSED(build)
        co_return false;
    }
};

/** The process-wide print service used when a caller passes none (registered by main; not owned). */
PrintService *defaultPrintService();
void setDefaultPrintService(PrintService *service);

/** Where the print module may lie: installed under the library folder, else beside the program. */
QStringList printModuleCandidates();

/** The pages of a PDF document, drawn as pictures (Qt PDF, which lives in the print module). */
class PdfPages {
  public:
    virtual ~PdfPages() = default;
    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    /** The page drawn to `pixels`; transparent where the page draws nothing. */
    virtual QImage render(int page, QSize pixels) = 0;
};

/** Reads a PDF document's pages; null when the document cannot be read. Called on worker threads. */
using PdfPagesReader = std::function<std::unique_ptr<PdfPages>(const QByteArray &pdf)>;

/**
 * The reader of the print module, loaded from the first file of `moduleCandidates` that exists on
 * its first use (from any thread); without a module every document reads as unreadable.
 */
PdfPagesReader modulePdfPagesReader(QStringList moduleCandidates = printModuleCandidates());

/** The reader the print preview uses: the print module's, unless another was set (tests). */
PdfPagesReader pdfPagesReader();
void setPdfPagesReader(PdfPagesReader reader);

/**
 * The desktop's print service. It loads the print module (Qt Print Support and Qt PDF, which
 * the window does not need to start) from the first file of `moduleCandidates` that exists,
 * on the first call; without one nothing prints and printers() is empty.
 */
std::shared_ptr<PrintService> makeDesktopPrintService(QStringList moduleCandidates = printModuleCandidates());

/**
 * Qt Print Support: the system print dialog, pages rendered from the PDF at the printer's
 * resolution. Lives in the print module (and the quorvel_printing library for tests).
 */
class DesktopPrintService : public PrintService {
  public:
    QCoro::Task<bool> print(QString jobName, QPageLayout initialLayout, PdfDocumentBuilder build) override;
    QCoro::Task<QStringList> printers() override;
    QCoro::Task<bool> printOn(QString printerName, QString jobName, QPageLayout layout,
                              PdfDocumentBuilder build) override;

    /** Prints without a dialog to the named printer (the default printer when empty). */
    static bool printTo(const QString &printerName, const QString &jobName, const QPageLayout &pageLayout,
                        const PdfDocumentBuilder &build);
    /** Renders every page of `pdf` onto the printer, each scaled to the paper. */
    static bool renderPdf(const QByteArray &pdf, QPrinter &printer);
    /** The pages of `pdf` read with Qt PDF; null when it cannot be read. */
    static std::unique_ptr<PdfPages> readPdfPages(const QByteArray &pdf);
};
