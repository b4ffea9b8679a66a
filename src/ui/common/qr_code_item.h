#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/**
 * A QR code on screen: the code of `text` drawn crisp at the item's size, dark modules in
 * `color` on a transparent ground (place it on a white tile, with a quiet zone around it, so a
 * camera reads it). Nothing is drawn for empty text. The item is an image to screen readers:
 * give it a description with `Accessible.name`.
 */
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

  public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

  Q_SIGNALS:
    void textChanged();
    void colorChanged();

  private:
    QString m_text;
    QColor m_color = Qt::black;
};
