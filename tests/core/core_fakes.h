#pragma once

#include "platform/menu_bar_service.h"
#include "state/profile_store.h"
#include "state/settings_store.h"

#include <stdexcept>

/** Profile store in memory that can be told to refuse writes or reads. */
class ScriptedProfileStore : public ProfileStore {
public:
    QList<Profile> profiles;
    std::optional<QString> selected;
    bool refuseWrites = false;
    bool refuseReads = false;
    int writes = 0;

    QCoro::Task<QList<Profile>> list() override {
        if (refuseReads)
            throw std::runtime_error("read refused");
        co_return QList<Profile>(profiles);
    }
    QCoro::Task<std::optional<QString>> selectedId() override {
        if (refuseReads)
            throw std::runtime_error("read refused");
        co_return std::optional<QString>(selected);
    }
    QCoro::Task<> setSelectedId(std::optional<QString> id) override {
        refuse();
        selected = id;
        co_return;
    }
    QCoro::Task<> upsert(Profile profile) override {
        refuse();
        for (auto &p : profiles)
            if (p.id == profile.id) {
                p = profile;
                co_return;
            }
        profiles.append(profile);
    }
    QCoro::Task<> remove(QString id) override {
        refuse();
        profiles.removeIf([&](const Profile &p) { return p.id == id; });
        if (selected == id)
            selected.reset();
        co_return;
    }

private:
    void refuse() {
        ++writes;
        if (refuseWrites)
            throw std::runtime_error("write refused");
    }
};

/** Settings in memory for the values the controller reads at start. */
class ScriptedSettingsStore : public SettingsStore {
public:
    bool wifiVisible = true;
    bool menuBarMode = false;
    bool failWifiRead = false;
    bool failMenuBarRead = false;

    QCoro::Task<std::optional<QList<VoucherPreset>>> getVoucherPresets() override { co_return std::nullopt; }
    QCoro::Task<> setVoucherPresets(QList<VoucherPreset>) override { co_return; }
    QCoro::Task<QList<int>> getValidityPresets() override { co_return QList<int>{30, 60, 1440}; }
    QCoro::Task<> setValidityPresets(QList<int>) override { co_return; }
    QCoro::Task<std::optional<qint64>> getLastCustomMinutes() override { co_return std::nullopt; }
    QCoro::Task<> setLastCustomMinutes(qint64) override { co_return; }
    QCoro::Task<bool> getOnboardingSeen() override { co_return false; }
    QCoro::Task<> setOnboardingSeen() override { co_return; }
    QCoro::Task<bool> getBiometricLock() override { co_return false; }
    QCoro::Task<> setBiometricLock(bool) override { co_return; }
    QCoro::Task<bool> getMenuBarMode() override {
        if (failMenuBarRead)
            throw std::runtime_error("read refused");
        co_return bool(menuBarMode);
    }
    QCoro::Task<> setMenuBarMode(bool enabled) override {
        menuBarMode = enabled;
        co_return;
    }
    QCoro::Task<std::optional<QString>> getLanguage() override { co_return std::nullopt; }
    QCoro::Task<> setLanguage(std::optional<QString>) override { co_return; }
    QCoro::Task<bool> getWifiVisible() override {
        if (failWifiRead)
            throw std::runtime_error("read refused");
        co_return bool(wifiVisible);
    }
    QCoro::Task<> setWifiVisible(bool visible) override {
        wifiVisible = visible;
        co_return;
    }
    QCoro::Task<ReviewStats> getReviewStats() override { co_return ReviewStats{}; }
    QCoro::Task<ReviewStats> recordVouchersCreated(qint64, QDateTime) override { co_return ReviewStats{}; }
    QCoro::Task<> setReviewPrompted(QDateTime, QString) override { co_return; }
};

class RecordingMenuBarService : public MenuBarService {
public:
    QList<bool> inits;
    QList<bool> switches;
    bool fail = false;
    QCoro::Task<> init(bool enabled) override {
        inits.append(enabled);
        if (fail)
            throw std::runtime_error("tray unavailable");
        co_return;
    }
    QCoro::Task<> setEnabled(bool enabled) override {
        switches.append(enabled);
        if (fail)
            throw std::runtime_error("tray unavailable");
        co_return;
    }
};
