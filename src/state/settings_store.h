#pragma once

#include "models/voucher_preset.h"

#include <QCoroTask>
#include <QDateTime>

#include <optional>

/** Usage statistics that decide when to ask for a store review. */
struct ReviewStats {
    qint64 vouchersCreated = 0;
    qint64 activeDays = 0;
    std::optional<QDateTime> firstUse;
    std::optional<QDateTime> lastActiveDay;
    std::optional<QString> promptedVersion;
    std::optional<QDateTime> promptedAt;

    friend bool operator==(const ReviewStats &, const ReviewStats &) = default;
};

/** The local date-time at midnight of the same calendar day. */
QDateTime dayOf(const QDateTime &dateTime);

/**
 * The user's preferences and the application's small counters. Reads never fail on damaged
 * values (they read as defaults); a refused write fails the call by throwing.
 */
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual QCoro::Task<std::optional<QList<VoucherPreset>>> getVoucherPresets() = 0;
    virtual QCoro::Task<> setVoucherPresets(QList<VoucherPreset> presets) = 0;
    virtual QCoro::Task<QList<int>> getValidityPresets() = 0;
    virtual QCoro::Task<> setValidityPresets(QList<int> minutes) = 0;
    virtual QCoro::Task<std::optional<qint64>> getLastCustomMinutes() = 0;
    virtual QCoro::Task<> setLastCustomMinutes(qint64 minutes) = 0;
    virtual QCoro::Task<bool> getOnboardingSeen() = 0;
    virtual QCoro::Task<> setOnboardingSeen() = 0;
    virtual QCoro::Task<bool> getBiometricLock() = 0;
    virtual QCoro::Task<> setBiometricLock(bool enabled) = 0;
    virtual QCoro::Task<bool> getMenuBarMode() = 0;
    virtual QCoro::Task<> setMenuBarMode(bool enabled) = 0;
    /** "de", "en", or absent (follow the device). */
    virtual QCoro::Task<std::optional<QString>> getLanguage() = 0;
    virtual QCoro::Task<> setLanguage(std::optional<QString> code) = 0;
    virtual QCoro::Task<bool> getWifiVisible() = 0;
    virtual QCoro::Task<> setWifiVisible(bool visible) = 0;
    virtual QCoro::Task<ReviewStats> getReviewStats() = 0;
    virtual QCoro::Task<ReviewStats> recordVouchersCreated(qint64 count, QDateTime now) = 0;
    virtual QCoro::Task<> setReviewPrompted(QDateTime now, QString version) = 0;
};
