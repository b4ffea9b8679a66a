#pragma once

#include "platform/product.h"
#include "models/voucher.h"
#include "models/wifi_network.h"
#include "output/share.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

/** The product's web address shown at the foot of the share images, unless a setting replaces it. */
inline constexpr const char *kDefaultProductWebAddress = product::kWebHost;
/** The web address in the images' footer (a setting; the default until set). */
QString productWebAddress();
void setProductWebAddress(const QString &address);

/**
 * The 800 × 1000 voucher picture: QR code of the raw code, the formatted code, the validity and,
 * when known, the guest network to join.
 */
QImage renderVoucherImage(const QString &language, const Voucher &voucher, const QString &network = {});
QByteArray buildVoucherImage(const QString &language, const Voucher &voucher, const QString &network = {});

/**
 * The 800 × 1000 WiFi picture. `joinQrData` is the network's WiFi join payload (absent
 * for a network without a password): the QR code shows it.
 */
QImage renderWifiImage(const QString &language, const WifiNetwork &network,
                       const std::optional<QString> &joinQrData);
QByteArray buildWifiImage(const QString &language, const WifiNetwork &network,
                          const std::optional<QString> &joinQrData);

QCoro::Task<> shareVoucherImage(ShareContext context, Voucher voucher, QString network = {});
QCoro::Task<> shareWifiImage(ShareContext context, WifiNetwork network, std::optional<QString> joinQrData);

/** "wifi-" + the name lower-cased with every run of other characters than a–z, 0–9 as one "-"; "wifi" when
 * nothing remains. */
QString wifiImageFileStem(const WifiNetwork &network);
