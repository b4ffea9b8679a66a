/*
 * Passes what a profile or controller tile asks for on to the application controller, and keeps a
 * copy of each removed record so that it can be put back. A removal stores the record under a
 * fresh token, deletes it and emits undoOffered with that token; undo() later trades the token for
 * the record. The controller is looked up lazily by _controller(), so an action calls that and
 * checks the result before it touches m_controller.
 */
#include "ui/controllers/profile_actions.h"

#include "l10n/app_localizations.h"
#include "models/profile_share.h"
#include "state/app_controller.h"
#include "state/profile_import.h"
#include "ui/common/app_context.h"

#include <QQmlEngine>
#include <QTimer>

ProfileActions::ProfileActions(QObject *parent) : QObject(parent) {}

ProfileActions *ProfileActions::create(QQmlEngine *engine, QJSEngine *) {
    auto *actions = new ProfileActions;
    // Without an engine or a context the object is still returned, unattached; _controller() then
    // looks again on each call until it finds one.
    if (AppContext *app = engine ? AppContext::of(*engine) : nullptr)
        actions->attach(&app->controller());
    return actions;
}

void ProfileActions::attach(AppController *controller) {
    // The first controller stays for as long as it lives. The QPointer turns null when it is
    // destroyed, and only then is another one accepted.
    if (!m_controller)
        m_controller = controller;
}

AppController *ProfileActions::_controller() {
    // Made by the engine, the singleton finds the application through it on first use.
    if (!m_controller)
        if (AppContext *app = AppContext::of(this))
            m_controller = &app->controller();
    return m_controller.data();
}

bool ProfileActions::rename(const QString &profileId, const QString &name) {
    const QString trimmed = name.trimmed();
    if (!_controller() || trimmed.isEmpty())
        return false;
    m_controller->renameProfile(profileId, trimmed);
    return true;
}

int ProfileActions::_remember(Removed removed) {
    // Counting starts at 1, which leaves 0 free to mean that nothing was removed.
    const int token = m_nextToken++;
    m_removed.insert(token, std::move(removed));
    // Kept well past the toast's own time: the toast stays while the pointer rests on it or its
    // button has the focus, and an undo pressed in its last moment must still work.
    constexpr int keep = 10 * 60 * 1000;
    static_assert(keep > kUndoDuration);
    // With `this` as context the timer's call is dropped if the object is destroyed first. For a
    // token already used by undo() the remove finds nothing and does no harm.
    QTimer::singleShot(keep, this, [this, token] { m_removed.remove(token); });
    return token;
}

int ProfileActions::removeProfile(const QString &profileId) {
    if (!_controller())
        return 0;
    const AppState &state = m_controller->state();
    for (qsizetype i = 0; i < state.profiles.size(); ++i) {
        const Profile &p = state.profiles[i];
        if (p.id != profileId)
            continue;
        const bool selected = state.selectedProfileId == p.id;
        // The record, its position and the selection are copied before anything changes: p only
        // refers into the state, so it must not be read after the calls below.
        const int token = _remember({p, i, selected, {}});
        const QString name = p.name;
        // The connected profile goes only after its connection.
        if (selected && (state.screen == AppScreen::home || state.connecting))
            m_controller->disconnect();
        m_controller->deleteProfile(profileId);
        Q_EMIT undoOffered(token, QStringLiteral("profile"), name);
        return token;
    }
    return 0;
}

int ProfileActions::removeController(const QString &profileId, const QString &controllerId) {
    if (!_controller())
        return 0;
    for (const Profile &p : m_controller->state().profiles) {
        if (p.id != profileId)
            continue;
        for (qsizetype i = 0; i < p.controllers.size(); ++i) {
            if (p.controllers[i].id != controllerId)
                continue;
            // Here the index is the controller's place within its profile, and the whole profile
            // is kept because undo() takes the controller and the active id from it.
            const int token = _remember({p, i, false, controllerId});
            const QString name = p.controllers[i].name;
            m_controller->deleteController(profileId, controllerId);
            Q_EMIT undoOffered(token, QStringLiteral("controller"), name);
            return token;
        }
    }
    return 0;
}

bool ProfileActions::undo(int token) {
    const auto it = m_removed.constFind(token);
    // A missing controller leaves the entry in place, so the same token can be tried again until
    // it expires.
    if (it == m_removed.cend() || !_controller())
        return false;
    // Copied out first, because erasing ends the iterator. With the entry gone, a second undo of
    // the same token gives false.
    const Removed removed = *it;
    m_removed.erase(it);
    if (removed.controllerId.isEmpty()) {
        m_controller->restoreProfile(removed.profile, removed.index, removed.wasSelected);
    } else {
        // The index fits the stored copy, not the live list: with A, B, C and B removed it is 1,
        // and at(1) is still B here.
        const SavedController &controller = removed.profile.controllers.at(removed.index);
        m_controller->restoreController(removed.profile.id, controller, removed.index,
                                        removed.profile.activeControllerId == controller.id);
    }
    return true;
}

// The name hides QObject::disconnect inside this class, so ending a signal connection here needs
// the qualified name.
void ProfileActions::disconnect() {
    if (_controller())
        m_controller->disconnect();
}

void ProfileActions::load() {
    if (_controller())
        m_controller->loadProfiles();
}

void ProfileActions::connectProfile(const QString &profileId) {
    if (!_controller())
        return;
    for (const Profile &p : m_controller->state().profiles)
        if (p.id == profileId) {
            m_controller->connectProfile(p);
            return;
        }
}

void ProfileActions::connectController(const QString &controllerId) {
    if (!_controller())
        return;
    const AppState &s = m_controller->state();
    const auto profile = s.selectedProfile();
    if (!profile)
        return;
    for (const SavedController &c : profile->controllers)
        if (c.id == controllerId) {
            m_controller->connectController(c, s.selectedProfileId);
            return;
        }
}

QString ProfileActions::importShareCode(const QString &text, const QString &language) {
    try {
        // Parsed before the controller is looked up, so a bad code gets its message even when
        // there is none.
        ProfileShare share = ProfileShare::parse(text);
        if (!_controller())
            return {};
        // A profile that is saved already is opened, not copied.
        if (const std::optional<Profile> saved = savedProfileFor(m_controller->state().profiles, share)) {
            const AppState &state = m_controller->state();
            // A profile that is already open is not connected again, and a connection attempt
            // under way is left alone; alreadySaved is emitted in both cases.
            const bool open = state.selectedProfileId == saved->id && state.screen == AppScreen::home;
            if (!open && !state.connecting)
                m_controller->connectProfile(*saved);
            Q_EMIT alreadySaved(saved->name);
            return {};
        }
        m_controller->importSharedProfile(std::move(share));
        return {};
    } catch (const ProfileShareException &e) {
        return e.message(AppLocalizations(language));
    }
}
