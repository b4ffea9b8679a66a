#pragma once

#include "models/voucher.h"
#include "models/voucher_label_layout.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class PrintService;
class ShareSheet;

/** A page of `widthMm` × `heightMm` with no margins. */
QPageLayout labelPageLayout(double widthMm, double heightMm);

/**
 * The A4 card sheet: a title and up to nine 150 × 220 pt cards per page. Each card names `network`,
 * the guest network to join, unless it is empty.
 */
QByteArray buildVoucherPdf(const QString &language, const QList<Voucher> &vouchers, const QString &network = {});
/** Prints the card sheet as "unifi-vouchers.pdf"; false when the user cancelled. */
QCoro::Task<bool> printVouchers(QString language, QList<Voucher> vouchers, PrintService *service = nullptr,
                                QString network = {});
/** Hands the card sheet to the share sheet as "unifi-vouchers.pdf". */
QCoro::Task<> shareVoucherPdf(QString language, QList<Voucher> vouchers, ShareSheet *sheet = nullptr,
                              QString network = {});

/**
 * One label page per voucher, sized to `size`. `qrData` is the payload of the label's QR
 * code (normally the WiFi join payload), empty for none. No vouchers give a PDF without pages.
 */
QByteArray buildVoucherLabelPdf(const QString &language, const QList<Voucher> &vouchers,
                                const VoucherLabelLayout &layout, const VoucherLabelSize &size,
                                const QString &wifiName, const QString &qrData);
/** Prints the labels as "unifi-voucher-labels.pdf", laid out again for whatever paper is chosen. */
QCoro::Task<bool> printVoucherLabels(QString language, QList<Voucher> vouchers, VoucherLabelLayout layout,
                                     VoucherLabelSize size, QString wifiName, QString qrData,
                                     PrintService *service = nullptr);

/** Hands the labels to the share sheet as "unifi-voucher-labels.pdf" (to save or send). */
QCoro::Task<> shareVoucherLabelPdf(QString language, QList<Voucher> vouchers, VoucherLabelLayout layout,
                                   VoucherLabelSize size, QString wifiName, QString qrData, ShareSheet *sheet = nullptr);

/** Geometry of one label, in points from the page's top-left corner. */
struct VoucherLabelGeometry {
    bool compact = false;
    bool showQr = false;
    double qrSide = 0;
    QRectF qrRect;   ///< empty when no QR code is shown
    QRectF textArea; ///< the space the text block gets
};
VoucherLabelGeometry voucherLabelGeometry(const VoucherLabelLayout &layout, const VoucherLabelSize &size,
                                          const QString &qrData);
