#pragma once

#include "api/unifi_exception.h"
#include "l10n/app_localizations.h"
#include "models/discovered.h"
#include "models/profile.h"
#include "models/proxy_info.h"
#include "models/site.h"
#include "models/voucher.h"
#include "models/voucher_list.h"
#include "models/wifi_network.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

/** The full screen the home screen shows. */
enum class AppScreen { connect, addController, home };
/** The tabs of the home, in navigation order. */
enum class HomeTab { create, vouchers, wifi, controllers };

/** "AppScreen.connect", ... */
QString textForm(AppScreen screen);
/** "HomeTab.create", ... */
QString textForm(HomeTab tab);
/** The value's own name ("connect", "create", ...), as used in control keys. */
QString nameOf(AppScreen screen);
QString nameOf(HomeTab tab);
std::optional<AppScreen> appScreenFromName(const QString &name);
std::optional<HomeTab> homeTabFromName(const QString &name);

/** An add-controller setup in progress. */
struct ConnectionSetup {
    Profile profile;
    bool isNewProfile = false;
    AppScreen returnTo = AppScreen::connect;
    /** Identity of this setup: every new setup gets a new one, so its wizard starts afresh. */
    quint64 identity = 0;

    static quint64 nextIdentity();
    friend bool operator==(const ConnectionSetup &, const ConnectionSetup &) = default;
};

/** A certificate mismatch waiting for the user's decision. */
struct CertificateWarning {
    QString host;
    QString expectedFingerprint;
    QString presentedFingerprint;
    /** The controller whose connection presented the certificate; trusting it changes only that one. */
    QString controllerId;
    /** The profile the attempt connected into; absent when no saved profile held the controller. */
    std::optional<QString> profileId;
    friend bool operator==(const CertificateWarning &, const CertificateWarning &) = default;
};

/** A failure as the user sees it. */
struct AppError {
    UnifiErrorCode code = UnifiErrorCode::fromController;
    QString message;
    std::optional<int> statusCode;
    std::optional<QString> detail;
    /** Present only for a certificate mismatch reported outside a connection attempt. */
    std::optional<QString> host;

    /** Any other failure: code fromController with the failure's text form. */
    static AppError unknown(const QString &failureText);
    static AppError unknown(const std::exception &failure);

    /** The message in the table's language. */
    QString localized(const AppLocalizations &l10n) const;

    friend bool operator==(const AppError &, const AppError &) = default;
};

/** The one state of the application. Operations publish whole new copies of it. */
struct AppState {
    AppScreen screen = AppScreen::connect;
    std::optional<ConnectionSetup> setup;
    HomeTab tab = HomeTab::create;
    QString host;
    bool scanning = false;
    QList<Discovered> discovered;
    bool scanFoundNothing = false;
    bool connecting = false;
    QList<Site> sites;
    std::optional<Site> selectedSite;
    bool creating = false;
    QList<Voucher> created;
    /** The selected site's vouchers (up to 10,000): kept compactly. */
    VoucherList allVouchers;
    bool loadingVouchers = false;
    QList<WifiNetwork> wifiNetworks;
    QSet<QString> hiddenWifiSsids;
    bool loadingWifi = false;
    std::optional<AppError> wifiError;
    QList<Profile> profiles;
    std::optional<QString> selectedProfileId;
    std::optional<ProxyInfo> proxyInfo;
    /**
     * The connection goes through the classic API with an administrator's login: the controller
     * has no Network Integration API in use, so no proxy and no token scopes apply.
     */
    bool classicApi = false;
    std::optional<CertificateWarning> certificateWarning;
    bool wifiVisible = true;
    bool menuBarModeEnabled = false;
    bool settingsOpen = false;
    bool saveFailed = false;
    std::optional<AppError> error;

    // Derived values, computed on each read.
    std::optional<Profile> selectedProfile() const;
    std::optional<SavedController> activeController() const;
    QList<SavedController> allControllers() const;
    bool canCreateVouchers() const { return !proxyInfo || proxyInfo->canCreate(); }
    bool canRevokeVouchers() const { return !proxyInfo || proxyInfo->canRevoke(); }
    /** The networks the user has not hidden. */
    QList<WifiNetwork> visibleWifiNetworks() const;
    /** The network guests join: the only guest network shown for the site; empty when there is not exactly one. */
    QString guestNetworkName() const;
    /** WiFi operations are available: switched on and not through a proxy. */
    bool wifiAvailable() const { return wifiVisible && !proxyInfo; }

    friend bool operator==(const AppState &, const AppState &) = default;
};

/** Every field of AppState, for code that walks them all (change signals). */
#define QUORVEL_APP_STATE_FIELDS(X)                                                                          \
    X(screen) X(setup) X(tab) X(host) X(scanning) X(discovered) X(scanFoundNothing) X(connecting) X(sites)      \
        X(selectedSite) X(creating) X(created) X(allVouchers) X(loadingVouchers) X(wifiNetworks)                \
            X(hiddenWifiSsids) X(loadingWifi) X(wifiError) X(profiles) X(selectedProfileId) X(proxyInfo)        \
                X(classicApi) X(certificateWarning) X(wifiVisible) X(menuBarModeEnabled) X(settingsOpen) X(saveFailed) X(error)
