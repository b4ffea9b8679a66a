/*
 * Announces a message item to screen readers, counting each announcement. A new target, a new text
 * and the target becoming visible all lead to announce(), which decides by itself whether there is
 * anything to say. The callers therefore need no checks of their own, and target and text may be
 * set in either order.
 */
#include "live_region.h"

#include <QAccessible>

LiveRegion::LiveRegion(QObject *parent) : QObject(parent) {}

void LiveRegion::setTarget(QQuickItem *target) {
    if (m_target == target)
        return;
    // Dropping the old item's connections first keeps its later visibility changes from announcing
    // the new target.
    if (m_target)
        m_target->disconnect(this);
    m_target = target;
    if (m_target)
        QObject::connect(m_target, &QQuickItem::visibleChanged, this, [this] {
            if (m_target && m_target->isVisible())
                announce();
        });
    Q_EMIT targetChanged();
    announce();
}

void LiveRegion::setText(const QString &text) {
    // The same text set twice is announced once: "Saved" takes the count from 0 to 1, and a second
    // "Saved" stops here.
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    announce();
}

void LiveRegion::announce() {
    if (!m_target || !m_target->isVisible() || m_text.trimmed().isEmpty())
        return;
    // Counted before the accessibility check, so the number also grows where no screen reader
    // runs.
    ++m_announcements;
    Q_EMIT announced();
    if (!QAccessible::isActive())
        return;
    // The bridges turn these into "showing" and "name changed" of an alert; screen readers speak
    // alerts that appear or change.
    QAccessibleEvent shown(m_target.data(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent name(m_target.data(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent alert(m_target.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
