#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

/**
 * The QR code (error correction level L) of `data` as one path of square modules filling
 * `target`, without a quiet zone. Empty `data` gives an empty path.
 */
QPainterPath qrCodePath(const QString &data, const QRectF &target);
/** Fills the QR code of `data` into `target` in `color`; nothing for empty `data`. */
void paintQrCode(QPainter &painter, const QString &data, const QRectF &target,
                 const QColor &color = Qt::black);
