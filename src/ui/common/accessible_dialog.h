#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/**
 * A page that screen readers know as a dialog: the role "dialog", its title as name, its
 * description, and the modal state while it is shown (what lies under it cannot be reached).
 * Qt Quick's own items cannot report "modal", so the item brings its own accessible interface;
 * its one accessible child is `content`. A focus scope, like FocusScope.
 *
 * The item and its `content` need an `Accessible` attached property in QML (for example
 * `Accessible.role: Accessible.Dialog` and `Accessible.Pane`): Qt Quick reports only items that
 * carry one, and the items inside then report the content, and it the dialog, as their parent.
 */
class AccessibleDialog : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    /** The item holding what the dialog shows: the dialog's accessible child. */
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)

  public:
    explicit AccessibleDialog(QQuickItem *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    QQuickItem *content() const { return m_content; }
    void setContent(QQuickItem *content);
    bool modal() const { return m_modal; }
    void setModal(bool modal);

  Q_SIGNALS:
    void titleChanged();
    void descriptionChanged();
    void contentChanged();
    void modalChanged();

  private:
    QString m_title;
    QString m_description;
    QPointer<QQuickItem> m_content;
    bool m_modal = true;
};
