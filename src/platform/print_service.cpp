/*
 * Finds two entry points by name in a library loaded at run time and hides them behind
 * PrintService and PdfPagesReader. The print path resolves its entry on the first call and then
 * awaits the module's own service. The reading path resolves its entry under a once flag, because
 * readers run on worker threads. A failed search is remembered, and callers then get false, an
 * empty list or null.
 */
#include "platform/print_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>

#include <mutex>

Q_LOGGING_CATEGORY(lcPrintModule, "quorvel.print.module")

namespace {

// Whoever registers a service must keep it alive for as long as it is set here.
PrintService *g_defaultPrintService = nullptr;

using CreatePrintService = PrintService *(*)();
using ReadPdfPages = PdfPages *(*)(const QByteArray *pdf);

/**
 * The entry `symbol` of the first module among `candidates` that has it; null (with a warning)
 * when none has. A module stays loaded for the rest of the run.
 */
QFunctionPointer resolveInModule(const QStringList &candidates, const char *symbol) {
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        // Destroying a QLibrary does not unload the library, so the returned entry stays valid
        // after this local is gone.
        QLibrary library(path);
        if (const QFunctionPointer entry = library.resolve(symbol))
            return entry;
        qCWarning(lcPrintModule) << "cannot load the print module:" << library.errorString();
    }
    qCWarning(lcPrintModule) << "no print module among" << candidates;
    return nullptr;
}

/** The print service of the module, loaded on the first call; without the module nothing prints. */
class ModulePrintService : public PrintService {
  public:
    explicit ModulePrintService(QStringList candidates) : m_candidates(std::move(candidates)) {}

    // The arguments are taken by value so that they live in the coroutine while it is suspended.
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
        // After a failed search this returns null without touching the disk again. A create() that
        // returns null sets neither member, so the next call searches once more.
        if (m_service || m_failed)
            return m_service.get();
        const auto create =
            reinterpret_cast<CreatePrintService>(resolveInModule(m_candidates, "quorvel_create_print_service"));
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

QStringList printModuleCandidates() {
    // A relative module folder is resolved from the program's folder, so the application object
    // must exist first.
    const QDir programDir(QCoreApplication::applicationDirPath());
    // Installed: the module's folder under the library folder; in the build tree: beside the program.
    return {QDir::cleanPath(programDir.filePath(QStringLiteral(QUORVEL_PRINT_MODULE_DIR "/" QUORVEL_PRINT_MODULE_NAME))),
            programDir.filePath(QStringLiteral(QUORVEL_PRINT_MODULE_NAME))};
}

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
    // Shared because std::function must be copyable and a once_flag is not; copies of the reader
    // thus share one search.
    auto entry = std::make_shared<Entry>();
    entry->candidates = std::move(moduleCandidates);
    return [entry](const QByteArray &pdf) -> std::unique_ptr<PdfPages> {
        // Threads arriving during the search wait here, then see the finished `read`.
        std::call_once(entry->once, [&entry] {
            entry->read = reinterpret_cast<ReadPdfPages>(resolveInModule(entry->candidates, "quorvel_read_pdf_pages"));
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
    // Also true after an empty reader was set, which therefore brings the module's reader back.
    if (!g_reader)
        g_reader = modulePdfPagesReader();
    // Returns a copy, so the lock is not held while a document is read.
    return g_reader;
}

void setPdfPagesReader(PdfPagesReader reader) {
    QMutexLocker lock(&g_readerMutex);
    g_reader = std::move(reader);
}
