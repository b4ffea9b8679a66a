/*
 * Keeps profiles and settings in memory: what a test assigns to a field is what the getter returns
 * and what a successful write changes. Most writes first pass through the class's private
 * refuse(), which throws inside the coroutine, so the error reaches whoever awaits the task and
 * the stored value stays as it was. The preset and custom-minutes setters check only that flag and
 * store nothing, since their getters give fixed answers.
 */
#pragma once

#include "state/profile_store.h"
#include "state/settings_store.h"

#include <QList>

#include <stdexcept>

/**
 * Stores for the screen tests, arranged by plain fields and counting what the screens write.
 * Each can be told to refuse writes, the way a locked keystore does.
 */
class MemoryProfileStore : public ProfileStore {
public:
    QList<Profile> profiles;
    /* Independent of the profile list: setSelectedId() accepts an id that no profile has, and
       remove() leaves this value alone. */
    std::optional<QString> selected;
    bool refuseWrites = false;

    QCoro::Task<QList<Profile>> list() override { co_return QList<Profile>(profiles); }
    QCoro::Task<std::optional<QString>> selectedId() override { co_return std::optional<QString>(selected); }
    QCoro::Task<> setSelectedId(std::optional<QString> id) override {
        refuse();
        selected = id;
        co_return;
    }
    QCoro::Task<> upsert(Profile profile) override {
        refuse();
        for (auto &p : profiles)
            if (p.id == profile.id) {
                /* Replaces the whole profile in its place, so the order of the list is kept.
                   Returning here prevents a second entry with the same id from being appended. */
                p = profile;
                co_return;
            }
        profiles.append(profile);
    }
    QCoro::Task<> remove(QString id) override {
        refuse();
        profiles.removeIf([&](const Profile &p) { return p.id == id; });
        co_return;
    }

private:
    void refuse() const {
        if (refuseWrites)
            throw std::runtime_error("write refused");
    }
};

class MemorySettingsStore : public SettingsStore {
public:
    bool onboardingSeen = true;
    bool biometricLock = false;
    bool menuBarMode = false;
    bool wifiVisible = true;
    std::optional<QString> language;
    bool refuseWrites = false;
    int onboardingWrites = 0;

    QCoro::Task<std::optional<QList<VoucherPreset>>> getVoucherPresets() override { co_return std::nullopt; }
    /* The co_return makes this a coroutine, so a refusal is delivered through the task and not
       thrown straight at the caller. */
    QCoro::Task<> setVoucherPresets(QList<VoucherPreset>) override { co_return refuse(); }
    QCoro::Task<QList<int>> getValidityPresets() override { co_return QList<int>{60, 480, 1440}; }
    QCoro::Task<> setValidityPresets(QList<int>) override { co_return refuse(); }
    QCoro::Task<std::optional<qint64>> getLastCustomMinutes() override { co_return std::nullopt; }
    QCoro::Task<> setLastCustomMinutes(qint64) override { co_return refuse(); }
    QCoro::Task<bool> getOnboardingSeen() override { co_return bool(onboardingSeen); }
    QCoro::Task<> setOnboardingSeen() override {
        /* Counted before the refusal, so attempts that fail are included. */
        ++onboardingWrites;
        refuse();
        onboardingSeen = true;
        co_return;
    }
    QCoro::Task<bool> getBiometricLock() override { co_return bool(biometricLock); }
    QCoro::Task<> setBiometricLock(bool on) override {
        refuse();
        biometricLock = on;
        co_return;
    }
    QCoro::Task<bool> getMenuBarMode() override { co_return bool(menuBarMode); }
    QCoro::Task<> setMenuBarMode(bool on) override {
        refuse();
        menuBarMode = on;
        co_return;
    }
    QCoro::Task<std::optional<QString>> getLanguage() override { co_return std::optional<QString>(language); }
    QCoro::Task<> setLanguage(std::optional<QString> code) override {
        refuse();
        language = code;
        co_return;
    }
    QCoro::Task<bool> getWifiVisible() override { co_return bool(wifiVisible); }
    QCoro::Task<> setWifiVisible(bool visible) override {
        refuse();
        wifiVisible = visible;
        co_return;
    }
    QCoro::Task<ReviewStats> getReviewStats() override { co_return ReviewStats{}; }
    /* Ignores both the count and refuseWrites, so vouchers created in a screen test never build up
       towards a review prompt. */
    QCoro::Task<ReviewStats> recordVouchersCreated(qint64, QDateTime) override { co_return ReviewStats{}; }
    QCoro::Task<> setReviewPrompted(QDateTime, QString) override { co_return refuse(); }

private:
    void refuse() const {
        if (refuseWrites)
            throw std::runtime_error("write refused");
    }
};
