/*
 * Creates a voucher from a preset and, if the preset asks for it, prints the result at once.
 * createAndPrint() waits for the controller, takes the created vouchers from its state and passes
 * them to printCreatedVouchers(), which chooses receipts or labels. Printing errors travel up as
 * exceptions and come back to the caller as text.
 */
#include "ui/print/create_and_print.h"

#include "output/voucher_pdf.h"
#include "platform/print_service.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "ui/print/print_wizard_model.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCreateAndPrint, "quorvel.print.create")

QList<ReceiptTicket> receiptTickets(const QList<Voucher> &vouchers, const QString &venue,
                                    const QString &network) {
    QList<ReceiptTicket> tickets;
    for (const Voucher &v : vouchers)
        tickets.append(ReceiptTicket{venue, v, network});
    return tickets;
}

// The arguments are taken by value because they must outlive the suspensions.
QCoro::Task<> printCreatedVouchers(QPointer<AppController> controller, ProviderContainer *container,
                                   QList<Voucher> vouchers, QString language) {
    if (!controller || !container || vouchers.isEmpty())
        co_return;
    // The state is copied before the first co_await, so the rest does not depend on the controller
    // staying alive.
    const AppState state = controller->state();
    const QString venue = state.selectedProfile() ? state.selectedProfile()->name : QString();
    // The guest network the labels wizard would offer first, preferring one whose password is known.
    const QList<WifiNetwork> offered = PrintWizardModel::offeredNetworks(state.visibleWifiNetworks());
    // The first network is taken, then replaced at most once, by the first one with a password. Of
    // A without, B with and C with a password, B is chosen.
    std::optional<WifiNetwork> network;
    for (const WifiNetwork &n : offered)
        if (!network || (!network->password && n.password))
            network = n;

    PrintService *printService = container->read(printServiceProvider).get();
    const ReceiptPrinterSettings receipt = co_await container->read(receiptPrinterStoreProvider)->load();
    // A configured receipt printer takes precedence; labels are printed only when there is none.
    if (receipt.kind != ReceiptPrinterSettings::Kind::None) {
        co_await printReceiptTickets(receipt, language,
                                     receiptTickets(vouchers, venue, network ? network->name : QString()),
                                     printService);
        co_return;
    }
    VoucherLabelLayout layout;
    // The name is shown for any chosen network, the QR code only if there is join data to encode.
    const QString qrData = network ? network->joinQrData() : QString();
    layout.showQr = !qrData.isEmpty();
    layout.showWifi = network.has_value();
    if (!printService)
        throw ReceiptPrintException(
            QCoreApplication::translate("CreateAndPrint", "No printer is set up on this computer"));
    const QStringList printers = co_await printService->printers();
    if (printers.isEmpty())
        throw ReceiptPrintException(
            QCoreApplication::translate("CreateAndPrint", "No printer is set up on this computer"));
    co_await printVoucherLabels(language, vouchers, layout, VoucherLabelSize{89, 36},
                                network ? network->name : QString(), qrData, printService);
}

// An empty result means there is no printing error to report, which includes the cases where
// nothing was printed.
QCoro::Task<std::optional<QString>> createAndPrint(QPointer<AppController> controller,
                                                   ProviderContainer *container, VoucherPreset preset,
                                                   QString language) {
    if (!controller)
        co_return std::nullopt;
    co_await controller->createVoucher(preset.toRequest());
    // The controller is checked again, as it may have been destroyed during the wait.
    if (!controller || !preset.printAfterCreate)
        co_return std::nullopt;
    // A failed creation shows its error as always; there is nothing to print.
    const QList<Voucher> created = controller->state().created;
    if (created.isEmpty())
        co_return std::nullopt;
    try {
        co_await printCreatedVouchers(controller, container, created, language);
    } catch (const ReceiptPrintException &e) {
        // This exception carries text meant for display and is returned unchanged; other failures
        // are logged and answered with a general message.
        co_return e.message;
    } catch (const std::exception &e) {
        qCWarning(lcCreateAndPrint) << "printing the created vouchers failed:" << e.what();
        co_return QCoreApplication::translate(
            "CreateAndPrint", "The voucher was created, but printing failed. Print it from the "
                              "voucher list.");
    }
    co_return std::nullopt;
}
