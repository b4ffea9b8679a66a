/*
 * Ties a list model to the application's controller and context exactly once. Both the QML route,
 * componentComplete(), and a direct call end in attach(), where the first call with a controller
 * wins.
 */
#include "ui/common/screen_list_model.h"

#include "state/app_controller.h"
#include "ui/common/app_context.h"

void ScreenListModel::attach(AppController *controller, AppContext *context) {
    if (m_attached || !controller)
        return;
    m_controller = controller;
    m_context = context;
    // Set before the hooks below run, so an attach() made from inside one of them returns at once.
    m_attached = true;
    if (context)
        context->followLanguage(this, [this](const QString &language) { languageFromApp(language); });
    attached();
}

AppController *ScreenListModel::controller() const { return m_controller.data(); }

AppContext *ScreenListModel::context() const { return m_context.data(); }

void ScreenListModel::componentComplete() {
    if (AppContext *app = AppContext::of(this))
        attach(&app->controller(), app);
}
