/*
 * Paints the code of a text as the largest centred square that fits the item. The setters only
 * schedule a repaint; paint() builds the picture from the current text and color through
 * paintQrCode.
 */
#include "ui/common/qr_code_item.h"

#include "output/qr_paint.h"

#include <QPainter>
#include <cmath>

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
    setImplicitSize(148, 148);
}

void QrCodeItem::setText(const QString &text) {
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setColor(const QColor &color) {
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter) {
    if (m_text.isEmpty())
        return;
    // A square on whole pixels keeps the module edges sharp, so a camera reads it well.
    const double side = std::floor(std::min(width(), height()));
    // Centres the square in the longer direction: an item of 200 by 148 gives a side of 148 that
    // starts at x = 26, y = 0.
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::Antialiasing, false);
    paintQrCode(*painter, m_text, target, m_color);
}
