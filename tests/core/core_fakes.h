#pragma once

#include "platform/menu_bar_service.h"
#include "state/profile_store.h"
#include "state/settings_store.h"

#include <algorithm>
#include <stdexcept>

/** Profile store in memory that can be told to refuse writes or reads. */
class ScriptedProfileStore : public ProfileStore {
public:
    QList<Profile> profiles;
    std::optional<QString> selected;
    /* Both flags are read on each call, so a test can load profiles normally and turn on refusal
       afterwards. */
    bool refuseWrites = false;
    bool refuseReads = false;
    /* Counts attempts, not successes: a refused write is included, and 0 proves that the store was
       never asked to write. */
    int writes = 0;

    QCoro::Task<QList<Profile>> list() override {
        if (refuseReads)
            throw std::runtime_error("read refused");
        /* The explicit copy hands out a snapshot; later edits to the public list do not reach a
           caller that holds the result. */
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
        /* A known id is overwritten where it stands, so the order of the list survives an update;
           only an unknown id goes to the end. */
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
        /* Removing the selected profile drops the selection too. With nothing selected the
           comparison is false, because an empty optional never equals a string. */
        if (selected == id)
            selected.reset();
        co_return;
    }
    QCoro::Task<> insert(Profile profile, qsizetype index) override {
        refuse();
        /* An id that is already present is replaced in place and the requested index is ignored,
           so ids stay unique. */
        for (auto &p : profiles)
            if (p.id == profile.id) {
                p = profile;
                co_return;
            }
        /* The clamp accepts an index outside the list: with two profiles, 9 becomes 2 and appends,
           while -1 becomes 0 and prepends. */
        profiles.insert(std::clamp<qsizetype>(index, 0, profiles.size()), profile);
    }

private:
    void refuse() {
        /* Counted ahead of the throw so that refused attempts show up as well. */
        ++writes;
        if (refuseWrites)
            throw std::runtime_error("write refused");
    }
};

/**
 * Settings in memory, arranged by plain fields; reads of WiFi visibility and tray mode can be
 * made to fail, and writes can be refused the way a locked keystore refuses them.
 */
class ScriptedSettingsStore : public SettingsStore {
public:
    bool onboardingSeen = false;
    bool biometricLock = false;
    bool wifiVisible = true;
    bool menuBarMode = false;
    std::optional<QString> language;
    bool failWifiRead = false;
    bool failMenuBarRead = false;
    bool refuseWrites = false;
    int onboardingWrites = 0;

    QCoro::Task<std::optional<QList<VoucherPreset>>> getVoucherPresets() override { co_return std::nullopt; }
    /* The value is discarded; the call only succeeds or throws, and the getter keeps reporting
       that no presets are stored. */
    QCoro::Task<> setVoucherPresets(QList<VoucherPreset>) override { co_return refuse(); }
    QCoro::Task<QList<int>> getValidityPresets() override { co_return QList<int>{30, 60, 1440}; }
    QCoro::Task<> setValidityPresets(QList<int>) override { co_return refuse(); }
    QCoro::Task<std::optional<qint64>> getLastCustomMinutes() override { co_return std::nullopt; }
    QCoro::Task<> setLastCustomMinutes(qint64) override { co_return refuse(); }
    QCoro::Task<bool> getOnboardingSeen() override { co_return bool(onboardingSeen); }
    QCoro::Task<> setOnboardingSeen() override {
        /* Counted before the refusal check, so a test can see an attempt even when onboardingSeen
           stays false. */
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
    QCoro::Task<bool> getMenuBarMode() override {
        if (failMenuBarRead)
            throw std::runtime_error("read refused");
        co_return bool(menuBarMode);
    }
    QCoro::Task<> setMenuBarMode(bool enabled) override {
        refuse();
        menuBarMode = enabled;
        co_return;
    }
    QCoro::Task<std::optional<QString>> getLanguage() override { co_return std::optional<QString>(language); }
    QCoro::Task<> setLanguage(std::optional<QString> code) override {
        refuse();
        language = code;
        co_return;
    }
    QCoro::Task<bool> getWifiVisible() override {
        if (failWifiRead)
            throw std::runtime_error("read refused");
        co_return bool(wifiVisible);
    }
    QCoro::Task<> setWifiVisible(bool visible) override {
        refuse();
        wifiVisible = visible;
        co_return;
    }
    QCoro::Task<ReviewStats> getReviewStats() override { co_return ReviewStats{}; }
    QCoro::Task<ReviewStats> recordVouchersCreated(qint64, QDateTime) override { co_return ReviewStats{}; }
    QCoro::Task<> setReviewPrompted(QDateTime, QString) override { co_return refuse(); }

private:
    void refuse() const {
        if (refuseWrites)
            throw std::runtime_error("write refused");
    }
};

/* Keeps the arguments of each call in order. The value is appended before the failure is thrown,
   so a failing call is still on record. */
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
