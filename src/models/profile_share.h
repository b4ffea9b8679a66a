#pragma once

#include "models/json.h"
#include "models/profile.h"

#include <QList>
#include <QMap>
#include <QString>

#include <exception>
#include <optional>

class AppLocalizations;

/** A WiFi password passed along with a shared controller. */
struct SharedWifi {
    QString ssid;
    QString password;

    Json toJson() const;
    /** Absent when the SSID (trimmed) or the password is missing or empty. */
    static std::optional<SharedWifi> fromJson(const Json &json);

    friend bool operator==(const SharedWifi &, const SharedWifi &) = default;
};

/** One controller of a share code: what another device needs to connect without typing. Never admin logins.
 */
struct SharedController {
    QString name;
    QString host;
    /** The API key, or the token of a proxy-service connection. */
    QString apiKey;
    std::optional<QString> certFingerprint;
    bool viaProxy = false;
    QList<SharedWifi> wifi;

    static SharedController of(const SavedController &controller, const QList<SharedWifi> &wifi);

    /** Members "n", "h", "k", then "f", "p" and "w" only when they carry something. */
    Json toJson() const;
    /** Absent when "n", "h" or "k" is missing or blank. */
    static std::optional<SharedController> fromJson(const Json &json);

    /** The WiFi lists are not compared. */
    friend bool operator==(const SharedController &a, const SharedController &b) {
        return a.name == b.name && a.host == b.host && a.apiKey == b.apiKey &&
               a.certFingerprint == b.certFingerprint && a.viaProxy == b.viaProxy;
    }
};

/** Why a text could not be read as a share code. */
enum class ProfileShareProblem { notAShareCode, unsupportedVersion, incomplete };

/** "notAShareCode", ... */
QString nameOf(ProfileShareProblem problem);

/** A text that is not a usable share code. Carries only the problem, never the text itself. */
class ProfileShareException : public std::exception {
  public:
    explicit ProfileShareException(ProfileShareProblem problem);

    ProfileShareProblem problem;

    /** "ProfileShareException(" + the problem's name + ")" */
    QString toString() const;
    /** The message shown under the paste field, in the table's language. */
    QString message(const AppLocalizations &l10n) const;
    const char *what() const noexcept override { return m_what.constData(); }

  private:
    QByteArray m_what;
};

/**
 * A profile as a share code. The code carries API keys by design: show it only where the user
 * asked for it, and never write it to a log.
 */
struct ProfileShare {
    QString name;
    QList<SharedController> controllers;

    /** The share of a profile, with the WiFi passwords stored under each controller's id. */
    static ProfileShare of(const Profile &profile, const QMap<QString, QList<SharedWifi>> &wifiByController);

    /** The version-2 code: "quorvel://profile?v=2&n=<name>&c=<payload>". */
    QString encode() const;
    /** Reads versions 0 to 2; throws ProfileShareException, never returns a share without controllers. */
    static ProfileShare parse(const QString &text);

    friend bool operator==(const ProfileShare &, const ProfileShare &) = default;
};

size_t qHash(const ProfileShare &share, size_t seed = 0);
