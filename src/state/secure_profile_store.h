#pragma once

#include "state/profile_store.h"
#include "state/secure_storage.h"
#include "state/serial_queue.h"

#include <memory>

/**
 * Profiles as compact JSON under "profiles" and the selection under "selected_profile_id".
 * The flat controller list of earlier versions ("controller_profiles", only read) becomes one
 * profile per controller the first time the profiles are listed. Changes (upsert, remove,
 * selection) run one after another, so overlapping changes never undo each other.
 */
class SecureProfileStore : public ProfileStore {
  public:
    explicit SecureProfileStore(std::shared_ptr<KeyValueStore> store = appSecureStore());

    QCoro::Task<QList<Profile>> list() override;
    QCoro::Task<std::optional<QString>> selectedId() override;
    QCoro::Task<> setSelectedId(std::optional<QString> id) override;
    QCoro::Task<> upsert(Profile profile) override;
    QCoro::Task<> remove(QString profileId) override;
    QCoro::Task<> insert(Profile profile, qsizetype index) override;

  private:
    std::shared_ptr<KeyValueStore> m_store;
    SerialQueue m_changes;
};

/** Profiles in memory, for runs against a simulated controller. Removing a profile keeps the selection. */
class FakeProfileStore : public ProfileStore {
  public:
    explicit FakeProfileStore(QList<Profile> profiles = {}, std::optional<QString> selectedId = std::nullopt)
        : m_profiles(std::move(profiles)), m_selectedId(std::move(selectedId)) {}

    QCoro::Task<QList<Profile>> list() override;
    QCoro::Task<std::optional<QString>> selectedId() override;
    QCoro::Task<> setSelectedId(std::optional<QString> id) override;
    QCoro::Task<> upsert(Profile profile) override;
    QCoro::Task<> remove(QString profileId) override;
    QCoro::Task<> insert(Profile profile, qsizetype index) override;

  private:
    QList<Profile> m_profiles;
    std::optional<QString> m_selectedId;
};
