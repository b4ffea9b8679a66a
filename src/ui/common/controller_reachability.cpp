/*
 * Turns a controller id into the target that the base class watches, and resolves it again when
 * the id or the profiles change. An id set before completion is only stored; componentComplete()
 * resolves it once the context is found.
 */
#include "ui/common/controller_reachability.h"

#include "ui/common/app_context.h"
#include "state/app_controller.h"

#include <QQmlEngine>

ControllerReachability::ControllerReachability(QObject *parent) : ReachabilityWatch(nullptr, parent) {}

void ControllerReachability::setControllerId(const QString &id) {
    if (m_controllerId == id)
        return;
    m_controllerId = id;
    Q_EMIT controllerIdChanged();
    _follow();
}

QString ControllerReachability::statusName() const {
    switch (status()) {
    case ReachabilityStatus::reachable:
        return QStringLiteral("reachable");
    case ReachabilityStatus::unreachable:
        return QStringLiteral("unreachable");
    case ReachabilityStatus::checking:
        break;
    }
    // Placed after the switch so that every path returns a name.
    return QStringLiteral("checking");
}

void ControllerReachability::componentComplete() {
    m_complete = true;
    auto *app = AppContext::of(this);
    if (!app)
        return;
    m_controller = &app->controller();
    setFamily(app->reachability());
    QObject::connect(m_controller, &AppController::profilesChanged, this, &ControllerReachability::_follow);
    _follow();
}

// The first controller with the id wins, in profile order. An id that matches none, such as that
// of a removed controller, sets an empty target in place of the previous one.
void ControllerReachability::_follow() {
    if (!m_complete || !m_controller)
        return;
    for (const Profile &profile : m_controller->state().profiles)
        for (const SavedController &controller : profile.controllers)
            if (controller.id == m_controllerId) {
                setTarget(ReachabilityTarget::of(controller));
                return;
            }
    setTarget(ReachabilityTarget{});
}
