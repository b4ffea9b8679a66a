/*
 * Ties a context to a QML engine through a dynamic property, so that a lookup needs only the
 * engine or an object created by it. Lookups give null until install() has run, which also sets up
 * the combo box accessibility. The controller is fetched once at construction, while the other
 * services are read from the container on request.
 */
#include "ui/common/app_context.h"

#include "platform/file_export.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/reachability.h"
#include "state/service_providers.h"
#include "ui/common/accessible_select.h"

#include <QQmlEngine>

namespace {
constexpr const char *kEngineProperty = "quorvelContext";
}

AppContext::AppContext(ProviderContainer &container, QObject *parent)
    : QObject(parent), m_container(container), m_controller(container.read(appControllerProvider).get()) {}

AppContext *AppContext::of(const QObject *object) {
    QQmlEngine *engine = object ? qmlEngine(object) : nullptr;
    return engine ? of(*engine) : nullptr;
}

AppContext *AppContext::of(QQmlEngine &engine) { return engine.property(kEngineProperty).value<AppContext *>(); }

void AppContext::install(QQmlEngine &engine, AppContext *context) {
    engine.setProperty(kEngineProperty, QVariant::fromValue(context));
    installAccessibleSelect();
}

ReachabilityFamily *AppContext::reachability() const { return m_container.read(reachabilityProvider).get(); }

void AppContext::setLanguage(const QString &language) {
    // An empty language is ignored and keeps the current one.
    if (language.isEmpty() || language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
}

void AppContext::followLanguage(QObject *receiver, std::function<void(const QString &)> apply) {
    apply(m_language);
    // With the receiver as context, the connection ends when it is destroyed.
    QObject::connect(this, &AppContext::languageChanged, receiver, [this, apply] { apply(m_language); });
}

DesktopShareSheet *AppContext::shareSheet() const {
    if (m_shareSheet)
        return m_shareSheet;
    // Null when the provided sheet is of another kind; a sheet set explicitly takes precedence.
    return dynamic_cast<DesktopShareSheet *>(m_container.read(shareSheetProvider).get());
}

void AppContext::setShareSheet(DesktopShareSheet *sheet) { m_shareSheet = sheet; }
