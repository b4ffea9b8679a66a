#include "platform/print_service.h"

/** The entry of the print module, resolved by the application when it first prints. */
extern "C" Q_DECL_EXPORT PrintService *quorvel_create_print_service() { return new DesktopPrintService; }

/** The pages of a PDF document for the print preview; null when it cannot be read. */
extern "C" Q_DECL_EXPORT PdfPages *quorvel_read_pdf_pages(const QByteArray *pdf) {
    return DesktopPrintService::readPdfPages(*pdf).release();
}
