/*
 * Puts voucher and WiFi details into plain text and hands texts or files to a share sheet. The
 * coroutines take their arguments by value, so the data lives in the coroutine frame while the
 * sheet is open. Texts go straight to the sheet; files go through exportFile, which picks the
 * sheet by the same rule: the one given, else the process-wide default.
 */
#include "output/share.h"

#include "l10n/app_localizations.h"
#include "output/voucher_csv.h"
#include "output/voucher_labels.h"

#include <stdexcept>

namespace {

// Throws when there is neither a given sheet nor a default, so a caller that gets past it holds a
// usable reference. Inside a coroutine the exception reaches whoever awaits the task.
ShareSheet &resolve(ShareSheet *sheet) {
    if (!sheet)
        sheet = defaultShareSheet();
    if (!sheet)
        throw std::logic_error("No share sheet registered");
    return *sheet;
}

} // namespace

ShareSheet &ShareContext::shareSheet() const {
    return resolve(sheet);
}

QString voucherShareText(const QString &language, const Voucher &voucher, const QString &network) {
    const AppLocalizations l10n(language);
    QString text = l10n.translate("Output", "Your WiFi access code: %1").arg(voucher.formattedCode());
    // Each optional line brings its own leading line feed, so the text has no trailing one
    // whichever lines are left out.
    if (!network.isEmpty())
        text += QLatin1Char('\n') + l10n.translate("Output", "Network: %1").arg(network);
    if (const auto duration = VoucherLabels::durationLabel(language, voucher))
        text += QLatin1Char('\n') + l10n.translate("Output", "Valid for %1 after first use.").arg(*duration);
    return text;
}

QString wifiShareText(const QString &language, const WifiNetwork &network) {
    const AppLocalizations l10n(language);
    QString text = l10n.translate("Output", "WiFi network: %1").arg(network.name);
    if (network.password && !network.password->isEmpty())
        text += QLatin1Char('\n') + l10n.translate("Output", "Password: %1").arg(*network.password);
    return text;
}

QCoro::Task<> shareVoucher(ShareContext context, Voucher voucher, QString network) {
    const AppLocalizations l10n(context.language);
    // Tasks are made in their own statement: no temporaries live across a co_await
    // (GCC 12 may destroy such temporaries twice).
    auto task = context.shareSheet().shareText(voucherShareText(context.language, voucher, network),
                                               l10n.translate("Output", "Your WiFi voucher"), context.origin);
    co_await std::move(task);
}

QCoro::Task<> shareWifi(ShareContext context, WifiNetwork network) {
    const AppLocalizations l10n(context.language);
    auto task = context.shareSheet().shareText(wifiShareText(context.language, network),
                                               l10n.translate("Output", "WiFi access"), context.origin);
    co_await std::move(task);
}

QCoro::Task<> exportVouchersCsv(ShareContext context, QList<Voucher> vouchers) {
    // One reading of the clock serves both the expired column and the file name, so they agree
    // even when the export runs across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    ShareRequest request;
    request.files = {ShareFile{vouchersCsv(context.language, vouchers, now).toUtf8(),
                               QStringLiteral("text/csv"), vouchersCsvFilename(now)}};
    request.subject = QStringLiteral("Quorvel");
    request.origin = context.origin;
    auto task = exportFile(std::move(request), context.sheet);
    co_await std::move(task);
}

QCoro::Task<> exportFile(ShareRequest request, ShareSheet *sheet) {
    ShareSheet &target = resolve(sheet);
    // `request` is this coroutine's own copy, so moving its parts out leaves the caller's object
    // alone.
    auto task = target.shareFiles(std::move(request.files), std::move(request.subject), request.origin);
    co_await std::move(task);
}
