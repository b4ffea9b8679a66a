/*
 * Turns the controller's site list and selected site into rows for QML, and a picked row back into
 * a selection. No copy is kept: each getter reads the controller's current state, and three
 * controller signals lead to the one changed(), after which QML reads the properties again. Before
 * a controller is there, the getters answer with empty values, -1 or false.
 */
#include "ui/shell/site_switcher_model.h"

#include "models/site_choice.h"
#include "state/app_controller.h"

SiteSwitcherModel::SiteSwitcherModel(QObject *parent) : ScreenModel(parent) {}

void SiteSwitcherModel::attached() {
    AppController *c = controller();
    QObject::connect(c, &AppController::sitesChanged, this, &SiteSwitcherModel::changed);
    QObject::connect(c, &AppController::selectedSiteChanged, this, &SiteSwitcherModel::changed);
    QObject::connect(c, &AppController::screenChanged, this, &SiteSwitcherModel::changed);
    // Bindings evaluated before attaching got the empty answers; this makes them read again.
    Q_EMIT changed();
}

QStringList SiteSwitcherModel::siteNames() const {
    QStringList names;
    if (controller())
        for (const Site &site : controller()->state().sites)
            names << site.name;
    return names;
}

QVariantList SiteSwitcherModel::options() const {
    QVariantList list;
    const QStringList names = siteNames();
    // The index is the row in the controller's list, the same number select() expects back.
    for (qsizetype i = 0; i < names.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("index"), int(i)}, {QStringLiteral("name"), names[i]}});
    return list;
}

int SiteSwitcherModel::selectedIndex() const {
    if (!controller())
        return -1;
    const AppState &s = controller()->state();
    if (!s.selectedSite)
        return -1;
    for (qsizetype i = 0; i < s.sites.size(); ++i)
        if (s.sites[i].id == s.selectedSite->id)
            return int(i);
    return -1;
}

QString SiteSwitcherModel::selectedName() const {
    if (!controller() || !controller()->state().selectedSite)
        return {};
    return controller()->state().selectedSite->name;
}

bool SiteSwitcherModel::available() const { return controller() && controller()->state().sites.size() > 1; }

bool SiteSwitcherModel::needsChoice() const {
    if (!controller())
        return false;
    const AppState &s = controller()->state();
    return s.screen == AppScreen::home && !s.sites.isEmpty() && !s.selectedSite;
}

void SiteSwitcherModel::select(int index) {
    AppController *c = controller();
    if (!c)
        return;
    const QList<Site> &sites = c->state().sites;
    // While no site is selected selectedIndex() is -1, which no valid row equals, so a first
    // choice always gets past the last test.
    if (index < 0 || index >= sites.size() || index == selectedIndex())
        return;
    c->selectSite(sites.at(index));
}

QString SiteSwitcherModel::suggestedName() const {
    // A suggestion exists only while a choice is needed; selectSuggested() applies the same test,
    // so it cannot replace a site already selected.
    if (!needsChoice())
        return {};
    const std::optional<Site> site = suggestedSite(controller()->state().sites);
    return site ? site->name : QString();
}

void SiteSwitcherModel::selectSuggested() {
    if (!needsChoice())
        return;
    // Worked out again from the current list, not from the name shown; without a suggestion
    // nothing is selected.
    if (const std::optional<Site> site = suggestedSite(controller()->state().sites))
        controller()->selectSite(*site);
}
