/*
 * Answers Qt's accessibility queries for combo boxes by reading their properties by name, without
 * needing Qt's private headers. The factory builds a node for a combo box that carries the
 * `Accessible` attached object, and the node's constructor puts a watcher on the popup that turns
 * visibility changes into state events. Actions go back into the attached object, so the QML's own
 * handler does the work. Installation has to come before a combo box's interface is first
 * requested, because Qt caches the interface it obtains.
 */
#include "ui/common/accessible_select.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QObject *attachedOf(const QObject *item) {
    for (QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

// QVariant converts a pointer to a QObject subclass into a QObject pointer, so the popup's own
// class need not be known. A missing property gives null, which listOpen() counts as closed.
QObject *popupOf(const QObject *select) { return select->property("popup").value<QObject *>(); }

bool listOpen(const QObject *select) {
    const QObject *popup = popupOf(select);
    return popup && popup->property("visible").toBool();
}

/** Tells a listening screen reader when the drop-down's list opens or closes. */
class ListWatcher : public QObject {
    Q_OBJECT
  public:
    // As a child of the select, the watcher is destroyed with it and can be found by findChild().
    // The connection is made by signal name because the popup is known only as a QObject.
    ListWatcher(QQuickItem *select, QObject *popup) : QObject(select), m_select(select) {
        connect(popup, SIGNAL(visibleChanged()), this, SLOT(listShownChanged()));
    }

  private Q_SLOTS:
    void listShownChanged() {
        if (!m_select)
            return;
        // The flags of this event say which states changed, not their new values, so both are set
        // although only one of them holds at a time. The current values come from
        // SelectInterface::state().
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(m_select, changed);
        QAccessible::updateAccessibility(&event);
    }

  private:
    QPointer<QQuickItem> m_select;
};

class SelectInterface : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    explicit SelectInterface(QQuickItem *select) : QAccessibleObject(select) {
        // The watcher belongs to the item and can outlive this interface. The search keeps a later
        // interface for the same item from adding a second watcher, which would report each change
        // twice.
        if (QObject *popup = popupOf(select); popup && !select->findChild<ListWatcher *>())
            new ListWatcher(select, popup);
    }

    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return item()->window(); }

    QAccessibleInterface *parent() const override {
        QQuickWindow *w = item()->window();
        QQuickItem *root = w ? w->contentItem() : nullptr;
        // Looks for the nearest ancestor that carries the attached object. Reaching the root item
        // ends the search, and the window's interface is returned.
        for (QQuickItem *p = item()->parentItem(); p; p = p->parentItem()) {
            if (p == root)
                break;
            if (attachedOf(p))
                return QAccessible::queryAccessibleInterface(p);
        }
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }

    // What it shows is its name; the open list lies in the window's overlay, not below it.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QRect rect() const override {
        QQuickItem *i = item();
        QQuickWindow *w = i->window();
        if (!w)
            return {};
        const QRectF scene = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        return QRect(w->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    QString text(QAccessible::Text t) const override {
        const QObject *attached = attachedOf(item());
        switch (t) {
        // A name given in QML wins; an empty one falls back to the shown text. With no name and
        // "Guest" displayed, both Name and Value read "Guest".
        case QAccessible::Name: {
            const QString name = attached ? attached->property("name").toString() : QString();
            return name.isEmpty() ? item()->property("displayText").toString() : name;
        }
        case QAccessible::Description:
            return attached ? attached->property("description").toString() : QString();
        case QAccessible::Value:
            return item()->property("displayText").toString();
        default:
            return {};
        }
    }

    QAccessible::Role role() const override { return QAccessible::ComboBox; }

    QAccessible::State state() const override {
        QAccessible::State s;
        QQuickItem *i = item();
        QQuickWindow *w = i->window();
        double opacity = 1;
        // One fully transparent ancestor is enough to hide the select: 1 * 0.5 * 0 = 0, whatever
        // isVisible() says.
        for (const QQuickItem *p = i; p; p = p->parentItem())
            opacity *= p->opacity();
        if (!w || !w->isVisible() || !i->isVisible() || qFuzzyIsNull(opacity))
            s.invisible = true;
        if (!i->isEnabled())
            s.disabled = true;
        // Being enabled suffices, so a select left out of the tab order is still reported as
        // focusable.
        s.focusable = i->activeFocusOnTab() || i->isEnabled();
        s.focused = i->hasActiveFocus();
        s.hasPopup = true;
        s.expandable = true;
        const bool open = listOpen(i);
        s.expanded = open;
        // Derived from the same reading as expanded, so exactly one of the two is set.
        s.collapsed = !open;
        s.editable = i->property("editable").toBool();
        return s;
    }

    // Qt reaches the action methods through this call; without it they would not be offered. The
    // static_cast matters because the action base lies at another address within the object than
    // the first base, and a void pointer cannot correct that later.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }

    void doAction(const QString &action) override {
        // Press and show-menu lead to the same handler; other action names are ignored.
        if (action != pressAction() && action != showMenuAction())
            return;
        // The QML's press handler opens the list, as for every other control.
        if (QObject *attached = attachedOf(item()))
            QMetaObject::invokeMethod(attached, "pressAction");
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *selectFactory(const QString &className, QObject *object) {
    // Asked once per class of the object, most derived first: answer at the first one only.
    if (!object || !object->isQuickItemType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // The inherits() test walks the base classes, so a combo box with a class name generated by
    // QML matches too. Returning null leaves the object to the other factories.
    if (!object->inherits("QQuickComboBox") || !attachedOf(object))
        return nullptr;
    return new SelectInterface(static_cast<QQuickItem *>(object));
}

} // namespace

// Repeated calls have no further effect: the static's initialiser runs only on the first one.
void installAccessibleSelect() {
    static const bool installed = [] {
        QAccessible::installFactory(selectFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

#include "accessible_select.moc"
