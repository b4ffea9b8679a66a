#include "ui/common/controller_reachability.h"

#include "ui/shell/app_bridge.h"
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
    return QStringLiteral("checking");
}

void ControllerReachability::componentComplete() {
    m_complete = true;
    QQmlEngine *engine = qmlEngine(this);
    auto *bridge = engine ? engine->property("quorvelBridge").value<AppBridge *>() : nullptr;
    if (!bridge)
        return;
    m_controller = &bridge->controller();
    setFamily(bridge->reachability());
    QObject::connect(m_controller, &AppController::profilesChanged, this, &ControllerReachability::_follow);
    _follow();
}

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
