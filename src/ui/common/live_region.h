#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/**
 * Makes a changing message (a toast, an error box, a notice, "Connecting…") a live region: each
 * time its text changes while shown, or it appears with a text, screen readers are told about it
 * as an alert, without moving the keyboard focus. The target item carries the role and name:
 *
 *     Rectangle { id: box; Accessible.role: Accessible.AlertMessage; Accessible.name: message
 *                 LiveRegion { target: box; text: message } }
 */
class LiveRegion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /** How often the region was announced, for tests. */
    Q_PROPERTY(int announcements READ announcements NOTIFY announced)

  public:
    explicit LiveRegion(QObject *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    QString text() const { return m_text; }
    void setText(const QString &text);
    int announcements() const { return m_announcements; }

    /** Tells screen readers about the target now, if it is shown and has a text. */
    Q_INVOKABLE void announce();

  Q_SIGNALS:
    void targetChanged();
    void textChanged();
    void announced();

  private:
    QPointer<QQuickItem> m_target;
    QString m_text;
    int m_announcements = 0;
};
