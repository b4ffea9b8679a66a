/*
 * Turns the screen and tab enums into text and back, words an error for the user and computes the
 * values that AppState derives from its fields. The name tables serve both directions, so a name
 * made by nameOf parses back to the same value. The AppState getters cache nothing: they read the
 * current profiles, selection or network lists and return copies, and activeController builds on
 * selectedProfile.
 */
#include "state/app_state.h"

#include <atomic>

namespace {

// A name's position is the enum's numeric value, so the order here must match AppScreen and
// HomeTab: HomeTab::wifi is 2 and reads "wifi". A new enumerator needs an entry here and a higher
// bound in the lookup loops below, which stop at 3 and 4.
constexpr const char *kScreenNames[] = {"connect", "addController", "home"};
constexpr const char *kTabNames[] = {"create", "vouchers", "wifi", "controllers"};

} // namespace

QString nameOf(AppScreen screen) { return QString::fromLatin1(kScreenNames[int(screen)]); }
QString nameOf(HomeTab tab) { return QString::fromLatin1(kTabNames[int(tab)]); }
QString textForm(AppScreen screen) { return QStringLiteral("AppScreen.") + nameOf(screen); }
QString textForm(HomeTab tab) { return QStringLiteral("HomeTab.") + nameOf(tab); }

// Matches exactly and case-sensitively: "home" gives AppScreen::home, while "Home" or an empty
// name gives none.
std::optional<AppScreen> appScreenFromName(const QString &name) {
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kScreenNames[i]))
            return AppScreen(i);
    return std::nullopt;
}

std::optional<HomeTab> homeTabFromName(const QString &name) {
    for (int i = 0; i < 4; ++i)
        if (name == QLatin1String(kTabNames[i]))
            return HomeTab(i);
    return std::nullopt;
}

quint64 ConnectionSetup::nextIdentity() {
    // Incremented before it is returned, so the first identity is 1 and 0 stays the mark of a
    // setup that was given none. Being atomic and shared by the process, it hands out distinct
    // values across threads too.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

AppError AppError::unknown(const QString &failureText) {
    AppError e;
    e.code = UnifiErrorCode::fromController;
    e.message = failureText;
    return e;
}

AppError AppError::unknown(const std::exception &failure) { return unknown(QString::fromUtf8(failure.what())); }

QString AppError::localized(const AppLocalizations &l10n) const {
    switch (code) {
    case UnifiErrorCode::unreachable:
        return l10n.translate("AppError", "Cannot reach the controller: %1").arg(detail.value_or(message));
    case UnifiErrorCode::auth:
        return l10n.translate("AppError", "Authentication failed — check the API key");
    case UnifiErrorCode::http:
        return l10n.translate("AppError", "Request failed (HTTP %1)").arg(statusCode.value_or(0));
    case UnifiErrorCode::login:
        return l10n.translate("AppError", "Controller login failed — check the username/password");
    case UnifiErrorCode::noSession:
        return l10n.translate("AppError", "Controller login succeeded but no session cookie was returned");
    case UnifiErrorCode::noClassicSites:
        if (detail)
            return l10n.translate("AppError", "No classic site matches the site “%1” on this controller").arg(*detail);
        return l10n.translate("AppError", "No classic sites available for this controller");
    case UnifiErrorCode::noWifiEndpoint:
        return l10n.translate("AppError", "No WiFi list endpoint on this controller (tried: %1)")
            .arg(detail.value_or(QString()));
    case UnifiErrorCode::fromController:
        // With a host the text is built from the translation table; without one the stored message
        // is shown as it came, untranslated.
        if (host)
            return l10n.translate("AppError", "%1 presented a certificate it was not trusted with.").arg(*host);
        return message;
    }
    return message;
}

std::optional<Profile> AppState::selectedProfile() const {
    if (!selectedProfileId)
        return std::nullopt;
    // An id that matches no profile ends like having no selection, so callers need to handle only
    // one empty case.
    for (const auto &p : profiles)
        if (p.id == *selectedProfileId)
            return p;
    return std::nullopt;
}

std::optional<SavedController> AppState::activeController() const {
    const auto profile = selectedProfile();
    return profile ? profile->activeController() : std::nullopt;
}

QList<SavedController> AppState::allControllers() const {
    QList<SavedController> all;
    for (const auto &p : profiles)
        all += p.controllers;
    return all;
}

QString AppState::guestNetworkName() const {
    QString name;
    for (const auto &n : wifiNetworks) {
        // Hidden networks are skipped before counting: guest networks "A" and a hidden "B" give
        // "A", while visible "A" and "C" give an empty name at the second hit.
        if (!n.guest || hiddenWifiSsids.contains(n.name))
            continue;
        if (!name.isEmpty())
            return {};
        name = n.name;
    }
    return name;
}

QList<WifiNetwork> AppState::visibleWifiNetworks() const {
    QList<WifiNetwork> visible;
    for (const auto &n : wifiNetworks)
        if (!hiddenWifiSsids.contains(n.name))
            visible.append(n);
    return visible;
}
