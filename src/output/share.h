#pragma once

#include "models/voucher.h"
#include "models/wifi_network.h"
#include "platform/file_export.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

/**
 * Where a share starts: the active language, the calling control's rectangle (when it has a
 * size) and the share sheet (the process-wide default when null).
 */
struct ShareContext {
    QString language = QStringLiteral("en");
    std::optional<QRect> origin;
    ShareSheet *sheet = nullptr;

    ShareSheet &shareSheet() const;
};

/**
 * "Your WiFi access code: …", with a network "Network: …", and with a validity "Valid for … after
 * first use." (LF, no trailing LF).
 */
QString voucherShareText(const QString &language, const Voucher &voucher, const QString &network = {});
/** "WiFi network: …" and, with a non-empty password, "Password: …". */
QString wifiShareText(const QString &language, const WifiNetwork &network);

/** `network` is the guest network to join, empty when unknown. */
QCoro::Task<> shareVoucher(ShareContext context, Voucher voucher, QString network = {});
QCoro::Task<> shareWifi(ShareContext context, WifiNetwork network);
/** The CSV of these vouchers at the current time, as a UTF-8 file. */
QCoro::Task<> exportVouchersCsv(ShareContext context, QList<Voucher> vouchers);

/** The single exit for files: hands the request's files to the share sheet. */
QCoro::Task<> exportFile(ShareRequest request, ShareSheet *sheet = nullptr);
