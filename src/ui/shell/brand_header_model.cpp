/*
 * Works out the header's title from the controller's state on each read and stores only the demo
 * flag. Once attached, the controller's settings and profile signals are passed on as changed(),
 * which makes QML read the properties again.
 */
#include "ui/shell/brand_header_model.h"

#include "state/app_controller.h"
#include "ui/common/app_context.h"

BrandHeaderModel::BrandHeaderModel(QObject *parent) : ScreenModel(parent) {}

void BrandHeaderModel::attached() {
    if (AppContext *b = context())
        m_demo = b->demo();
    AppController *c = controller();
    QObject::connect(c, &AppController::settingsOpenChanged, this, &BrandHeaderModel::changed);
    QObject::connect(c, &AppController::profilesChanged, this, &BrandHeaderModel::changed);
    QObject::connect(c, &AppController::selectedProfileIdChanged, this, &BrandHeaderModel::changed);
    Q_EMIT changed();
}

void BrandHeaderModel::setDemo(bool demo) {
    if (m_demo == demo)
        return;
    m_demo = demo;
    Q_EMIT changed();
}

bool BrandHeaderModel::showsProfile() const {
    AppController *c = controller();
    if (!c || c->state().settingsOpen)
        return false;
    const auto profile = c->state().selectedProfile();
    return profile && !profile->name.trimmed().isEmpty();
}

QString BrandHeaderModel::title() const {
    AppController *c = controller();
    if (c && c->state().settingsOpen)
        return tr("Settings");
    // showsProfile() has already checked the controller and the selected profile, so both can be
    // dereferenced here; a name of only spaces falls through to the product's name.
    if (showsProfile())
        return c->state().selectedProfile()->name.trimmed();
    return QStringLiteral("Quorvel");
}
