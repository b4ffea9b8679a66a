#pragma once

#include "ui/common/screen_model.h"

#include <memory>

class Biometrics;
class LanguageController;
class ProviderContainer;
class SettingsStore;

/**
 * The settings screen's choices: the language (with a saving flag while the choice is stored),
 * the tray mode and the WiFi tab read from the state, and the lock card, which exists only where
 * device authentication is supported.
 */
class SettingsModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /** "system", "de" or "en": the chosen language, "system" without one or while loading. */
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool languageLoading READ languageLoading NOTIFY languageChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY languageChanged)
    Q_PROPERTY(bool menuBarModeEnabled READ menuBarModeEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool wifiVisible READ wifiVisible NOTIFY stateChanged)
    /** False until known, and where device authentication is unsupported: the lock card is absent. */
    Q_PROPERTY(bool lockSupported READ lockSupported NOTIFY lockChanged)
    Q_PROPERTY(bool lockEnabled READ lockEnabled NOTIFY lockChanged)
    Q_PROPERTY(bool lockBusy READ lockBusy NOTIFY lockChanged)

  public:
    explicit SettingsModel(QObject *parent = nullptr);

    /** The services the model works on; by default those of the application's container. */
    void setServices(std::shared_ptr<LanguageController> language, std::shared_ptr<Biometrics> biometrics,
                     std::shared_ptr<SettingsStore> settings);

    QString language() const;
    bool languageLoading() const;
    bool saving() const { return m_saving; }
    bool menuBarModeEnabled() const;
    bool wifiVisible() const;
    bool lockSupported() const { return m_lockSupported; }
    bool lockEnabled() const { return m_lockEnabled; }
    bool lockBusy() const { return m_lockBusy; }

    /** "system" follows the device; "de" or "en" chooses that language. Ignored while saving. */
    Q_INVOKABLE void selectLanguage(const QString &value);
    Q_INVOKABLE void toggleMenuBarMode();
    Q_INVOKABLE void setWifiVisible(bool visible);
    /** Asks device authentication first; only then stores the choice. Ignored while busy. */
    Q_INVOKABLE void setLockEnabled(bool enabled);

  Q_SIGNALS:
    void languageChanged();
    void stateChanged();
    void lockChanged();
    /** The keystore refused the language choice; it holds for this run only. */
    void notSaved();

  protected:
    void attached() override;

  private:
    void _readLock();

    std::shared_ptr<LanguageController> m_language;
    std::shared_ptr<Biometrics> m_biometrics;
    std::shared_ptr<SettingsStore> m_settings;
    bool m_saving = false;
    bool m_lockSupported = false;
    bool m_lockEnabled = false;
    bool m_lockBusy = false;
};
