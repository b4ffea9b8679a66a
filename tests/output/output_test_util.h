#pragma once

#include "qr_decode.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

/** A PDF loaded from bytes with Qt PDF, as the preview and the print service read it. */
struct LoadedPdf {
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;

    explicit LoadedPdf(const QByteArray &data) : bytes(data), buffer(&bytes) {
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
        if (document.status() == QPdfDocument::Status::Loading) {
            QSignalSpy spy(&document, &QPdfDocument::statusChanged);
            spy.wait(5000);
        }
    }
    bool ok() const { return document.status() == QPdfDocument::Status::Ready; }
    int pages() const { return document.pageCount(); }
    QSizeF pageSize(int page) const { return document.pagePointSize(page); }
    /** The page at `scale` pixels per point, on white. */
    QImage render(int page, double scale) {
        const QSizeF pt = pageSize(page);
        const QSize px(qRound(pt.width() * scale), qRound(pt.height() * scale));
        QImage image(px, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QImage rendered = document.render(page, px);
        QPainter painter(&image);
        painter.drawImage(0, 0, rendered);
        painter.end();
        return image;
    }
};

/** Whether a pixel is clearly darker than the paper. */
inline bool isInk(const QImage &image, int x, int y, int threshold = 235) {
    return qGray(image.pixel(x, y)) < threshold;
}

/** Whether any pixel in the rectangle is ink. */
inline bool hasInk(const QImage &image, const QRect &rect, int threshold = 235) {
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(image, x, y, threshold))
                return true;
    return false;
}

/** The bounding box of the ink inside `rect`, in units of 1/scale pixels (points for a PDF page). */
inline QRectF inkBounds(const QImage &image, const QRect &rect, double scale = 1, int threshold = 235) {
    const QRect r = rect.intersected(image.rect());
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(image, x, y, threshold)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    return QRectF(x0 / scale, y0 / scale, (x1 - x0 + 1) / scale, (y1 - y0 + 1) / scale);
}
