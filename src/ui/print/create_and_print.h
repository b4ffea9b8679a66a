#pragma once

#include "models/voucher.h"
#include "models/voucher_preset.h"
#include "platform/receipt_printer.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class AppController;
class ProviderContainer;

/** The receipt tickets of vouchers: the profile's name as the venue, the guest network's name. */
QList<ReceiptTicket> receiptTickets(const QList<Voucher> &vouchers, const QString &venue,
                                    const QString &network);

/**
 * Prints vouchers just created: their tickets on the receipt printer when one is set up, else
 * their labels (89 × 36 mm, the guest network's QR code) through the print dialog. Throws
 * ReceiptPrintException (or the print service's failure).
 */
QCoro::Task<> printCreatedVouchers(QPointer<AppController> controller, ProviderContainer *container,
                                   QList<Voucher> vouchers, QString language);

/**
 * The one-tap creation of a preset: creates as the create tab always does and, when the preset is
 * marked "print after creating" and vouchers were created, prints them. The failure to print, for
 * the error alert; none when printed (or nothing was to be printed).
 */
QCoro::Task<std::optional<QString>> createAndPrint(QPointer<AppController> controller,
                                                   ProviderContainer *container, VoucherPreset preset,
                                                   QString language);
