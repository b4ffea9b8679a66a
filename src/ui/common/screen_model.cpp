#include "ui/common/screen_model.h"

#include "state/app_controller.h"
#include "ui/shell/app_bridge.h"

ScreenModel::ScreenModel(QObject *parent) : QObject(parent) {}

void ScreenModel::attach(AppController *controller, AppBridge *bridge) {
    if (m_attached || !controller)
        return;
    m_controller = controller;
    m_bridge = bridge;
    m_attached = true;
    attached();
}

AppController *ScreenModel::controller() const { return m_controller.data(); }

AppBridge *ScreenModel::bridge() const { return m_bridge.data(); }

void ScreenModel::componentComplete() {
    if (AppBridge *bridge = AppBridge::of(this))
        attach(&bridge->controller(), bridge);
}
