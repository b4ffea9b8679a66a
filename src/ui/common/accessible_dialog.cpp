/*
 * Builds the accessibility node that screen readers query for a dialog item, and raises the events
 * for its name and description. The first dialog constructed installs a factory with Qt, which
 * calls it when something asks for the item's interface. The resulting node keeps no copies: a
 * query reads the item's properties as they are at that moment. Upwards it leads to the nearest
 * reportable ancestor or the window, downwards to the content item alone.
 */
#include "ui/common/accessible_dialog.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

namespace {

/** Qt Quick marks an item as accessible when it carries the `Accessible` attached object. */
bool carriesAccessible(const QQuickItem *item) {
    // The attached type is private to Qt Quick, so it is recognised by its class name among the
    // QObject children, not among the visual child items.
    for (const QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return true;
    return false;
}

class DialogInterface : public QAccessibleObject {
  public:
    explicit DialogInterface(AccessibleDialog *dialog) : QAccessibleObject(dialog) {}

    AccessibleDialog *dialog() const { return static_cast<AccessibleDialog *>(object()); }

    // Null while no content is set, after the content item was destroyed (the dialog holds it in a
    // QPointer), or when Qt has no interface for it. The child methods below all rest on this.
    QAccessibleInterface *content() const {
        QQuickItem *c = dialog()->content();
        return c ? QAccessible::queryAccessibleInterface(c) : nullptr;
    }

    QWindow *window() const override { return dialog()->window(); }

    QAccessibleInterface *parent() const override {
        QQuickWindow *w = dialog()->window();
        QQuickItem *root = w ? w->contentItem() : nullptr;
        // Ancestors without the attached object are skipped: a dialog in a plain Item in a Pane
        // that carries it reports the Pane. The window's root item stands for the window itself.
        for (QQuickItem *p = dialog()->parentItem(); p; p = p->parentItem()) {
            if (p == root)
                return QAccessible::queryAccessibleInterface(w);
            if (carriesAccessible(p))
                return QAccessible::queryAccessibleInterface(p);
        }
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }

    // The content is the dialog's one child (Qt Quick reports only items that carry `Accessible`,
    // so the content has to carry it too); what it holds lies below it.
    int childCount() const override { return content() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? content() : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override {
        // Without the null test, a null argument would equal missing content and give index 0.
        return child && child == content() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        QAccessibleInterface *c = content();
        return c && c->rect().contains(x, y) ? c : nullptr;
    }

    QRect rect() const override {
        AccessibleDialog *d = dialog();
        QQuickWindow *w = d->window();
        if (!w)
            return {};
        // Mapping through the scene takes ancestors' transforms into account: a 400 by 300 dialog
        // under a scale of 0.5 reports 200 by 150.
        const QRectF scene = d->mapRectToScene(QRectF(0, 0, d->width(), d->height()));
        return QRect(w->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return dialog()->title();
        case QAccessible::Description:
            return dialog()->description();
        default:
            return {};
        }
    }

    QAccessible::Role role() const override { return QAccessible::Dialog; }

    QAccessible::State state() const override {
        QAccessible::State s;
        AccessibleDialog *d = dialog();
        QQuickWindow *w = d->window();
        // Opacity multiplies along the ancestors: 1.0 under a parent at 0 gives 0, so a dialog
        // faded out by its parent counts as invisible although isVisible() stays true.
        double opacity = 1;
        for (const QQuickItem *i = d; i; i = i->parentItem())
            opacity *= i->opacity();
        if (!w || !w->isVisible() || !d->isVisible() || qFuzzyIsNull(opacity) || d->width() <= 0 ||
            d->height() <= 0)
            s.invisible = true;
        s.modal = d->modal();
        return s;
    }
};

QAccessibleInterface *dialogFactory(const QString &className, QObject *object) {
    // Qt asks for each class name up the inheritance chain, so a type derived in QML is answered
    // when the walk reaches AccessibleDialog.
    if (className == QLatin1String(AccessibleDialog::staticMetaObject.className()))
        if (auto *dialog = qobject_cast<AccessibleDialog *>(object))
            return new DialogInterface(dialog);
    return nullptr;
}

} // namespace

AccessibleDialog::AccessibleDialog(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
    // The static's initialiser runs once per process, so further dialogs do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(dialogFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

void AccessibleDialog::setTitle(const QString &title) {
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AccessibleDialog::setDescription(const QString &description) {
    if (m_description == description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The item is neither owned nor reparented here; the pointer only decides which item the interface
// reports as its child.
void AccessibleDialog::setContent(QQuickItem *content) {
    if (m_content == content)
        return;
    m_content = content;
    Q_EMIT contentChanged();
}

void AccessibleDialog::setModal(bool modal) {
    if (m_modal == modal)
        return;
    m_modal = modal;
    Q_EMIT modalChanged();
}
