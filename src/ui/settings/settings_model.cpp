/*
 * Connects the settings screen to the language controller, the settings store and device
 * authentication. Services set beforehand are kept, and attached() fills the gaps from the
 * container, subscribes to changes and starts reading the lock. Language, tray mode and WiFi tab
 * are read through to their owners, while the lock's values are held here as copies. Both writing
 * operations raise a flag first, await the service in a coroutine, and lower the flag in a
 * callback bound to this model.
 */
#include "ui/settings/settings_model.h"

#include "platform/biometric_lock.h"
#include "state/app_controller.h"
#include "state/device_providers.h"
#include "state/language.h"
#include "state/providers.h"
#include "state/settings_store.h"
#include "ui/common/app_context.h"

#include <QCoroTask>

SettingsModel::SettingsModel(QObject *parent) : ScreenModel(parent) {}

// Only stores the pointers. Call it before the model is attached, because the signal connection
// and the first reading of the lock are made there.
void SettingsModel::setServices(std::shared_ptr<LanguageController> language, std::shared_ptr<Biometrics> biometrics,
                                std::shared_ptr<SettingsStore> settings) {
    m_language = std::move(language);
    m_biometrics = std::move(biometrics);
    m_settings = std::move(settings);
}

// A null service is looked up separately, so one replaced service can be combined with others from
// the container.
void SettingsModel::attached() {
    if (context()) {
        ProviderContainer &container = context()->container();
        if (!m_language)
            m_language = container.read(languageProvider);
        if (!m_biometrics)
            m_biometrics = container.read(biometricsProvider);
        if (!m_settings)
            m_settings = container.read(settingsStoreProvider);
    }
    QObject::connect(controller(), &AppController::menuBarModeEnabledChanged, this, &SettingsModel::stateChanged);
    QObject::connect(controller(), &AppController::wifiVisibleChanged, this, &SettingsModel::stateChanged);
    if (m_language)
        QObject::connect(m_language.get(), &LanguageController::changed, this, &SettingsModel::languageChanged);
    // The values may already have been known before the connections existed, so bindings are told
    // once to read them.
    Q_EMIT stateChanged();
    Q_EMIT languageChanged();
    _readLock();
}

// A loaded controller without a chosen language also gives "system", so languageLoading() is
// needed to tell the two cases apart.
QString SettingsModel::language() const {
    if (!m_language || !m_language->isLoaded())
        return QStringLiteral("system");
    return m_language->state().value_or(QStringLiteral("system"));
}

bool SettingsModel::languageLoading() const { return !m_language || !m_language->isLoaded(); }

bool SettingsModel::menuBarModeEnabled() const { return controller() && controller()->state().menuBarModeEnabled; }

bool SettingsModel::wifiVisible() const { return controller() && controller()->state().wifiVisible; }

void SettingsModel::selectLanguage(const QString &value) {
    if (m_saving || !m_language)
        return;
    // An empty optional stands for following the device: "system" becomes no code, "de" stays
    // "de".
    std::optional<QString> code;
    if (value != QLatin1String("system"))
        code = value;
    if (!LanguageController::isValidCode(code))
        return;
    // The flag shares the languageChanged signal with the language itself, so it must be set
    // before the signal goes out.
    m_saving = true;
    Q_EMIT languageChanged();
    // The services are passed as shared pointers, which keeps the controller alive until the
    // coroutine ends even if the model goes first. Exceptions turn into false here.
    auto run = [](std::shared_ptr<LanguageController> language, std::optional<QString> code) -> QCoro::Task<bool> {
        try {
            co_await language->select(code);
            co_return true;
        } catch (...) {
            co_return false;
        }
    };
    // Once the screen has gone, the outcome is no longer shown.
    QCoro::connect(run(m_language, code), this, [this](bool stored) {
        if (!stored)
            Q_EMIT notSaved();
        m_saving = false;
        Q_EMIT languageChanged();
    });
}

void SettingsModel::toggleMenuBarMode() {
    if (controller())
        controller()->toggleMenuBarMode();
}

void SettingsModel::setWifiVisible(bool visible) {
    if (controller())
        controller()->setWifiVisible(visible);
}

// Reads support and choice together and publishes them with one lockChanged(), so the card never
// appears with a stale switch. Without device authentication nothing is read and the card stays
// absent.
void SettingsModel::_readLock() {
    if (!m_biometrics)
        return;
    auto read = [](std::shared_ptr<Biometrics> biometrics,
                   std::shared_ptr<SettingsStore> settings) -> QCoro::Task<std::pair<bool, bool>> {
        // A failed query counts as unsupported; the stored choice is still read after it.
        bool supported = false;
        try {
            supported = co_await biometrics->isSupported();
        } catch (...) {
        }
        bool enabled = false;
        try {
            if (settings)
                enabled = co_await settings->getBiometricLock();
        } catch (...) {
            // An unreadable choice counts as off.
        }
        co_return std::make_pair(supported, enabled);
    };
    QCoro::connect(read(m_biometrics, m_settings), this, [this](std::pair<bool, bool> result) {
        m_lockSupported = result.first;
        m_lockEnabled = result.second;
        Q_EMIT lockChanged();
    });
}

// Until _readLock() has reported support, each request is ignored, as is one for the value already
// held.
void SettingsModel::setLockEnabled(bool enabled) {
    if (m_lockBusy || !m_lockSupported || !m_biometrics || enabled == m_lockEnabled)
        return;
    m_lockBusy = true;
    Q_EMIT lockChanged();
    const QString reason = enabled ? tr("Confirm to lock the app") : tr("Confirm to unlock the app");
    auto run = [](std::shared_ptr<Biometrics> biometrics, std::shared_ptr<SettingsStore> settings, QString reason,
                  bool enabled) -> QCoro::Task<bool> {
        try {
            // Both directions need the confirmation, so turning the lock off is guarded as well.
            // Refusing it ends here, before the store is written.
            if (!co_await biometrics->authenticate(reason))
                co_return false;
            if (!settings)
                co_return false;
            co_await settings->setBiometricLock(enabled);
            co_return true;
        } catch (...) {
            // A failed prompt or a refused write leaves the switch as it was.
            co_return false;
        }
    };
    // The held value follows only a completed write. lockChanged() is emitted on failure too, so
    // that a switch the user has moved can return to the real value.
    QCoro::connect(run(m_biometrics, m_settings, reason, enabled), this, [this, enabled](bool stored) {
        if (stored)
            m_lockEnabled = enabled;
        m_lockBusy = false;
        Q_EMIT lockChanged();
    });
}
