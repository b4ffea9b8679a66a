/*
 * Checks how profiles and the selected profile id are kept in a key-value store, including the
 * one-time takeover of an older controller list. SecureProfileStore reads the whole list, changes
 * it and writes it back, so the tests look closely at damaged text, refused writes and overlapping
 * changes, where stored profiles could be lost. The in-memory store stays accessible beside it,
 * which lets each test compare the raw text as well as the returned objects. The last test covers
 * FakeProfileStore, whose removal behaves differently.
 */
#include "recording_store.h"

#include "state/secure_profile_store.h"

#include <QTest>

using Values = QHash<QString, QString>;

namespace {

const QString profilesKey = QStringLiteral("profiles");
const QString selectedKey = QStringLiteral("selected_profile_id");
// The key of the older list. It is read when no profiles are stored yet and is left in place
// afterwards.
const QString legacyKey = QStringLiteral("controller_profiles");

// Holds one usable controller, one with an empty id and one element that is not an object. Only
// the first may become a profile.
const QString twoLegacyControllers = QStringLiteral(
    R"([{"id":"https://10.0.0.1/proxy/network/integration/v1","name":"Lobby","host":"10.0.0.1","apiKey":"k1",)"
    R"("lastUsedAt":"2024-05-01T10:00:00.000"},{"id":"","name":"Broken","host":"10.0.0.2","apiKey":"k2"},"junk"])");

// A profile with just id and name; its JSON then has an empty controllers list and no optional
// keys.
Profile profile(const QString &id, const QString &name) {
    Profile p;
    p.id = id;
    p.name = name;
    return p;
}

QStringList idsOf(const QList<Profile> &profiles) {
    QStringList ids;
    for (const Profile &p : profiles)
        ids.append(p.id);
    return ids;
}

// Serialises profiles through their own toJson, giving the text that a migration is expected to
// have stored for the same list.
QString compact(const QList<Profile> &profiles) {
    Json array = Json::array();
    for (const Profile &p : profiles)
        array.push_back(p.toJson());
    return QString::fromUtf8(json::dump(array));
}

} // namespace

class TestProfileStore : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void list_data() {
        QTest::addColumn<Values>("stored");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("profilesAfter"); // "<absent>" when never written

        const QString one = QStringLiteral(R"([{"id":"p1","name":"Cafe","controllers":[]}])");
        // Reading alone writes nothing: the key is still absent after an empty result.
        QTest::newRow("nothing stored") << Values{} << QStringList{} << "<absent>";
        // A stored "[]" is a valid, empty list. It blocks the migration, so profiles the user has
        // deleted do not come back from the legacy list.
        QTest::newRow("empty array ignores the legacy list")
            << Values{{profilesKey, "[]"}, {legacyKey, twoLegacyControllers}} << QStringList{} << "[]";
        // Empty text is treated like a missing key, so the migration runs. "migrated" is a marker
        // that list() replaces with the real expected text.
        QTest::newRow("empty text migrates the legacy list")
            << Values{{profilesKey, ""}, {legacyKey, twoLegacyControllers}}
            << QStringList{"https://10.0.0.1/proxy/network/integration/v1"} << "migrated";
        // Valid JSON of the wrong kind reads as no profiles and is not overwritten. Text that
        // cannot be parsed fails instead, as a later test shows.
        QTest::newRow("object instead of array")
            << Values{{profilesKey, R"({"id":"p1"})"}} << QStringList{} << R"({"id":"p1"})";
        // Foreign elements are skipped in the result, but the stored text keeps them, since a read
        // does not rewrite it.
        QTest::newRow("non-object elements skipped")
            << Values{{profilesKey, R"([1,{"id":"p1","name":"Cafe"},"x",null])"}} << QStringList{"p1"}
            << R"([1,{"id":"p1","name":"Cafe"},"x",null])";
        QTest::newRow("stored profiles win over the legacy list")
            << Values{{profilesKey, one}, {legacyKey, twoLegacyControllers}} << QStringList{"p1"} << one;
        QTest::newRow("legacy list not an array")
            << Values{{legacyKey, R"({"id":"x"})"}} << QStringList{} << "<absent>";
        // When no legacy controller is usable, nothing is written, not even "[]".
        QTest::newRow("legacy list without usable controllers")
            << Values{{legacyKey, R"([{"id":""},7])"}} << QStringList{} << "<absent>";
    }

    void list() {
        QFETCH(Values, stored);
        QFETCH(QStringList, ids);
        QFETCH(QString, profilesAfter);

        auto kv = std::make_shared<InMemoryKeyValueStore>(stored);
        SecureProfileStore store(kv);
        const QList<Profile> profiles = awaitTask(store.list());
        QCOMPARE(idsOf(profiles), ids);
        // A migrated row cannot name its text in advance, so it is built from the returned
        // profiles. The comparison then proves that what was returned is also what was stored.
        if (profilesAfter == QLatin1String("migrated"))
            profilesAfter = compact(profiles);
        // The default value tells a key that was never written from one holding empty text.
        QCOMPARE(kv->values.value(profilesKey, QStringLiteral("<absent>")), profilesAfter);
        QCOMPARE(kv->values.value(legacyKey), stored.value(legacyKey)); // the legacy list is never changed
    }

    void legacyControllerBecomesActiveControllerOfItsOwnProfile() {
        auto kv = std::make_shared<InMemoryKeyValueStore>(Values{{legacyKey, twoLegacyControllers}});
        SecureProfileStore store(kv);
        const QList<Profile> profiles = awaitTask(store.list());
        // Must come before first(), which needs a list with at least one element.
        QCOMPARE(profiles.size(), 1);
        const Profile &p = profiles.first();
        QCOMPARE(p.name, QStringLiteral("Lobby"));
        QCOMPARE(p.controllers.size(), 1);
        QCOMPARE(p.controllers.first().apiKey, QStringLiteral("k1"));
        // The new profile points at its only controller by that controller's id.
        QCOMPARE(p.activeControllerId, std::optional<QString>(p.controllers.first().id));
        QCOMPARE(p.lastUsedAt, p.controllers.first().lastUsedAt);
        // Two absent times would also be equal, so the comparison above needs this check that the
        // time was really taken over.
        QVERIFY(p.lastUsedAt.has_value());
        // Read back from "profiles" on the next call.
        QCOMPARE(awaitTask(SecureProfileStore(kv).list()), profiles);
    }

    void refusedMigrationWriteFailsAndIsRetried() {
        auto kv = std::make_shared<InMemoryKeyValueStore>(Values{{legacyKey, twoLegacyControllers}});
        SecureProfileStore store(kv);
        kv->refuseWrites = true;
        QVERIFY(!failureOf(store.list()).isEmpty());
        // A failed migration must leave no profiles key behind, because a key with a list in it
        // would stop the next attempt.
        QVERIFY(!kv->values.contains(profilesKey));
        kv->refuseWrites = false;
        QCOMPARE(awaitTask(store.list()).size(), 1);
        QVERIFY(kv->values.contains(profilesKey));
    }

    void upsertKeepsPositionOrAppends() {
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        SecureProfileStore store(kv);
        awaitTask(store.upsert(profile("p1", "One")));
        awaitTask(store.upsert(profile("p2", "Two")));
        // The id decides: an existing "p1" is replaced where it stands, so it stays in front of
        // "p2" instead of moving to the end.
        awaitTask(store.upsert(profile("p1", "One renamed")));
        const QList<Profile> expected{profile("p1", "One renamed"), profile("p2", "Two")};
        QCOMPARE(awaitTask(store.list()), expected);
        // Pins the stored form: keys in this order, and unset optional fields left out.
        QCOMPARE(kv->values.value(profilesKey),
                 QStringLiteral(R"([{"id":"p1","name":"One renamed","controllers":[]},)"
                                R"({"id":"p2","name":"Two","controllers":[]}])"));
    }

    void removeClearsOnlyItsOwnSelection() {
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        SecureProfileStore store(kv);
        awaitTask(store.setSelectedId(std::nullopt)); // nothing selected yet: fine
        awaitTask(store.upsert(profile("p1", "One")));
        awaitTask(store.upsert(profile("p2", "Two")));
        awaitTask(store.setSelectedId(QStringLiteral("p1")));

        // "p2" is not the selected profile, so the selection has to survive its removal.
        awaitTask(store.remove(QStringLiteral("p2")));
        QCOMPARE(orAbsent(awaitTask(store.selectedId())), QStringLiteral("p1"));
        awaitTask(store.remove(QStringLiteral("p1")));
        QCOMPARE(orAbsent(awaitTask(store.selectedId())), QStringLiteral("<absent>"));
        // Removing the selected profile also removes the selection key, rather than leaving an id
        // without a profile.
        QVERIFY(!kv->values.contains(selectedKey));
        // The last removal leaves "[]" and not a missing key, which keeps the legacy list from
        // being migrated again.
        QCOMPARE(kv->values.value(profilesKey), QStringLiteral("[]"));
    }

    // Upsert and remove start from the stored list. If it cannot be parsed they have to fail
    // before writing; treating it as empty would replace all profiles with the new one.
    void damagedOrRefusedNeverOverwritesStoredProfiles() {
        auto kv = std::make_shared<InMemoryKeyValueStore>(Values{{profilesKey, "[{broken"}});
        SecureProfileStore store(kv);
        QVERIFY(!failureOf(store.list()).isEmpty());
        QVERIFY(!failureOf(store.upsert(profile("p1", "One"))).isEmpty());
        QVERIFY(!failureOf(store.remove(QStringLiteral("p1"))).isEmpty());
        QCOMPARE(kv->values.value(profilesKey), QStringLiteral("[{broken"));

        kv->values.insert(profilesKey, QStringLiteral(R"([{"id":"p1","name":"One"}])"));
        // Now the list is readable but writing is refused: both calls must report it and the old
        // text must remain.
        kv->refuseWrites = true;
        QVERIFY(!failureOf(store.upsert(profile("p2", "Two"))).isEmpty());
        QVERIFY(!failureOf(store.setSelectedId(QStringLiteral("p1"))).isEmpty());
        QCOMPARE(kv->values.value(profilesKey), QStringLiteral(R"([{"id":"p1","name":"One"}])"));
    }

    void overlappingChangesAllLand() {
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        // The delay keeps each change in progress while the next one starts. Without a queue, two
        // changes could read the same list and the later write would drop the earlier change.
        kv->latencyMs = 10;
        SecureProfileStore store(kv);
        awaitTask(store.upsert(profile("p0", "Zero")));
        // Started together, awaited afterwards.
        auto one = store.upsert(profile("p1", "One"));
        auto two = store.upsert(profile("p2", "Two"));
        auto gone = store.remove(QStringLiteral("p0"));
        awaitTask(std::move(one));
        awaitTask(std::move(two));
        awaitTask(std::move(gone));
        // All three changes took effect: "p0" is gone, and the two new profiles stand in the order
        // in which they were started.
        QCOMPARE(idsOf(awaitTask(store.list())), (QStringList{"p1", "p2"}));
    }

    // The fake keeps position on upsert like the real store, but removing the selected profile
    // leaves its id selected. A test that needs the selection cleared cannot rely on this fake.
    void fakeStoreKeepsSelectionOnRemove() {
        FakeProfileStore store({profile("p1", "One")}, QStringLiteral("p1"));
        awaitTask(store.upsert(profile("p2", "Two")));
        awaitTask(store.upsert(profile("p1", "Uno")));
        QCOMPARE(idsOf(awaitTask(store.list())), (QStringList{"p1", "p2"}));
        QCOMPARE(awaitTask(store.list()).first().name, QStringLiteral("Uno"));
        awaitTask(store.remove(QStringLiteral("p1")));
        QCOMPARE(idsOf(awaitTask(store.list())), QStringList{"p2"});
        QCOMPARE(orAbsent(awaitTask(store.selectedId())), QStringLiteral("p1"));
    }
};

QTEST_GUILESS_MAIN(TestProfileStore)
#include "test_profile_store.moc"
