/*
 * Holds chosen values on the target's `Accessible` attached object against other writers. Setters,
 * completion, screen reader activation and the attached object's change signals all lead to
 * apply(), which does nothing until the component is complete. It then lets watch() connect to the
 * current attached object and writes only what differs. That comparison ends the cycle: a write's
 * signal queues another apply(), which finds nothing left to change.
 */
#include "ui/common/accessible_state.h"

#include <QMetaMethod>
#include <QTimer>

/** Applies again once a screen reader connects (the controls reset their roles then). */
class AccessibleState::Activation : public QAccessible::ActivationObserver {
  public:
    // Qt keeps the bare pointer, so the destructor has to take the observer out again.
    explicit Activation(AccessibleState *owner) : m_owner(owner) { QAccessible::installActivationObserver(this); }
    ~Activation() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override {
        // Waits for the next pass of the event loop, so that the controls' own reaction to the
        // activation comes first. With the owner as context, the call is dropped if the owner is
        // destroyed meanwhile.
        if (active)
            QTimer::singleShot(0, m_owner, &AccessibleState::apply);
    }

  private:
    AccessibleState *m_owner;
};

AccessibleState::AccessibleState(QObject *parent)
    : QObject(parent), m_activation(std::make_unique<Activation>(this)) {}

// Defined here because unique_ptr needs the complete Activation type to delete it.
AccessibleState::~AccessibleState() = default;

void AccessibleState::setTarget(QQuickItem *target) {
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT changed();
    apply();
}

void AccessibleState::setRole(int role) {
    if (m_role == role)
        return;
    m_role = role;
    Q_EMIT changed();
    apply();
}

void AccessibleState::setName(const QString &name) {
    // The flag tells an assigned empty name from none at all; without it a first setName("") would
    // look unchanged and never be written.
    if (m_hasName && m_name == name)
        return;
    m_name = name;
    m_hasName = true;
    Q_EMIT changed();
    apply();
}

void AccessibleState::setChecked(bool checked) {
    // A first assignment of false gets through for the same reason, and so still makes the target
    // checkable.
    if (m_hasChecked && m_checked == checked)
        return;
    m_checked = checked;
    m_hasChecked = true;
    Q_EMIT changed();
    apply();
}

void AccessibleState::setSelected(bool selected) {
    if (m_hasSelected && m_selected == selected)
        return;
    m_selected = selected;
    m_hasSelected = true;
    Q_EMIT changed();
    apply();
}

void AccessibleState::componentComplete() {
    m_complete = true;
    apply();
    // The control sets its own role when it completes: ours goes on after it.
    QTimer::singleShot(0, this, &AccessibleState::apply);
}

QObject *AccessibleState::attached() const {
    if (!m_target)
        return nullptr;
    // The `Accessible` attached object of an item is its child.
    for (QObject *child : m_target->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

void AccessibleState::watch() {
    QObject *a = attached();
    if (a == m_watched)
        return;
    // After a change of target, the former attached object must no longer trigger apply().
    if (m_watched)
        m_watched->disconnect(this);
    m_watched = a;
    if (!a)
        return;
    // Whatever else writes these (the control itself), ours are written back.
    static const QByteArrayList watched{"roleChanged", "nameChanged", "checkedChanged", "checkableChanged",
                                        "selectedChanged", "selectableChanged"};
    // The signals are picked by name at run time, so the slot is needed as a meta-method too. This
    // lookup requires apply() to stay a declared slot.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("apply()"));
    const QMetaObject *mo = a->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Queued, so the values are written back after the other writer has finished, not in the
        // middle of its signal.
        if (m.methodType() == QMetaMethod::Signal && watched.contains(m.name()))
            QObject::connect(a, m, this, slot, Qt::QueuedConnection);
    }
}

void AccessibleState::apply() {
    if (!m_complete)
        return;
    watch();
    QObject *a = m_watched;
    if (!a)
        return;
    auto write = [a](const char *name, const QVariant &value) {
        if (a->property(name) != value)
            a->setProperty(name, value);
    };
    // Compared as a number, but written as the enum type.
    if (m_role >= 0 && a->property("role").toInt() != m_role)
        a->setProperty("role", QVariant::fromValue(QAccessible::Role(m_role)));
    if (m_hasName)
        write("name", m_name);
    if (m_hasChecked) {
        write("checkable", true);
        write("checked", m_checked);
    }
    if (m_hasSelected) {
        write("selectable", true);
        write("selected", m_selected);
    }
}
