#pragma once

#include "models/profile.h"

#include <QCoroTask>

#include <optional>

/** Keeps the profiles and the selected profile id across restarts. Every call may fail by throwing. */
class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    /** All profiles, in stored order. */
    virtual QCoro::Task<QList<Profile>> list() = 0;
    virtual QCoro::Task<std::optional<QString>> selectedId() = 0;
    /** Absent removes the stored selection. */
    virtual QCoro::Task<> setSelectedId(std::optional<QString> id) = 0;
    /** Replaces the profile of the same id in place, or appends it. */
    virtual QCoro::Task<> upsert(Profile profile) = 0;
    /** Removes the profile and, when it was selected, the selection. */
    virtual QCoro::Task<> remove(QString profileId) = 0;
    /**
     * Puts the profile back at `index` of the stored order (at the end when the index lies beyond
     * it): how a removal is undone. A stored profile of the same id is replaced in place instead.
     */
    virtual QCoro::Task<> insert(Profile profile, qsizetype index) = 0;
};
