#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

/** Device authentication (biometrics or the device passcode). */
class Biometrics {
public:
    virtual ~Biometrics() = default;
    /** Whether the device can authenticate the user; false when the platform reports an error. */
    virtual QCoro::Task<bool> isSupported() = 0;
    /** Shows the system prompt; true only when the user was authenticated. */
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};

/**
 * Device authentication of the running platform. Desktop Linux has no authentication backend
 * yet, so it reports unsupported and never authenticates.
 */
class DeviceBiometrics : public Biometrics {
public:
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;
};

/**
 * Whether the lock asks again after a stay in the background: the lock is on, the moment the
 * application left the foreground is known and a full minute has passed since.
 */
bool shouldReauthenticate(const std::optional<QDateTime> &backgroundedAt, bool lockEnabled, const QDateTime &now);
