#pragma once
// Reads QR codes back from a picture, as a phone camera would.

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <zbar.h>

#include <cstring>

/** Every QR code that zbar finds in the image. */
inline QStringList decodeQrCodes(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    QByteArray raw(qsizetype(w) * h, Qt::Uninitialized);
    for (int y = 0; y < h; ++y)
        memcpy(raw.data() + qsizetype(y) * w, grey.constScanLine(y), size_t(w));
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image zimage(unsigned(w), unsigned(h), "Y800", raw.constData(), unsigned(raw.size()));
    scanner.scan(zimage);
    QStringList found;
    for (auto symbol = zimage.symbol_begin(); symbol != zimage.symbol_end(); ++symbol)
        found << QString::fromStdString(symbol->get_data());
    zimage.set_data(nullptr, 0);
    return found;
}
