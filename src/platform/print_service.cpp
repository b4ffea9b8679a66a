#include "platform/print_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPrintModule, "quorvel.print.module")

namespace {

PrintService *g_defaultPrintService = nullptr;

using CreatePrintService = PrintService *(*)();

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
        if (m_service || m_failed)
            return m_service.get();
        for (const QString &path : std::as_const(m_candidates)) {
            if (!QFileInfo::exists(path))
                continue;
            QLibrary library(path);
            const auto create = reinterpret_cast<CreatePrintService>(library.resolve("quorvel_create_print_service"));
            if (!create) {
                qCWarning(lcPrintModule) << "cannot load the print module:" << library.errorString();
                continue;
            }
            // The module stays loaded for the rest of the run.
            m_service.reset(create());
            return m_service.get();
        }
        qCWarning(lcPrintModule) << "no print module among" << m_candidates;
        m_failed = true;
        return nullptr;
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
    const QDir programDir(QCoreApplication::applicationDirPath());
    // Installed: the module's folder under the library folder; in the build tree: beside the program.
    return {QDir::cleanPath(programDir.filePath(QStringLiteral(QUORVEL_PRINT_MODULE_DIR "/" QUORVEL_PRINT_MODULE_NAME))),
            programDir.filePath(QStringLiteral(QUORVEL_PRINT_MODULE_NAME))};
}

std::shared_ptr<PrintService> makeDesktopPrintService(QStringList moduleCandidates) {
    return std::make_shared<ModulePrintService>(std::move(moduleCandidates));
}
