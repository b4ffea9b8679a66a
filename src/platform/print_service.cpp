/*
 * Defers loading the print module until something is printed or a PDF is read. One path wraps a
 * service created by the module and forwards calls to it; the other is a reader function that
 * resolves the module's PDF entry point on first use. Both turn an absent module into an ordinary
 * negative result: false, an empty list or null. The default service and the current reader are
 * process-wide, the reader behind a mutex.
 */
#include "platform/print_service.h"

#include "platform/modules.h"

#include <QMutex>

#include <mutex>

namespace {

PrintService *g_defaultPrintService = nullptr;

using CreatePrintService = PrintService *(*)();
using ReadPdfPages = PdfPages *(*)(const QByteArray *pdf);

/** The print service of the module, loaded on the first call; without the module nothing prints. */
class ModulePrintService : public PrintService {
  public:
    explicit ModulePrintService(QStringList candidates) : m_candidates(std::move(candidates)) {}

    QCoro::Task<bool> print(QString jobName, QPageLayout initialLayout, PdfDocumentBuilder build) override {
        PrintService *service = load();
        if (!service)
            co_return false;
        co_return co_await service->print(std::move(jobName), std::move(initialLayout), std::move(build));
    }

    QCoro::Task<QStringList> printers() override {
        PrintService *service = load();
        if (!service)
            co_return QStringList();
        co_return co_await service->printers();
    }

    QCoro::Task<bool> printOn(QString printerName, QString jobName, QPageLayout layout,
                              PdfDocumentBuilder build) override {
        PrintService *service = load();
        if (!service)
            co_return false;
        co_return co_await service->printOn(std::move(printerName), std::move(jobName), std::move(layout),
                                            std::move(build));
    }

  private:
    PrintService *load() {
        // A loaded service or an earlier failed lookup ends here, so a missing module is searched
        // for once and later calls get null at once.
        if (m_service || m_failed)
            return m_service.get();
        // The symbol is found by its text name, so the compiler cannot check this cast: the alias
        // must match the module's extern "C" function exactly.
        const auto create =
            reinterpret_cast<CreatePrintService>(resolveInModule(m_candidates, "quorvel_create_print_service", "print"));
        m_failed = !create;
        if (create)
            m_service.reset(create());
        return m_service.get();
    }

    QStringList m_candidates;
    std::unique_ptr<PrintService> m_service;
    bool m_failed = false;
};

} // namespace

PrintService *defaultPrintService() {
    return g_defaultPrintService;
}
void setDefaultPrintService(PrintService *service) {
    g_defaultPrintService = service;
}

QStringList printModuleCandidates() { return moduleCandidates(QStringLiteral(QUORVEL_PRINT_MODULE_NAME)); }

std::shared_ptr<PrintService> makeDesktopPrintService(QStringList moduleCandidates) {
    return std::make_shared<ModulePrintService>(std::move(moduleCandidates));
}

PdfPagesReader modulePdfPagesReader(QStringList moduleCandidates) {
    // The module is looked for once, by whichever thread reads first.
    struct Entry {
        QStringList candidates;
        std::once_flag once;
        ReadPdfPages read = nullptr;
    };
    // A once_flag cannot be copied but a std::function target must be, so the state sits behind a
    // shared pointer; copies of the reader then share one lookup and its result.
    auto entry = std::make_shared<Entry>();
    entry->candidates = std::move(moduleCandidates);
    return [entry](const QByteArray &pdf) -> std::unique_ptr<PdfPages> {
        std::call_once(entry->once, [&entry] {
            entry->read = reinterpret_cast<ReadPdfPages>(resolveInModule(entry->candidates, "quorvel_read_pdf_pages", "print"));
        });
        return std::unique_ptr<PdfPages>(entry->read ? entry->read(&pdf) : nullptr);
    };
}

namespace {
QMutex g_readerMutex;
PdfPagesReader g_reader;
} // namespace

PdfPagesReader pdfPagesReader() {
    QMutexLocker lock(&g_readerMutex);
    // An empty reader stands for the default: after setPdfPagesReader is given one, the next call
    // here builds a new module reader.
    if (!g_reader)
        g_reader = modulePdfPagesReader();
    // Returns a copy, so the caller reads documents after the mutex is released.
    return g_reader;
}

void setPdfPagesReader(PdfPagesReader reader) {
    QMutexLocker lock(&g_readerMutex);
    g_reader = std::move(reader);
}
