/*
 * Stores the profile list and the selected id as text in a key-value store, with an in-memory
 * counterpart. Each change to the stored list reads all of it, edits it and writes all of it back
 * while holding a turn from m_changes. Reading goes through listProfiles, which falls back to the
 * older controller list when no profiles have been written yet.
 */
#include "state/secure_profile_store.h"

#include <algorithm>

namespace {

const QString profilesKey = QStringLiteral("profiles");
const QString selectedKey = QStringLiteral("selected_profile_id");
const QString legacyControllersKey = QStringLiteral("controller_profiles");

using Store = std::shared_ptr<KeyValueStore>;

// Throws instead of returning an empty list, so a change to an unreadable list stops before
// writeProfiles could overwrite the stored text.
Json decodeStored(const QString &text, const QString &key) {
    auto decoded = json::parse(text);
    if (!decoded)
        throw FormatException(QStringLiteral("Stored \"%1\" is not valid JSON").arg(key));
    return *decoded;
}

QCoro::Task<> writeProfiles(Store store, QList<Profile> profiles) {
    Json array = Json::array();
    for (const Profile &profile : profiles)
        array.push_back(profile.toJson());
    co_await store->write(profilesKey, QString::fromUtf8(json::dump(array)));
}

QCoro::Task<QList<Profile>> migrateFromControllers(Store store) {
    const auto stored = co_await store->read(legacyControllersKey);
    if (!stored || stored->isEmpty())
        co_return QList<Profile>();
    const Json decoded = decodeStored(*stored, legacyControllersKey);
    if (!decoded.is_array())
        co_return QList<Profile>();
    QList<Profile> profiles;
    for (const Json &element : decoded) {
        if (!element.is_object())
            continue;
        const SavedController controller = SavedController::fromJson(element);
        // Profiles are matched by id everywhere, so an entry without one could not be addressed.
        // Such entries and non-objects are dropped, and the rest keep their order.
        if (controller.id.isEmpty())
            continue;
        Profile profile;
        profile.id = controller.id;
        profile.name = controller.name;
        profile.controllers = {controller};
        profile.activeControllerId = controller.id;
        profile.lastUsedAt = controller.lastUsedAt;
        profiles.append(profile);
    }
    // With nothing to carry over, nothing is written, and the next listing tries again.
    if (!profiles.isEmpty())
        co_await writeProfiles(store, profiles);
    co_return profiles;
}

QCoro::Task<QList<Profile>> listProfiles(Store store) {
    const auto stored = co_await store->read(profilesKey);
    // Only a missing or empty text leads to migration. Removing the last profile stores an empty
    // JSON array, which is not empty text, so the old controllers do not come back.
    if (!stored || stored->isEmpty())
        co_return co_await migrateFromControllers(store);
    const Json decoded = decodeStored(*stored, profilesKey);
    QList<Profile> profiles;
    if (!decoded.is_array())
        co_return profiles;
    for (const Json &element : decoded) {
        if (element.is_object())
            profiles.append(Profile::fromJson(element));
    }
    co_return profiles;
}

/** The list with the profile at `index` (clamped), or in place of a profile of the same id. */
QList<Profile> insertedAt(QList<Profile> profiles, const Profile &profile, qsizetype index) {
    // With [a, b], inserting c at 9 gives [a, b, c] and at -1 gives [c, a, b]. Inserting b at 0
    // ignores the index and replaces b where it stands.
    for (Profile &p : profiles)
        if (p.id == profile.id) {
            p = profile;
            return profiles;
        }
    profiles.insert(std::clamp<qsizetype>(index, 0, profiles.size()), profile);
    return profiles;
}

// Both callers already hold the turn, so this function does not enter the queue itself.
QCoro::Task<> storeSelection(Store store, std::optional<QString> id) {
    if (id)
        co_await store->write(selectedKey, *id);
    else
        co_await store->remove(selectedKey);
}

} // namespace

SecureProfileStore::SecureProfileStore(std::shared_ptr<KeyValueStore> store) : m_store(std::move(store)) {}

// Every operation works on its own copy of the store pointer and touches no member after its
// first await, so a call that is still pending when this object goes away finishes safely.

QCoro::Task<QList<Profile>> SecureProfileStore::list() {
    // No coroutine of its own: the pointer is copied into the parameter of listProfiles, whose
    // task is handed on.
    return listProfiles(m_store);
}

QCoro::Task<std::optional<QString>> SecureProfileStore::selectedId() {
    const Store store = m_store;
    co_return co_await store->read(selectedKey);
}

// The id is stored as given, without a check that such a profile exists.
QCoro::Task<> SecureProfileStore::setSelectedId(std::optional<QString> id) {
    const Store store = m_store;
    const auto turn = co_await m_changes.enter();
    co_await storeSelection(store, std::move(id));
}

QCoro::Task<> SecureProfileStore::upsert(Profile profile) {
    const Store store = m_store;
    // The turn is held until the coroutine ends and has to be taken before the read. Otherwise two
    // overlapping calls adding a and b could both read [], and the later write would drop the
    // other's profile.
    const auto turn = co_await m_changes.enter();
    QList<Profile> profiles = co_await listProfiles(store);
    const auto it =
        std::find_if(profiles.begin(), profiles.end(), [&](const Profile &p) { return p.id == profile.id; });
    // A known profile keeps its place in the list; a new one goes to the end.
    if (it != profiles.end())
        *it = profile;
    else
        profiles.append(profile);
    co_await writeProfiles(store, profiles);
}

QCoro::Task<> SecureProfileStore::remove(QString profileId) {
    const Store store = m_store;
    const auto turn = co_await m_changes.enter();
    QList<Profile> profiles = co_await listProfiles(store);
    profiles.removeIf([&](const Profile &p) { return p.id == profileId; });
    co_await writeProfiles(store, profiles);
    // Checked after the list is written, so a failed write leaves the selection alone. A missing
    // selection never equals the id.
    if (co_await store->read(selectedKey) == profileId)
        co_await storeSelection(store, std::nullopt);
}

QCoro::Task<> SecureProfileStore::insert(Profile profile, qsizetype index) {
    const Store store = m_store;
    const auto turn = co_await m_changes.enter();
    const QList<Profile> profiles = co_await listProfiles(store);
    co_await writeProfiles(store, insertedAt(profiles, profile, index));
}

// `co_return member;` would move the member out (QCoro takes a non-const lvalue as movable),
// so the results are explicit copies.
QCoro::Task<QList<Profile>> FakeProfileStore::list() {
    co_return QList<Profile>(m_profiles);
}

QCoro::Task<std::optional<QString>> FakeProfileStore::selectedId() {
    co_return std::optional<QString>(m_selectedId);
}

QCoro::Task<> FakeProfileStore::setSelectedId(std::optional<QString> id) {
    m_selectedId = std::move(id);
    co_return;
}

// Nothing is awaited in the change methods of this class, so they run straight through and need no
// queue.
QCoro::Task<> FakeProfileStore::upsert(Profile profile) {
    const auto it = std::find_if(m_profiles.begin(), m_profiles.end(),
                                 [&](const Profile &p) { return p.id == profile.id; });
    if (it != m_profiles.end())
        *it = profile;
    else
        m_profiles.append(profile);
    co_return;
}

QCoro::Task<> FakeProfileStore::remove(QString profileId) {
    m_profiles.removeIf([&](const Profile &p) { return p.id == profileId; });
    co_return;
}

QCoro::Task<> FakeProfileStore::insert(Profile profile, qsizetype index) {
    // Uses the same helper as the stored variant, so clamping and replacing behave alike in both.
    m_profiles = insertedAt(m_profiles, profile, index);
    co_return;
}
