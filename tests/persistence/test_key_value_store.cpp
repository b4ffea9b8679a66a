/*
 * Checks how MigratingKeyValueStore moves values from older stores into the primary one. Each
 * store under test is wrapped in a RecordingStore, and the stores of one test share a log, so a
 * test can compare both the values left behind and the order of the calls. Values and refusals are
 * set directly on the inner in-memory stores, which keeps the setup out of the log. Two further
 * tests cover the in-memory store's own switches and the service names of KeychainStore.
 */
#include "recording_store.h"

#include <QTest>

using Values = QHash<QString, QString>;

class TestKeyValueStore : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are initialised in declaration order, so the log has to stand before the two
        // stores that share it, and both stores before the migrating store built from them.
        std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
        std::shared_ptr<RecordingStore> primary =
            std::make_shared<RecordingStore>(QStringLiteral("primary"), log);
        std::shared_ptr<RecordingStore> legacy =
            std::make_shared<RecordingStore>(QStringLiteral("legacy"), log);
        MigratingKeyValueStore store{primary, {legacy}};
    };

  private Q_SLOTS:
    // Each row streams its values in the order of these columns: the contents of both stores
    // before the read, what is refused, the result, the contents afterwards and the full call log.
    void migratingRead_data() {
        QTest::addColumn<Values>("primaryBefore");
        QTest::addColumn<Values>("legacyBefore");
        QTest::addColumn<bool>("primaryRefusesWrite");
        QTest::addColumn<bool>("legacyRefusesRemove");
        QTest::addColumn<QString>("expected"); // "!" = the read fails, "" = absent
        QTest::addColumn<Values>("primaryAfter");
        QTest::addColumn<Values>("legacyAfter");
        QTest::addColumn<QStringList>("calls");

        const Values none;
        const Values old{{QStringLiteral("k"), QStringLiteral("old")}};
        const Values fresh{{QStringLiteral("k"), QStringLiteral("new")}};
        QTest::newRow("nowhere") << none << none << false << false << QString() << none << none
                                 << QStringList{"primary:read:k", "legacy:read:k"};
        // The value leaves legacy before it is written to primary: "old" is read from legacy,
        // removed there, then stored in primary, so both stores never hold it at once.
        QTest::newRow("legacy only: moved, removal first")
            << none << old << false << false << "old" << old << none
            << QStringList{"primary:read:k", "legacy:read:k", "legacy:remove:k", "primary:write:k"};
        QTest::newRow("both: primary wins, legacy untouched")
            << fresh << old << false << false << "new" << fresh << old << QStringList{"primary:read:k"};
        // RecordingStore logs a call before passing it on, so the refused primary write still
        // appears. The fifth call then puts "old" back into legacy, and the read fails without the
        // value being lost.
        QTest::newRow("move refused: value back in legacy")
            << none << old << true << false << "!" << none << old
            << QStringList{"primary:read:k", "legacy:read:k", "legacy:remove:k", "primary:write:k",
                           "legacy:write:k"};
        // The log ends at the refused removal: no write to primary follows, so the value stays in
        // legacy alone.
        QTest::newRow("legacy removal refused: nothing moves")
            << none << old << false << true << "!" << none << old
            << QStringList{"primary:read:k", "legacy:read:k", "legacy:remove:k"};
    }

    void migratingRead() {
        // The alias Values is needed here, because QFETCH is a macro and would split
        // QHash<QString, QString> at its comma.
        QFETCH(Values, primaryBefore);
        QFETCH(Values, legacyBefore);
        QFETCH(bool, primaryRefusesWrite);
        QFETCH(bool, legacyRefusesRemove);
        QFETCH(QString, expected);
        QFETCH(Values, primaryAfter);
        QFETCH(Values, legacyAfter);
        QFETCH(QStringList, calls);

        Fixture f;
        // Filling the inner stores bypasses RecordingStore, so the log is still empty when the
        // read starts.
        f.primary->inner->values = primaryBefore;
        f.primary->inner->refuseWrites = primaryRefusesWrite;
        f.legacy->inner->values = legacyBefore;
        f.legacy->inner->refuseRemoves = legacyRefusesRemove;

        if (expected == QLatin1String("!")) {
            // Only the presence of a failure text is checked, not its wording. The checks on
            // stores and log below run after a failed read too.
            QVERIFY(!failureOf(f.store.read(QStringLiteral("k"))).isEmpty());
        } else {
            const auto value = awaitTask(f.store.read(QStringLiteral("k")));
            // An absent value becomes an empty string here, which is why the "nowhere" row expects
            // QString().
            QCOMPARE(value.value_or(QString()), expected);
        }
        QCOMPARE(f.primary->inner->values, primaryAfter);
        QCOMPARE(f.legacy->inner->values, legacyAfter);
        QCOMPARE(*f.log, calls);
    }

    void movedValueIsServedByPrimaryAfterwards() {
        Fixture f;
        f.legacy->inner->values.insert(QStringLiteral("k"), QStringLiteral("old"));
        QCOMPARE(orAbsent(awaitTask(f.store.read(QStringLiteral("k")))), QStringLiteral("old"));
        // The first read has logged the whole move. Clearing the log shows that the second read
        // asks primary alone and no longer touches legacy.
        f.log->clear();
        QCOMPARE(orAbsent(awaitTask(f.store.read(QStringLiteral("k")))), QStringLiteral("old"));
        QCOMPARE(*f.log, QStringList{"primary:read:k"});
    }

    // A failed move must leave a state from which the next read can start again: the value is back
    // in legacy, so once writes are allowed the same read moves it and empties legacy.
    void refusedMoveIsRetriedOnNextRead() {
        Fixture f;
        f.legacy->inner->values.insert(QStringLiteral("k"), QStringLiteral("old"));
        f.primary->inner->refuseWrites = true;
        QVERIFY(!failureOf(f.store.read(QStringLiteral("k"))).isEmpty());
        f.primary->inner->refuseWrites = false;
        QCOMPARE(orAbsent(awaitTask(f.store.read(QStringLiteral("k")))), QStringLiteral("old"));
        QCOMPARE(f.primary->inner->values.value(QStringLiteral("k")), QStringLiteral("old"));
        QVERIFY(f.legacy->inner->values.isEmpty());
    }

    // Builds its own stores, since Fixture has a single legacy store. The order of the list passed
    // to the constructor is the search order, so "one" is found first.
    void legacyStoresAreSearchedInOrder() {
        auto log = std::make_shared<QStringList>();
        auto primary = std::make_shared<RecordingStore>(QStringLiteral("primary"), log);
        auto first = std::make_shared<RecordingStore>(QStringLiteral("first"), log);
        auto second = std::make_shared<RecordingStore>(QStringLiteral("second"), log);
        first->inner->values.insert(QStringLiteral("k"), QStringLiteral("one"));
        second->inner->values.insert(QStringLiteral("k"), QStringLiteral("two"));
        MigratingKeyValueStore store(primary, {first, second});
        QCOMPARE(orAbsent(awaitTask(store.read(QStringLiteral("k")))), QStringLiteral("one"));
        // The search stops at the first hit, so the second store keeps its differing value.
        QCOMPARE(second->inner->values.value(QStringLiteral("k")), QStringLiteral("two"));
    }

    // A write does not clean up legacy. The stale value stays there but is hidden, as a read finds
    // "new" in primary first.
    void writeGoesToPrimaryOnly() {
        Fixture f;
        f.legacy->inner->values.insert(QStringLiteral("k"), QStringLiteral("stale"));
        awaitTask(f.store.write(QStringLiteral("k"), QStringLiteral("new")));
        QCOMPARE(*f.log, QStringList{"primary:write:k"});
        QCOMPARE(orAbsent(awaitTask(f.store.read(QStringLiteral("k")))), QStringLiteral("new"));
        QCOMPARE(f.legacy->inner->values.value(QStringLiteral("k")), QStringLiteral("stale"));

        // A refused write reaches the caller as a failure and leaves the earlier "new" in place.
        f.primary->inner->refuseWrites = true;
        QVERIFY(!failureOf(f.store.write(QStringLiteral("k"), QStringLiteral("newer"))).isEmpty());
        QCOMPARE(orAbsent(awaitTask(f.store.read(QStringLiteral("k")))), QStringLiteral("new"));
    }

    void removeClearsEveryStoreInOrder() {
        Fixture f;
        f.primary->inner->values.insert(QStringLiteral("a"), QStringLiteral("1"));
        f.legacy->inner->values.insert(QStringLiteral("a"), QStringLiteral("2"));
        f.legacy->inner->values.insert(QStringLiteral("b"), QStringLiteral("3"));
        // The three removals cover a key held by both stores, by legacy only and by neither.
        // awaitTask rethrows failures, so removing a missing key has to succeed.
        awaitTask(f.store.remove(QStringLiteral("a")));
        awaitTask(f.store.remove(QStringLiteral("b")));
        awaitTask(f.store.remove(QStringLiteral("missing")));
        QVERIFY(f.primary->inner->values.isEmpty());
        QVERIFY(f.legacy->inner->values.isEmpty());
        // Only the first two entries are compared, those of key "a": primary is cleared before
        // legacy.
        QCOMPARE(f.log->mid(0, 2), (QStringList{"primary:remove:a", "legacy:remove:a"}));
    }

    // With primary refusing, the removal ends before legacy is changed, so the caller sees a
    // failure and legacy still has its value.
    void refusedRemoveStopsBeforeLegacy() {
        Fixture f;
        f.legacy->inner->values.insert(QStringLiteral("a"), QStringLiteral("2"));
        f.primary->inner->refuseRemoves = true;
        QVERIFY(!failureOf(f.store.remove(QStringLiteral("a"))).isEmpty());
        QCOMPARE(f.legacy->inner->values.value(QStringLiteral("a")), QStringLiteral("2"));
    }

    void inMemoryStoreRefusesOnRequest() {
        InMemoryKeyValueStore store;
        store.refuseReads = true;
        QVERIFY(!failureOf(store.read(QStringLiteral("k"))).isEmpty());
        store.refuseReads = false;
        // With a latency set, the calls must still finish inside awaitTask, whose nested event
        // loop keeps running until the task is done.
        store.latencyMs = 5;
        awaitTask(store.write(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(orAbsent(awaitTask(store.read(QStringLiteral("k")))), QStringLiteral("v"));
    }

    // The service name follows from the accessibility class, and the default class differs from
    // firstUnlock. Only the names are compared; no entry is read or written.
    void keychainServicesDifferByClass() {
        const KeychainStore primary;
        const KeychainStore legacy(KeychainAccessibility::firstUnlock);
        QCOMPARE(primary.service(), QStringLiteral("quorvel.first_unlock_this_device"));
        QCOMPARE(legacy.service(), QStringLiteral("quorvel.first_unlock"));
    }
};

// Provides the QCoreApplication that the nested event loops of awaitTask run under, without
// needing a display. The .moc include below is required because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestKeyValueStore)
#include "test_key_value_store.moc"
