/*
 * Paints a QR code as a Qt Quick item: a setter call that really changes the text or colour
 * signals it and schedules a repaint, and the next paint draws the current values over the whole
 * item.
 */
#include "ui/ticket_qr_code.h"

#include "output/qr_paint.h"

#include <QPainter>

TicketQrCode::TicketQrCode(QQuickItem *parent) : QQuickPaintedItem(parent) {
    // Module edges stay sharp: a soft edge blurs small codes for a camera.
    setAntialiasing(false);
}

void TicketQrCode::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    update();
}

void TicketQrCode::setColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void TicketQrCode::paint(QPainter *painter) {
    painter->setRenderHint(QPainter::Antialiasing, false);
    paintQrCode(*painter, m_text, QRectF(0, 0, width(), height()), m_color);
}
