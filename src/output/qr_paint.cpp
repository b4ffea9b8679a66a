/*
 * Turns text into a QR code made of vector shapes that fill a given rectangle. The path is built
 * first and filled in a second step, which restores the painter's pen and brush afterwards.
 */
#include "output/qr_paint.h"

#include <QPainter>

#include <qrcodegen.hpp>

QPainterPath qrCodePath(const QString &data, const QRectF &target) {
    QPainterPath path;
    if (data.isEmpty())
        return path;
    const QByteArray utf8 = data.toUtf8();
    const qrcodegen::QrCode qr = qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::LOW);
    const int n = qr.getSize();
    // Width and height are divided separately, so modules are square only in a square target: 21
    // modules across 63 units are 3 units wide each.
    const double mw = target.width() / n;
    const double mh = target.height() / n;
    path.setFillRule(Qt::WindingFill);
    // One rectangle per horizontal run of dark modules keeps the path small; the single
    // winding fill shows no seams between neighbouring modules.
    for (int y = 0; y < n; ++y) {
        int x = 0;
        while (x < n) {
            if (!qr.getModule(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            // Ends on the first light module or the row's end: a run over columns 2 to 5 leaves x
            // at 6, four modules wide.
            while (x < n && qr.getModule(x, y))
                ++x;
            path.addRect(QRectF(target.x() + start * mw, target.y() + y * mh, (x - start) * mw, mh));
        }
    }
    return path;
}

void paintQrCode(QPainter &painter, const QString &data, const QRectF &target, const QColor &color) {
    const QPainterPath path = qrCodePath(data, target);
    if (path.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}
