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
    /** The WIFI: join payload for a QR code. */
    QString joinQrData() const;
    QString toString() const;

    friend bool operator==(const WifiNetwork &, const WifiNetwork &) = default;
};
Q_DECLARE_METATYPE(WifiNetwork)
