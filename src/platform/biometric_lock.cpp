/*
 * Answers device authentication with a fixed false and decides from elapsed time whether to lock
 * again.
 */
#include "platform/biometric_lock.h"

QCoro::Task<bool> DeviceBiometrics::isSupported() { co_return false; }

QCoro::Task<bool> DeviceBiometrics::authenticate(QString reason) {
    (void)reason;
    co_return false;
}

bool shouldReauthenticate(const std::optional<QDateTime> &backgroundedAt, bool lockEnabled, const QDateTime &now) {
    if (!lockEnabled || !backgroundedAt || !backgroundedAt->isValid())
        return false;
    constexpr qint64 kMinuteUs = 60'000'000;
    // Exactly 60,000 ms already counts; a clock set back gives a negative, which does not.
    const qint64 elapsedUs = backgroundedAt->msecsTo(now) * 1000;
    return elapsedUs >= kMinuteUs;
}
