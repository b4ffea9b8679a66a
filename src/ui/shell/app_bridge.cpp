/*
 * Presents the application's state to QML and passes the user's actions on. Getters read the
 * controller's state on each call and convert it into strings, maps and lists; actions call the
 * controller, and their results come back through its change signals, which the constructor
 * relays. Only a few things are held here: a waiting share link, the motion setting and the share
 * sheet. Work that has to be awaited runs in coroutines that catch their own exceptions, so a
 * failure reaches the screens as state, a signal or a default value.
 */
#include "ui/shell/app_bridge.h"

#include "ui/common/app_context.h"
#include "ui/shell/reverer_odi.h"
#include "ui/shell/biometric_gate_model.h"
#include "ui/controllers/profiles_model.h"
#include "platform/file_export.h"
#include "platform/motion_preference.h"
#include "platform/product.h"
#include "state/app_controller.h"
#include "state/device_providers.h"
#include "state/language.h"
#include "state/providers.h"
#include "state/reachability.h"
#include "state/service_providers.h"
#include "state/settings_store.h"

#include <QCoroTask>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

Q_LOGGING_CATEGORY(lcBridge, "quorvel.ui")

namespace {

// The fields shared by controllers() and activeController(); only the list adds an "active" flag.
QVariantMap controllerMap(const SavedController &c) {
    return {{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}, {QStringLiteral("host"), c.host},
            {QStringLiteral("viaProxy"), c.viaProxy}};
}

} // namespace

// The member initialisers read the controller and language from the container first, because the
// body connects to both. Most relays are one to one; where a property depends on several parts of
// the state, several signals lead to the same one.
AppBridge::AppBridge(ProviderContainer &container, RevererOdi &root, QObject *parent)
    : QObject(parent), m_container(container), m_root(root), m_controller(container.read(appControllerProvider)),
      m_language(container.read(languageProvider)), m_gate(new BiometricGateModel(container, this)) {
    // The desktop setting may change while the application runs; once the screens have read it, it
    // is read again whenever the application comes to the front, unless the start-up options chose it.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // An unread setting is skipped: reducedMotion() reads it when first asked, so there is no
        // earlier value to correct.
        if (state == Qt::ApplicationActive && !m_motionChosen && m_reducedMotion)
            _applyReducedMotion(MotionPreference::reducedMotion());
    });
    AppController *c = m_controller.get();
    QObject::connect(c, &AppController::screenChanged, this, &AppBridge::screenChanged);
    // The screen change is relayed a second time because the tab properties are to be read again
    // then, too.
    QObject::connect(c, &AppController::screenChanged, this, &AppBridge::tabsChanged);
    QObject::connect(c, &AppController::tabChanged, this, &AppBridge::tabChanged);
    QObject::connect(c, &AppController::settingsOpenChanged, this, &AppBridge::settingsOpenChanged);
    QObject::connect(c, &AppController::connectingChanged, this, &AppBridge::connectingChanged);
    QObject::connect(c, &AppController::setupChanged, this, &AppBridge::setupChanged);
    QObject::connect(c, &AppController::errorChanged, this, &AppBridge::errorChanged);
    QObject::connect(c, &AppController::scanningChanged, this, &AppBridge::scanningChanged);
    QObject::connect(c, &AppController::discoveredChanged, this, &AppBridge::discoveredChanged);
    QObject::connect(c, &AppController::scanFoundNothingChanged, this, &AppBridge::scanFoundNothingChanged);
    QObject::connect(c, &AppController::saveFailedChanged, this, &AppBridge::saveFailedChanged);
    QObject::connect(c, &AppController::certificateWarningChanged, this, &AppBridge::certificateWarningChanged);
    QObject::connect(c, &AppController::profilesChanged, this, &AppBridge::profilesChanged);
    // Each profile map carries whether it is the selected one, so a new selection changes the list
    // even when the profiles are the same.
    QObject::connect(c, &AppController::selectedProfileIdChanged, this, &AppBridge::profilesChanged);
    QObject::connect(c, &AppController::proxyInfoChanged, this, &AppBridge::tabsChanged);
    QObject::connect(c, &AppController::wifiVisibleChanged, this, &AppBridge::tabsChanged);
    // errorText() is translated when read, so a change of language must make bindings fetch it
    // again.
    QObject::connect(&m_root, &RevererOdi::languageChanged, this, &AppBridge::errorChanged);
    // The root follows the language choice as soon as it is known and on every change.
    QObject::connect(m_language.get(), &LanguageController::changed, &m_root,
                     [this] { m_root.setChosenLanguage(m_language->state()); });
    // A language loaded before the connection was made has already sent its signal, so it is
    // applied by hand.
    if (m_language->isLoaded())
        m_root.setChosenLanguage(m_language->state());
}

AppBridge::~AppBridge() = default;

// The link waits here until takeShareLink() is called, so one that arrives before a screen is
// listening is not lost. A second link replaces one not yet taken.
void AppBridge::receiveShareLink(const QString &link) {
    m_pendingShareLink = link;
    Q_EMIT shareLinkReceived();
}

// Returns the link and clears it in one step, so it is handled once; a further call gives an empty
// string.
QString AppBridge::takeShareLink() { return std::exchange(m_pendingShareLink, QString()); }

// Runs the callback once, after the next frame the window swaps. A null window or something that
// is not a function is ignored.
void AppBridge::afterFirstFrame(QQuickWindow *window, const QJSValue &callback) {
    if (!window || !callback.isCallable())
        return;
    // frameSwapped comes from the render thread; the callback runs here.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, this, [callback]() mutable { callback.call(); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}


QString AppBridge::screen() const { return nameOf(m_controller->state().screen); }
QString AppBridge::tab() const { return nameOf(m_controller->state().tab); }
bool AppBridge::settingsOpen() const { return m_controller->state().settingsOpen; }
bool AppBridge::connecting() const { return m_controller->state().connecting; }
bool AppBridge::setupActive() const { return m_controller->state().setup.has_value(); }
bool AppBridge::hasError() const { return m_controller->state().error.has_value(); }

// Empty without an error. The text is made for the root's current language, not for the one in use
// when the error arose.
QString AppBridge::errorText() const {
    const auto &error = m_controller->state().error;
    return error ? error->localized(AppLocalizations(m_root.language())) : QString();
}

bool AppBridge::saveFailed() const { return m_controller->state().saveFailed; }

// An empty map means there is no warning; otherwise both fingerprints are given so the user can
// compare them.
QVariantMap AppBridge::certificateWarning() const {
    const auto &w = m_controller->state().certificateWarning;
    if (!w)
        return {};
    return {{QStringLiteral("host"), w->host},
            {QStringLiteral("expected"), w->expectedFingerprint},
            {QStringLiteral("presented"), w->presentedFingerprint}};
}

QVariantList AppBridge::profiles() const {
    QVariantList list;
    const AppState &s = m_controller->state();
    for (const Profile &p : s.profiles)
        list.append(ProfilesModel::profileMap(p, s.selectedProfileId == p.id));
    return list;
}

QString AppBridge::selectedProfileId() const { return m_controller->state().selectedProfileId.value_or(QString()); }

QString AppBridge::selectedProfileName() const {
    const auto p = m_controller->state().selectedProfile();
    return p ? p->name : QString();
}

bool AppBridge::hasSelectedProfile() const { return m_controller->state().selectedProfile().has_value(); }

// Empty when no profile is selected. The active entry is found by comparing ids, and without an
// active controller each entry has the flag set to false.
QVariantList AppBridge::controllers() const {
    QVariantList list;
    const auto p = m_controller->state().selectedProfile();
    if (!p)
        return list;
    const std::optional<SavedController> active = p->activeController();
    for (const SavedController &c : p->controllers) {
        QVariantMap m = controllerMap(c);
        m.insert(QStringLiteral("active"), active && active->id == c.id);
        list.append(m);
    }
    return list;
}

QVariantMap AppBridge::activeController() const {
    const auto c = m_controller->state().activeController();
    return c ? controllerMap(*c) : QVariantMap();
}

// True without a running setup as well, so it should be read together with setupActive().
bool AppBridge::setupIsNewProfile() const {
    const auto &setup = m_controller->state().setup;
    return !setup || setup->isNewProfile;
}

QString AppBridge::setupProfileName() const {
    const auto &setup = m_controller->state().setup;
    return setup ? setup->profile.name : QString();
}

bool AppBridge::scanning() const { return m_controller->state().scanning; }

// Name and model may be unknown and are then empty strings, which spares QML from handling
// undefined values.
QVariantList AppBridge::discovered() const {
    QVariantList list;
    for (const Discovered &d : m_controller->state().discovered)
        list.append(QVariantMap{{QStringLiteral("address"), d.address},
                                {QStringLiteral("name"), d.name.value_or(QString())},
                                {QStringLiteral("model"), d.model.value_or(QString())},
                                {QStringLiteral("label"), d.label()}});
    return list;
}

bool AppBridge::scanFoundNothing() const { return m_controller->state().scanFoundNothing; }

bool AppBridge::proxyActive() const { return m_controller->state().proxyInfo.has_value(); }
bool AppBridge::wifiAvailable() const { return m_controller->state().wifiAvailable(); }

// The order is also the numbering used by selectTabAt(), so moving a tab here changes which
// position opens it.
QStringList AppBridge::visibleTabs() const {
    QStringList tabs{QStringLiteral("create"), QStringLiteral("vouchers")};
    if (wifiAvailable())
        tabs << QStringLiteral("wifi");
    tabs << QStringLiteral("controllers");
    return tabs;
}

// From here on the desktop setting is no longer followed: the flag stops the constructor's handler
// from reading it again.
void AppBridge::setReducedMotion(bool on) {
    m_motionChosen = true;
    _applyReducedMotion(on);
}

// The first read fetches the desktop setting and keeps it, without emitting a signal, since no
// earlier value was handed out. A value set before that is returned as it is.
bool AppBridge::reducedMotion() const {
    if (!m_reducedMotion)
        m_reducedMotion = MotionPreference::reducedMotion();
    return *m_reducedMotion;
}

void AppBridge::_applyReducedMotion(bool on) {
    // An optional without a value equals neither true nor false, so the first value set is always
    // stored and announced.
    if (m_reducedMotion == on)
        return;
    m_reducedMotion = on;
    Q_EMIT reducedMotionChanged();
}

QString AppBridge::makerName() const { return product::makerName(); }

QString AppBridge::howItWorksUrl() const { return product::howItWorksUrl(); }

void AppBridge::loadSettings() { m_controller->loadSettings(); }
void AppBridge::loadProfiles() { m_controller->loadProfiles(); }
void AppBridge::clearError() { m_controller->clearError(); }
void AppBridge::clearSaveNotice() { m_controller->clearSaveNotice(); }
void AppBridge::openSettings() { m_controller->openSettings(); }
void AppBridge::closeSettings() { m_controller->closeSettings(); }
void AppBridge::selectTab(const QString &name) { m_controller->selectTabByName(name); }

// Positions count from 1. With the WiFi tab shown, 3 opens "wifi" and 4 "controllers"; without it,
// 3 opens "controllers" and 4 is ignored.
void AppBridge::selectTabAt(int position) {
    // The tabs belong to the home screen, so elsewhere, such as during setup, the call has no
    // effect.
    if (m_controller->state().screen != AppScreen::home)
        return;
    const QStringList tabs = visibleTabs();
    if (position < 1 || position > tabs.size())
        return;
    // Settings are closed as well, so the chosen tab comes into view even if they were open.
    m_controller->closeSettings();
    m_controller->selectTabByName(tabs.at(position - 1));
}

// Starts the work and returns at once. The coroutine holds the controller by shared pointer, so it
// stays valid while the call is awaited, even if this object is destroyed.
void AppBridge::trustNewCertificate() {
    auto run = [](std::shared_ptr<AppController> controller) -> QCoro::Task<> {
        try {
            co_await controller->trustNewCertificate();
        } catch (...) {
            // No saved controller has the warning's host any more: nothing to trust.
            controller->dismissCertificateWarning();
        }
    };
    run(m_controller);
}

void AppBridge::dismissCertificateWarning() { m_controller->dismissCertificateWarning(); }

// QML knows profiles by id only, so the full profile is looked up here. An id that is no longer in
// the list is ignored.
void AppBridge::connectProfile(const QString &profileId) {
    for (const Profile &p : m_controller->state().profiles)
        if (p.id == profileId) {
            m_controller->connectProfile(p);
            // Returning at once also keeps the loop from going on over a list that connecting may
            // have changed.
            return;
        }
}

// Searches the selected profile only: the id of a controller saved in another profile does
// nothing, and neither does a call without a selection.
void AppBridge::connectController(const QString &controllerId) {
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

void AppBridge::deleteProfile(const QString &profileId) { m_controller->deleteProfile(profileId); }

void AppBridge::startProfileSetup() { m_controller->startProfileSetup(); }
void AppBridge::showAddController() { m_controller->showAddController(); }
void AppBridge::cancelSetup() { m_controller->cancelSetup(); }

// The strings are taken by value in the coroutine, because the references passed in are valid only
// until this function returns, which may be before the setup is done.
void AppBridge::finishSetup(const QString &apiKey, const QString &controllerName, const QString &host,
                            const QString &profileName) {
    auto run = [](std::shared_ptr<AppController> controller, QString apiKey, QString controllerName, QString host,
                  QString profileName) -> QCoro::Task<> {
        try {
            co_await controller->finishSetup(apiKey, controllerName, host, profileName);
        } catch (...) {
            // The controller publishes its failures as the error; nothing more to show here.
        }
    };
    run(m_controller, apiKey, controllerName, host, profileName);
}

// Returns before the scan ends; progress and findings arrive through the scanning and discovered
// signals.
void AppBridge::scan() {
    auto run = [](std::shared_ptr<AppController> controller) -> QCoro::Task<> {
        try {
            co_await controller->scan();
        } catch (...) {
            // A failed scan already reads as one that found nothing.
        }
    };
    run(m_controller);
}

// An empty code stands for following the device and is passed on as no choice. This differs from
// the settings screen's model, which uses the word "system" for it.
void AppBridge::selectLanguage(const QString &code) {
    const std::optional<QString> choice = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    if (!LanguageController::isValidCode(choice)) {
        qCWarning(lcBridge, "unsupported language code");
        return;
    }
    QPointer<AppBridge> self(this);
    auto run = [](std::shared_ptr<LanguageController> language, std::optional<QString> choice) -> QCoro::Task<bool> {
        try {
            co_await language->select(choice);
            co_return true;
        } catch (...) {
            co_return false;
        }
    };
    // Only a failure is reported. The visible language needs nothing here, as the root follows the
    // language controller's own signal.
    QCoro::connect(run(m_language, choice), this, [self](bool stored) {
        if (self && !stored)
            Q_EMIT self->notSaved();
    });
}

// Gives an empty string both when no language is chosen and when none is known yet, matching what
// selectLanguage() accepts.
QString AppBridge::chosenLanguage() const { return m_language->state().value_or(QString()); }

// The answer is delivered to the callback as one boolean, because the store is read
// asynchronously. The callback is bound to this object and is not called once it has been
// destroyed.
void AppBridge::readOnboardingSeen(const QJSValue &callback) {
    auto read = [](ProviderContainer &container) -> QCoro::Task<bool> {
        try {
            co_return co_await container.read(settingsStoreProvider)->getOnboardingSeen();
        } catch (...) {
            // An unreadable store counts as seen, so a storage fault does not put the onboarding
            // in the user's way.
            co_return true;
        }
    };
    QJSValue cb = callback;
    QCoro::connect(read(m_container), this, [cb](bool seen) {
        // Checked only now, so a value that is not a function merely discards the answer.
        if (cb.isCallable())
            cb.call({QJSValue(seen)});
    });
}

// Does not wait for the write and reports no result to the caller.
void AppBridge::markOnboardingSeen() {
    auto write = [](ProviderContainer &container) -> QCoro::Task<> {
        try {
            co_await container.read(settingsStoreProvider)->setOnboardingSeen();
        } catch (...) {
            // The onboarding shows again at the next start.
        }
    };
    write(m_container);
}

void AppBridge::openUrl(const QString &url) { QDesktopServices::openUrl(QUrl(url)); }

void AppBridge::copyText(const QString &text) { DesktopShareSheet::copyText(text); }

void AppBridge::setShareSheet(DesktopShareSheet *sheet) {
    // Removes the old sheet's connections to this object. Otherwise a replaced sheet could still
    // raise requests here, and setting the same sheet twice would signal each request twice.
    if (m_shareSheet)
        m_shareSheet->disconnect(this);
    m_shareSheet = sheet;
    if (!sheet)
        return;
    // The context gets the same sheet, so that requests made through it arrive at the one watched
    // here.
    if (m_context)
        m_context->setShareSheet(sheet);
    QObject::connect(sheet, &DesktopShareSheet::shareRequested, this, [this] {
        // Passed on only while a request is really waiting on the current sheet, so a handler of
        // the signal finds something to show.
        if (m_shareSheet && m_shareSheet->pendingRequest())
            Q_EMIT shareRequested();
    });
}

