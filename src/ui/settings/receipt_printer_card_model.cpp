/*
 * Keeps the receipt printer choice in two forms: m_settings holds the kind, system printer and
 * paper width, while the address and port live as typed text until settings() merges them in.
 * Setters change a value, emit changed() and, except for the two text fields, call store(), which
 * drops anything incomplete. Loading, saving, listing printers and printing run as coroutines that
 * hold a QPointer to the model and check it before touching the model again. Nothing is saved
 * until load() has finished.
 */
#include "ui/settings/receipt_printer_card_model.h"

#include "platform/print_service.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcReceiptCard, "quorvel.settings.receipt")

using Kind = ReceiptPrinterSettings::Kind;

ReceiptPrinterCardModel::ReceiptPrinterCardModel(QObject *parent) : ScreenModel(parent) {}

// Marks the services as given even when they are null, so the container is not consulted
// afterwards, and reads both again at once. A later attached() then does nothing.
void ReceiptPrinterCardModel::setServices(std::shared_ptr<ReceiptPrinterStore> store,
                                          PrintService *printService) {
    m_store = std::move(store);
    m_printService = printService;
    m_servicesGiven = true;
    load();
    refreshPrinters();
}

void ReceiptPrinterCardModel::attached() {
    if (m_servicesGiven)
        return;
    load();
    refreshPrinters();
}

// Looked up in the container on first use and kept. Without a context and without given services
// it stays null, which load() and store() accept.
std::shared_ptr<ReceiptPrinterStore> ReceiptPrinterCardModel::receiptStore() {
    if (!m_store && !m_servicesGiven && context())
        m_store = context()->container().read(receiptPrinterStoreProvider);
    return m_store;
}

// Unlike the store, the service is not kept but asked for on each call; without a context the
// default service is used.
PrintService *ReceiptPrinterCardModel::printService() {
    if (m_servicesGiven)
        return m_printService;
    if (context())
        return context()->container().read(printServiceProvider).get();
    return defaultPrintService();
}

QString ReceiptPrinterCardModel::kind() const {
    switch (m_settings.kind) {
    case Kind::System:
        return QStringLiteral("system");
    case Kind::Network:
        return QStringLiteral("network");
    default:
        return QStringLiteral("none");
    }
}

// Text other than "system" or "network" means none. A change is ignored while a test ticket is
// printing, so the card keeps showing the printer in use.
void ReceiptPrinterCardModel::setKind(const QString &kind) {
    const Kind next = kind == QLatin1String("system")    ? Kind::System
                      : kind == QLatin1String("network") ? Kind::Network
                                                         : Kind::None;
    if (next == m_settings.kind || m_busy)
        return;
    m_settings.kind = next;
    // A system printer is picked for the user when there is exactly one.
    if (next == Kind::System && m_settings.systemPrinter.isEmpty() && m_systemPrinters.size() == 1)
        m_settings.systemPrinter = m_systemPrinters.first();
    Q_EMIT changed();
    store();
}

void ReceiptPrinterCardModel::setSystemPrinter(const QString &name) {
    if (name == m_settings.systemPrinter || m_busy)
        return;
    m_settings.systemPrinter = name;
    Q_EMIT changed();
    store();
}

// Only the text changes here; saving waits for commit(), so that typing does not write to the
// store at each keystroke.
void ReceiptPrinterCardModel::setHost(const QString &text) {
    if (text == m_hostText)
        return;
    m_hostText = text;
    Q_EMIT changed();
}

void ReceiptPrinterCardModel::setPortText(const QString &text) {
    if (text == m_portText)
        return;
    m_portText = text;
    Q_EMIT changed();
}

// Only the two roll widths are accepted; a value such as 70 is dropped without a signal.
void ReceiptPrinterCardModel::setPaperWidth(int mm) {
    if ((mm != 58 && mm != 80) || mm == m_settings.paperMm || m_busy)
        return;
    m_settings.paperMm = mm;
    Q_EMIT changed();
    store();
}

// Surrounding spaces are allowed: " 9100 " gives 9100, while "0", "65536", "91a" and an empty
// field give no port.
std::optional<int> ReceiptPrinterCardModel::port() const {
    bool ok = false;
    const int value = m_portText.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

// An empty field is not reported as an error, though hint() still asks for the address.
QString ReceiptPrinterCardModel::hostError() const {
    if (m_hostText.trimmed().isEmpty() || normalizeReceiptHost(m_hostText))
        return {};
    return tr("Enter the printer's IP address or host name only, without http:// or a port.");
}

QString ReceiptPrinterCardModel::portError() const {
    if (port())
        return {};
    return tr("Enter a port from 1 to 65535 (usually 9100).");
}

// For a system printer the missing printer list is reported before the missing choice, as there is
// nothing to choose from until one exists.
QString ReceiptPrinterCardModel::hint() const {
    switch (m_settings.kind) {
    case Kind::System:
        if (m_systemPrinters.isEmpty())
            return tr("No printer is set up on this computer");
        return m_settings.systemPrinter.isEmpty() ? tr("Choose the receipt printer.") : QString();
    case Kind::Network:
        return normalizeReceiptHost(m_hostText) && port() ? QString()
                                                          : tr("Enter the printer's address and port.");
    default:
        return {};
    }
}

// The typed text wins over the loaded host and port, which only load() writes into m_settings.
// Text that does not pass becomes an empty host or port 0: a port of "70000" is returned as 0.
ReceiptPrinterSettings ReceiptPrinterCardModel::settings() const {
    ReceiptPrinterSettings s = m_settings;
    if (s.kind == Kind::Network) {
        s.host = normalizeReceiptHost(m_hostText).value_or(QString());
        s.port = port().value_or(0);
    }
    return s;
}

bool ReceiptPrinterCardModel::canPrintTest() const {
    return m_loaded && !m_busy && settings().isComplete();
}

// Static, so the printing coroutine can call it without needing the model to be alive. The voucher
// is made up and its name says so on the paper.
ReceiptTicket ReceiptPrinterCardModel::testTicket(const QString &language) {
    Q_UNUSED(language)
    Voucher v;
    v.id = QStringLiteral("print-test");
    v.code = QStringLiteral("TEST");
    v.name = tr("Sample data – not a valid voucher");
    v.timeLimitMinutes = 60;
    return ReceiptTicket{tr("Test ticket"), v, QStringLiteral("TEST WLAN")};
}

// The lambda captures nothing and takes what it needs as parameters, because those are copied into
// the coroutine's frame and outlive the closure. A missing store or a failed read leaves default
// settings, and the card still counts as loaded.
void ReceiptPrinterCardModel::load() {
    auto run = [](QPointer<ReceiptPrinterCardModel> self,
                  std::shared_ptr<ReceiptPrinterStore> store) -> QCoro::Task<> {
        ReceiptPrinterSettings loaded;
        try {
            if (store)
                loaded = co_await store->load();
        } catch (const std::exception &e) {
            qCWarning(lcReceiptCard) << "cannot read the receipt printer:" << e.what();
        }
        // The model may have been destroyed during the await.
        if (!self)
            co_return;
        self->m_settings = loaded;
        self->m_hostText = loaded.host;
        self->m_portText = QString::number(loaded.port);
        self->m_loaded = true;
        Q_EMIT self->changed();
    };
    run(QPointer<ReceiptPrinterCardModel>(this), receiptStore());
}

// Does nothing for the other kinds, whose setters have already stored the choice.
void ReceiptPrinterCardModel::commit() {
    if (m_settings.kind != Kind::Network || !settings().isComplete())
        return;
    store();
}

// Before loading has finished, m_settings still holds defaults, and saving them would overwrite
// the stored choice.
void ReceiptPrinterCardModel::store() {
    if (!m_loaded)
        return;
    // Only a complete choice, or none, replaces what is stored: a half-typed address is not kept.
    ReceiptPrinterSettings s = settings();
    if (s.kind != Kind::None && !s.isComplete())
        return;
    // Only the copy to be saved is changed. If the typed address or port is invalid, the copy
    // keeps the pair that was loaded.
    if (s.kind != Kind::Network) {
        // Keep the last network address for when the user switches back.
        if (const auto host = normalizeReceiptHost(m_hostText); host && port()) {
            s.host = *host;
            s.port = *port();
        }
    }
    auto run = [](QPointer<ReceiptPrinterCardModel> self, std::shared_ptr<ReceiptPrinterStore> store,
                  ReceiptPrinterSettings s) -> QCoro::Task<> {
        bool ok = true;
        try {
            if (store)
                co_await store->save(s);
        } catch (const std::exception &e) {
            qCWarning(lcReceiptCard) << "cannot store the receipt printer:" << e.what();
            ok = false;
        }
        // Success is silent; a failure is signalled only while the model exists. The card keeps
        // the new choice either way.
        if (self && !ok)
            Q_EMIT self->notSaved();
    };
    run(QPointer<ReceiptPrinterCardModel>(this), receiptStore(), s);
}

// A failed or impossible query gives an empty list, which replaces the previous one, so hint()
// then reports that no printer is set up. The chosen printer name is left alone.
void ReceiptPrinterCardModel::refreshPrinters() {
    auto run = [](QPointer<ReceiptPrinterCardModel> self, PrintService *service) -> QCoro::Task<> {
        QStringList names;
        try {
            if (service)
                names = co_await service->printers();
        } catch (const std::exception &e) {
            qCWarning(lcReceiptCard) << "cannot list the system printers:" << e.what();
        }
        if (!self)
            co_return;
        self->m_systemPrinters = names;
        Q_EMIT self->changed();
    };
    run(QPointer<ReceiptPrinterCardModel>(this), printService());
}

void ReceiptPrinterCardModel::printTestTicket() {
    if (!canPrintTest())
        return;
    // Printing works on this copy, so text typed meanwhile changes neither the target nor the
    // printer named in the message.
    const ReceiptPrinterSettings s = settings();
    m_busy = true;
    Q_EMIT changed();
    auto run = [](QPointer<ReceiptPrinterCardModel> self, ReceiptPrinterSettings s, QString language,
                  PrintService *service, ReceiptTimeouts timeouts) -> QCoro::Task<> {
        QString failure;
        try {
            co_await printReceiptTickets(s, language, {testTicket(language)}, service, timeouts);
        } catch (const ReceiptPrintException &e) {
            // This exception brings a message meant for the user; the handler below logs the
            // others and shows a general text instead.
            failure = e.message;
        } catch (const std::exception &e) {
            qCWarning(lcReceiptCard) << "test ticket failed:" << e.what();
            failure = tr("The test ticket could not be printed on %1.").arg(s.displayName());
        }
        if (!self)
            co_return;
        // Busy is cleared before the result is signalled, so a handler of testPrinted or failed
        // can already start another test.
        self->m_busy = false;
        Q_EMIT self->changed();
        if (failure.isEmpty())
            Q_EMIT self->testPrinted(tr("Test ticket sent to %1.").arg(s.displayName()));
        else
            Q_EMIT self->failed(failure);
    };
    run(QPointer<ReceiptPrinterCardModel>(this), s, m_language, printService(), m_timeouts);
}
