/*
 * Gives a screen's model its controller and context, either from the QML engine or from a direct
 * attach(). A call without a controller changes nothing, so a later one can still succeed.
 */
#include "ui/common/screen_model.h"

#include "state/app_controller.h"
#include "ui/common/app_context.h"

ScreenModel::ScreenModel(QObject *parent) : QObject(parent) {}

void ScreenModel::attach(AppController *controller, AppContext *context) {
    if (m_attached || !controller)
        return;
    m_controller = controller;
    m_context = context;
    m_attached = true;
    if (context)
        context->followLanguage(this, [this](const QString &language) { languageFromApp(language); });
    attached();
}

// Null before attach() and again once the controller is destroyed, so callers test it on each use.
AppController *ScreenModel::controller() const { return m_controller.data(); }

AppContext *ScreenModel::context() const { return m_context.data(); }

void ScreenModel::componentComplete() {
    if (AppContext *app = AppContext::of(this))
        attach(&app->controller(), app);
}
