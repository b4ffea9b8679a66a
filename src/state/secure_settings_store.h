#pragma once

#include "state/secure_storage.h"
#include "state/serial_queue.h"
#include "state/settings_store.h"

#include <memory>

/**
 * Settings as one text value per key. Every read falls back to its default when the value is
 * missing or damaged; only refusals of the underlying store are thrown.
 */
class SecureSettingsStore : public SettingsStore {
  public:
    explicit SecureSettingsStore(std::shared_ptr<KeyValueStore> store = appSecureStore());

    QCoro::Task<std::optional<QList<VoucherPreset>>> getVoucherPresets() override;
    /** Normalises the list; an empty result removes the stored presets. */
    QCoro::Task<> setVoucherPresets(QList<VoucherPreset> presets) override;
    /** The stored minutes normalised; 30, 60, 1440 when nothing usable is stored. */
    QCoro::Task<QList<int>> getValidityPresets() override;
    QCoro::Task<> setValidityPresets(QList<int> minutes) override;
    QCoro::Task<std::optional<qint64>> getLastCustomMinutes() override;
    QCoro::Task<> setLastCustomMinutes(qint64 minutes) override;
    QCoro::Task<bool> getOnboardingSeen() override;
    QCoro::Task<> setOnboardingSeen() override;
    QCoro::Task<bool> getBiometricLock() override;
    QCoro::Task<> setBiometricLock(bool enabled) override;
    QCoro::Task<bool> getMenuBarMode() override;
    QCoro::Task<> setMenuBarMode(bool enabled) override;
    QCoro::Task<std::optional<QString>> getLanguage() override;
    QCoro::Task<> setLanguage(std::optional<QString> code) override;
    QCoro::Task<bool> getWifiVisible() override;
    QCoro::Task<> setWifiVisible(bool visible) override;
    QCoro::Task<ReviewStats> getReviewStats() override;
    /**
     * Adds the count and, on a new calendar day, an active day. Overlapping calls run one after
     * the other so no count is lost; a refused write can leave the counters partly written.
     */
    QCoro::Task<ReviewStats> recordVouchersCreated(qint64 count, QDateTime now) override;
    QCoro::Task<> setReviewPrompted(QDateTime now, QString version) override;

  private:
    std::shared_ptr<KeyValueStore> m_store;
    SerialQueue m_statsUpdates;
};

/** The settings in memory (for the demo and tests), with the same defaults and normalisation. */
class InMemorySettingsStore : public SecureSettingsStore {
  public:
    InMemorySettingsStore() : SecureSettingsStore(std::make_shared<InMemoryKeyValueStore>()) {}

    /** Settings as a returning user has them: onboarding seen, the device lock as given. */
    static std::shared_ptr<InMemorySettingsStore> returningUser(bool biometricLock = false);

  private:
    explicit InMemorySettingsStore(std::shared_ptr<InMemoryKeyValueStore> values) : SecureSettingsStore(std::move(values)) {}
};
