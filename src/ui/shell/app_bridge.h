#pragma once

#include <QJSValue>

#include <optional>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

#include "models/controller_address.h"
#include "ui/common/app_context.h"

class AppController;
class DesktopShareSheet;
#include "ui/shell/biometric_gate_model.h"
class LanguageController;
class ProviderContainer;
class RevererOdi;
class QQuickWindow;
class ReachabilityFamily;

/**
 * What the screens read of the application state and the operations they call, in the shape
 * QML wants: plain properties with change signals, lists as variant lists of small maps.
 * Screens never reach the stores or the network; everything goes through here to the
 * AppController and the device services.
 */
class AppBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(bool settingsOpen READ settingsOpen NOTIFY settingsOpenChanged)
    Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
    Q_PROPERTY(bool setupActive READ setupActive NOTIFY setupChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY saveFailedChanged)
    Q_PROPERTY(QVariantMap certificateWarning READ certificateWarning NOTIFY certificateWarningChanged)
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY profilesChanged)
    Q_PROPERTY(QString selectedProfileId READ selectedProfileId NOTIFY profilesChanged)
    Q_PROPERTY(QString selectedProfileName READ selectedProfileName NOTIFY profilesChanged)
    Q_PROPERTY(bool hasSelectedProfile READ hasSelectedProfile NOTIFY profilesChanged)
    Q_PROPERTY(QVariantList controllers READ controllers NOTIFY profilesChanged)
    Q_PROPERTY(QVariantMap activeController READ activeController NOTIFY profilesChanged)
    Q_PROPERTY(bool proxyActive READ proxyActive NOTIFY tabsChanged)
    Q_PROPERTY(bool wifiAvailable READ wifiAvailable NOTIFY tabsChanged)
    Q_PROPERTY(QStringList visibleTabs READ visibleTabs NOTIFY tabsChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(bool demo READ demo CONSTANT)
    Q_PROPERTY(QString makerName READ makerName CONSTANT)
    Q_PROPERTY(QString howItWorksUrl READ howItWorksUrl CONSTANT)
    Q_PROPERTY(BiometricGateModel *gate READ gate CONSTANT)
    Q_PROPERTY(bool setupIsNewProfile READ setupIsNewProfile NOTIFY setupChanged)
    Q_PROPERTY(QString setupProfileName READ setupProfileName NOTIFY setupChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(QVariantList discovered READ discovered NOTIFY discoveredChanged)
    Q_PROPERTY(bool scanFoundNothing READ scanFoundNothing NOTIFY scanFoundNothingChanged)
    /** The simulated controller's API key in the demo, shown where the wizard asks for a key; else empty. */
    Q_PROPERTY(QString demoApiKey READ demoApiKey CONSTANT)

public:
    AppBridge(ProviderContainer &container, RevererOdi &root, QObject *parent = nullptr);
    ~AppBridge() override;

    QString screen() const;
    QString tab() const;
    bool settingsOpen() const;
    bool connecting() const;
    bool setupActive() const;
    bool hasError() const;
    QString errorText() const;
    bool saveFailed() const;
    QVariantMap certificateWarning() const;
    QVariantList profiles() const;
    QString selectedProfileId() const;
    QString selectedProfileName() const;
    bool hasSelectedProfile() const;
    QVariantList controllers() const;
    QVariantMap activeController() const;
    bool proxyActive() const;
    bool wifiAvailable() const;
    QStringList visibleTabs() const;
    /** Read from the desktop when first asked (after the window's first frame), unless chosen. */
    bool reducedMotion() const;
    void setReducedMotion(bool on);
    bool demo() const { return m_demo; }
    void setDemo(bool on) { m_demo = on; }
    QString makerName() const;
    QString howItWorksUrl() const;
    BiometricGateModel *gate() const { return m_gate; }
    /** True without a setup. */
    bool setupIsNewProfile() const;
    QString setupProfileName() const;
    bool scanning() const;
    QVariantList discovered() const;
    bool scanFoundNothing() const;
    QString demoApiKey() const { return m_demoApiKey; }
    void setDemoApiKey(const QString &key) { m_demoApiKey = key; }

    // Operations of the controller.
    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE void loadProfiles();
    Q_INVOKABLE void clearError();
    Q_INVOKABLE void clearSaveNotice();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void closeSettings();
    Q_INVOKABLE void selectTab(const QString &name);
    /** The tab at a 1-based position among the visible tabs; nothing unless the home is shown. */
    Q_INVOKABLE void selectTabAt(int position);
    Q_INVOKABLE void trustNewCertificate();
    Q_INVOKABLE void dismissCertificateWarning();
    Q_INVOKABLE void connectProfile(const QString &profileId);
    Q_INVOKABLE void connectController(const QString &controllerId);
    Q_INVOKABLE void deleteProfile(const QString &profileId);
    Q_INVOKABLE void startProfileSetup();
    Q_INVOKABLE void showAddController();
    Q_INVOKABLE void cancelSetup();
    /** Connects the setup's controller; a failure shows through the error. */
    Q_INVOKABLE void finishSetup(const QString &apiKey, const QString &controllerName, const QString &host,
                                 const QString &profileName);
    Q_INVOKABLE void scan();
    /**
     * Whether a typed controller address can be connected to: no white space, "https://" assumed
     * without a scheme, http or https only, a host and no user name in front of it.
     */
    Q_INVOKABLE bool validAddress(const QString &address) const { return isValidControllerAddress(address); }

    // Device services.
    /** "de", "en" or "" (follow the device); a refused write emits notSaved. */
    Q_INVOKABLE void selectLanguage(const QString &code);
    Q_INVOKABLE QString chosenLanguage() const;
    /** Calls `callback(seen)` with the onboarding flag; an unreadable flag counts as seen. */
    Q_INVOKABLE void readOnboardingSeen(const QJSValue &callback);
    /** Stores that the onboarding was finished; a refused write is ignored. */
    Q_INVOKABLE void markOnboardingSeen();
    Q_INVOKABLE void openUrl(const QString &url);

    // Sharing on the desktop: the share page works through the desktop share sheet.
    /** The sheet whose requests open the share page (its model reads them there); not owned. */
    void setShareSheet(DesktopShareSheet *sheet);
    Q_INVOKABLE void copyText(const QString &text);
    /** The context the screen models read, which learns the share sheet too. */
    void setContext(AppContext *context) { m_context = context; }
    /**
     * A share link from outside (the command line, the desktop's link handler, a second start):
     * kept until the screens take it to open the import's paste dialog with it. Nothing is
     * imported before the user confirms there.
     */
    void receiveShareLink(const QString &link);
    /** The share link waiting to be shown (the latest), or "" when none; clears it. */
    Q_INVOKABLE QString takeShareLink();
    bool hasShareLink() const { return !m_pendingShareLink.isEmpty(); }
    /** Calls `callback` once, on this thread, after the window has presented its next frame. */
    Q_INVOKABLE void afterFirstFrame(QQuickWindow *window, const QJSValue &callback);

    AppController &controller() const { return *m_controller; }
    /** The provider container the application runs on (stores and services for screen models). */
    ProviderContainer &container() const { return m_container; }

private:
    void _applyReducedMotion(bool on);

Q_SIGNALS:
    void screenChanged();
    void tabChanged();
    void settingsOpenChanged();
    void connectingChanged();
    void setupChanged();
    void errorChanged();
    void saveFailedChanged();
    void certificateWarningChanged();
    void profilesChanged();
    void tabsChanged();
    void reducedMotionChanged();
    void scanningChanged();
    void discoveredChanged();
    void scanFoundNothingChanged();
    /** A write that the keystore refused outside a controller operation (the language). */
    void notSaved();
    /** A share waits in the share sheet: the share page should open. */
    void shareRequested();
    /** A share link is waiting: see takeShareLink. */
    void shareLinkReceived();

private:
    ProviderContainer &m_container;
    RevererOdi &m_root;
    std::shared_ptr<AppController> m_controller;
    std::shared_ptr<LanguageController> m_language;
    BiometricGateModel *m_gate;
    QPointer<DesktopShareSheet> m_shareSheet;
    QPointer<AppContext> m_context;
    mutable std::optional<bool> m_reducedMotion;
    bool m_motionChosen = false;
    bool m_demo = false;
    QString m_demoApiKey;
    QString m_pendingShareLink;
};
