#pragma once

#include "models/json.h"

#include <QMetaType>
#include <QString>

#include <optional>

/** A WiFi network of a site, read from the controller or added by hand. */
struct WifiNetwork {
    QString id;
    QString name;
    std::optional<QString> password;
    bool guest = false;
    bool manual = false;

    static WifiNetwork fromJson(const Json &json);

    /** A copy with another password (absent clears it). */
    WifiNetwork copyWith(std::optional<QString> newPassword) const;
    /** The WIFI: join payload for a QR code; empty for a network without a password. */
    QString joinQrData() const;
    QString toString() const;

    friend bool operator==(const WifiNetwork &, const WifiNetwork &) = default;
};
Q_DECLARE_METATYPE(WifiNetwork)

size_t qHash(const WifiNetwork &network, size_t seed = 0);

/**
 * The WIFI: join payload: absent for a blank SSID, and for a protected network without a password.
 * `open` writes the form without a password; a network is never treated as open on its own.
 */
std::optional<QString> wifiJoinQrData(const QString &ssid, const std::optional<QString> &password,
                                      bool open = false);
