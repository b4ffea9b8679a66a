#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

/**
 * Holds a control's role and its checked or selected state on what screen readers read.
 *
 * Qt 6.4's controls set their accessible role, name and checked state themselves when a screen
 * reader connects (a button becomes a push button, unchecked), over what the QML's `Accessible`
 * properties said: a chip that is one of a choice, or a tab, then reads as a plain button. This
 * element writes them (and a name, where the control would put its value alone) again whenever anything else changed them, after the screen reader
 * connected and as the bound values change:
 *
 *     AccessibleState { target: chip; role: Accessible.RadioButton; checked: chip.selected }
 */
class AccessibleState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY changed)
    /** A QAccessible::Role; -1 leaves the role alone. */
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY changed)
    /** Written, the accessible name (a drop-down's label with its value). */
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    /** Written, this makes the target checkable with this checked state. */
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY changed)
    /** Written, this makes the target selectable with this selected state. */
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY changed)

  public:
    explicit AccessibleState(QObject *parent = nullptr);
    ~AccessibleState() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    int role() const { return m_role; }
    void setRole(int role);
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    void classBegin() override {}
    void componentComplete() override;

  Q_SIGNALS:
    void changed();

  public Q_SLOTS:
    /** Writes role and states onto the target's accessible properties where they differ. */
    void apply();

  private:
    class Activation;
    QObject *attached() const;
    void watch();

    QPointer<QQuickItem> m_target;
    QPointer<QObject> m_watched;
    int m_role = -1;
    QString m_name;
    bool m_hasName = false;
    bool m_checked = false;
    bool m_hasChecked = false;
    bool m_selected = false;
    bool m_hasSelected = false;
    bool m_complete = false;
    std::unique_ptr<Activation> m_activation;
};
