/*
 * Checks how manual WiFi networks, password overrides and hidden networks are kept as JSON text in
 * a key-value store. Most slots seed raw text with storeWith, run the store's tasks to their end
 * with awaitTask, and compare both the records returned and the exact text left in kv. Manual
 * networks and overrides each use one key holding all scopes, with "*" as a wildcard that applies
 * to every scope, while hidden networks have a key per scope. The last slots start changes without
 * waiting in between, let a write be refused, and exercise the in-memory variant.
 */
#include "recording_store.h"

#include "state/wifi_password_store.h"

#include <QTest>

using Values = QHash<QString, QString>;

namespace {

// The slots write under these names directly, so they must equal the store's own keys; otherwise
// the seeded text would not be found.
const QString manualKey = QStringLiteral("wifi_manual_networks");
const QString overridesKey = QStringLiteral("wifi_password_overrides");

/** "name=password" per network (password "-" when absent), in order. */
QStringList describe(const QList<WifiNetwork> &networks) {
    QStringList out;
    for (const WifiNetwork &n : networks) {
        // A password that is present but empty would give "name=", so the output tells unset from
        // empty.
        out.append(n.name + QLatin1Char('=') + n.password.value_or(QStringLiteral("-")));
        // A manual network must have the id "manual:" plus its name, be marked manual and not be a
        // guest network. A record that breaks this adds an item to the list, which makes the
        // caller's comparison fail.
        if (n.id != QStringLiteral("manual:") + n.name || !n.manual || n.guest)
            out.append(QStringLiteral("<bad record>"));
    }
    return out;
}

QStringList describe(const WifiOverrides &overrides) {
    QStringList out;
    // The overrides come as ordered pairs, so their order is compared too.
    for (const auto &[ssid, password] : overrides)
        out.append(ssid + QLatin1Char('=') + password);
    return out;
}

QStringList sorted(const QSet<QString> &set) {
    // A QSet has no fixed order; sorting makes the comparison repeatable.
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

} // namespace

class TestWifiPasswordStore : public QObject {
    Q_OBJECT

    std::shared_ptr<InMemoryKeyValueStore> kv;
    std::unique_ptr<SecureWifiPasswordStore> store;

    // Replaces both objects, because Qt Test runs all slots on one instance and the previous
    // slot's data would otherwise still be there. A slot has to call this before it uses store.
    // The pointer kv is shared with the store, so a test can look at the stored text and set the
    // latency while the store is in use.
    void storeWith(const Values &values) {
        kv = std::make_shared<InMemoryKeyValueStore>(values);
        store = std::make_unique<SecureWifiPasswordStore>(kv);
    }

  private Q_SLOTS:
    void bareManualArrayIsTheWildcardScope() {
        storeWith({{manualKey, R"([{"ssid":"Cafe","password":"x"},{"ssid":"Lobby","password":""}])"}});
        // An array without a scope object around it applies to any scope. The empty password of
        // "Lobby" reads as no password.
        QCOMPARE(describe(awaitTask(store->manualNetworks(QStringLiteral("any")))),
                 (QStringList{"Cafe=x", "Lobby=-"}));
        awaitTask(store->addManual(QStringLiteral("A"), QStringLiteral("Office"), QStringLiteral("y")));
        // The first write turns the array into an object: the old entries move under "*"
        // unchanged, and the new one goes under its own scope.
        QCOMPARE(kv->values.value(manualKey),
                 QStringLiteral(R"({"*":[{"ssid":"Cafe","password":"x"},{"ssid":"Lobby","password":""}],)"
                                R"("A":[{"ssid":"Office","password":"y"}]})"));
        // A scope's own networks come before the wildcard ones.
        QCOMPARE(describe(awaitTask(store->manualNetworks(QStringLiteral("A")))),
                 (QStringList{"Office=y", "Cafe=x", "Lobby=-"}));
    }

    void manualSsidsMatchIgnoringCase() {
        storeWith({});
        const QString a = QStringLiteral("A");
        awaitTask(store->addManual(a, QStringLiteral("Office"), QStringLiteral("1")));
        awaitTask(store->addManual(a, QStringLiteral("Lobby"), QString()));
        awaitTask(store->addManual(a, QStringLiteral("office"), QStringLiteral("2")));
        // "office" took the place of "Office" at the front of the list, with the new spelling and
        // password, rather than being appended as a second network.
        QCOMPARE(describe(awaitTask(store->manualNetworks(a))), (QStringList{"office=2", "Lobby=-"}));
        awaitTask(store->removeManual(a, QStringLiteral("OFFICE")));
        QCOMPARE(describe(awaitTask(store->manualNetworks(a))), QStringList{"Lobby=-"});
    }

    void scopeEntriesShadowWildcardEntries() {
        // "Lobby" in scope A hides the wildcard's "LOBBY". Elements with an empty or missing ssid,
        // or that are no object, are skipped, and the text stored for B counts as no entries, so B
        // sees the wildcard ones alone.
        storeWith(
            {{manualKey,
              R"({"*":[{"ssid":"LOBBY","password":"w"},{"ssid":"Bar"}],)"
              R"("A":[{"ssid":"Lobby","password":"a"},{"ssid":"","password":"p"},{"password":"q"},3],"B":"junk"})"}});
        QCOMPARE(describe(awaitTask(store->manualNetworks(QStringLiteral("A")))),
                 (QStringList{"Lobby=a", "Bar=-"}));
        QCOMPARE(describe(awaitTask(store->manualNetworks(QStringLiteral("B")))),
                 (QStringList{"LOBBY=w", "Bar=-"}));

        // Removing in one scope also removes the wildcard entry, for every scope.
        awaitTask(store->removeManual(QStringLiteral("A"), QStringLiteral("lobby")));
        QCOMPARE(describe(awaitTask(store->manualNetworks(QStringLiteral("B")))), QStringList{"Bar=-"});
    }

    void mixedOverrideForms() {
        // Two forms share one object: a plain value such as "Cafe":"x" is a wildcard override for
        // that network, while an object such as "B" holds the overrides of a scope. The number 5
        // is read as the text "5".
        storeWith({{overridesKey, R"({"Cafe":"x","B":{"Office":"y","Cafe":"b"},"Spa":5})"}});
        // Wildcard overrides come first and a scope's value replaces the wildcard's in place, so
        // "Cafe" keeps its position with B's password and "Office" follows at the end.
        QCOMPARE(describe(awaitTask(store->overrides(QStringLiteral("B")))),
                 (QStringList{"Cafe=b", "Spa=5", "Office=y"}));
        QCOMPARE(describe(awaitTask(store->overrides(QStringLiteral("D")))),
                 (QStringList{"Cafe=x", "Spa=5"}));

        awaitTask(store->setOverride(QStringLiteral("D"), QStringLiteral("Office"), QStringLiteral("d")));
        // A write gathers the plain values under "*" and stores the number as text. Scope B stays
        // as it was and D is appended.
        QCOMPARE(kv->values.value(overridesKey),
                 QStringLiteral(
                     R"({"B":{"Office":"y","Cafe":"b"},"*":{"Cafe":"x","Spa":"5"},"D":{"Office":"d"}})"));
        // The rewrite must not change what another scope reads.
        QCOMPARE(describe(awaitTask(store->overrides(QStringLiteral("B")))),
                 (QStringList{"Cafe=b", "Spa=5", "Office=y"}));
    }

    void clearingAnOverrideClearsTheWildcardOne() {
        storeWith({{overridesKey, R"({"Cafe":"x","B":{"Office":"y"}})"}});
        // An empty password clears the override, just as std::nullopt does. B has no "Cafe" of its
        // own, so the entry that goes is the wildcard one, and scope D loses it as well.
        awaitTask(store->setOverride(QStringLiteral("B"), QStringLiteral("Cafe"), QString()));
        QCOMPARE(describe(awaitTask(store->overrides(QStringLiteral("B")))), QStringList{"Office=y"});
        QVERIFY(awaitTask(store->overrides(QStringLiteral("D"))).isEmpty());
        // The emptied wildcard object stays in the text as "*":{}.
        QCOMPARE(kv->values.value(overridesKey), QStringLiteral(R"({"B":{"Office":"y"},"*":{}})"));

        // Exact keys only: "office" does not clear "Office".
        awaitTask(store->setOverride(QStringLiteral("B"), QStringLiteral("office"), std::nullopt));
        QCOMPARE(describe(awaitTask(store->overrides(QStringLiteral("B")))), QStringList{"Office=y"});
    }

    void wrongRootShapesReadAsEmpty_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << R"("text")";
        QTest::newRow("number") << "5";
        QTest::newRow("empty text") << "";
    }

    void wrongRootShapesReadAsEmpty() {
        QFETCH(QString, stored);
        // An array is a valid root for manual networks but not for overrides, so the "number" row
        // gives the overrides an array instead of 5.
        storeWith({{manualKey, stored}, {overridesKey, stored == "5" ? QStringLiteral("[1,2]") : stored}});
        QVERIFY(awaitTask(store->manualNetworks(QStringLiteral("A"))).isEmpty());
        QVERIFY(awaitTask(store->overrides(QStringLiteral("A"))).isEmpty());
        awaitTask(store->addManual(QStringLiteral("A"), QStringLiteral("X"), QString()));
        // A write replaces a root of the wrong shape with a new object; nothing of the old value
        // is carried over.
        QCOMPARE(kv->values.value(manualKey), QStringLiteral(R"({"A":[{"ssid":"X","password":""}]})"));
    }

    void invalidJsonFailsAndStays() {
        storeWith({{manualKey, "{broken"}, {overridesKey, "{broken"}});
        // Text that is no JSON at all fails the task, unlike valid JSON of the wrong shape, which
        // reads as empty.
        QVERIFY(!failureOf(store->manualNetworks(QStringLiteral("A"))).isEmpty());
        QVERIFY(!failureOf(store->addManual(QStringLiteral("A"), QStringLiteral("X"), QString())).isEmpty());
        QVERIFY(!failureOf(store->overrides(QStringLiteral("A"))).isEmpty());
        QVERIFY(!failureOf(store->setOverride(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("p")))
                     .isEmpty());
        // The failed writes must leave the text alone: starting again from an empty object would
        // discard whatever was stored.
        QCOMPARE(kv->values.value(manualKey), QStringLiteral("{broken"));
        QCOMPARE(kv->values.value(overridesKey), QStringLiteral("{broken"));
    }

    void hiddenSetsAreSortedByCodeUnits() {
        const QString key = SecureWifiPasswordStore::hiddenKey(QStringLiteral("A"));
        storeWith({{key, R"(["b","a"])"}});
        QCOMPARE(sorted(awaitTask(store->hiddenNetworks(QStringLiteral("A")))), (QStringList{"a", "b"}));
        awaitTask(store->setNetworkHidden(QStringLiteral("A"), QStringLiteral("Z"), true));
        // "Z" is U+005A and "a" is U+0061, so capitals sort first. A locale-aware order would
        // usually put "Z" last.
        QCOMPARE(kv->values.value(key), QStringLiteral(R"(["Z","a","b"])"));
        awaitTask(store->setNetworkHidden(QStringLiteral("A"), QStringLiteral("a"), false));
        QCOMPARE(kv->values.value(key), QStringLiteral(R"(["Z","b"])"));
        QVERIFY(awaitTask(store->hiddenNetworks(QStringLiteral("B"))).isEmpty());
    }

    void hiddenKeys_data() {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty scope") << ""
                                     << "wifi_hidden_";
        // The scope is appended as Base64 with its padding kept: "a" is one byte and gives "YQ==".
        QTest::newRow("padding") << "a"
                                 << "wifi_hidden_YQ==";
        QTest::newRow("url-safe alphabet") << "?" "?>"
                                           << "wifi_hidden_Pz8-";
        QTest::newRow("controller id") << "https://h/x"
                                       << "wifi_hidden_aHR0cHM6Ly9oL3g=";
    }

    void hiddenKeys() {
        QFETCH(QString, scope);
        QFETCH(QString, key);
        QCOMPARE(SecureWifiPasswordStore::hiddenKey(scope), key);
        // A real write must land under the same key, and under no other.
        storeWith({});
        awaitTask(store->setNetworkHidden(scope, QStringLiteral("Guest"), true));
        QCOMPARE(kv->values.keys(), QStringList{key});
    }

    void invalidHiddenSets_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Invalid hidden WiFi preferences");
        QTest::newRow("object") << R"({"a":true})" << invalid;
        // One element of the wrong type makes the whole list invalid, whereas the list of manual
        // networks just skips such elements.
        QTest::newRow("array with a number") << R"(["a",1])" << invalid;
        QTest::newRow("text") << R"("a")" << invalid;
        QTest::newRow("not JSON") << "[a"
                                  << "Stored WiFi preferences are not valid JSON";
    }

    void invalidHiddenSets() {
        QFETCH(QString, stored);
        QFETCH(QString, error);
        const QString key = SecureWifiPasswordStore::hiddenKey(QStringLiteral("A"));
        storeWith({{key, stored}});
        QCOMPARE(failureOf(store->hiddenNetworks(QStringLiteral("A"))), error);
        // A change reads the stored set first, so it fails with the same message as a plain read
        // and writes nothing.
        QCOMPARE(failureOf(store->setNetworkHidden(QStringLiteral("A"), QStringLiteral("X"), true)), error);
        QCOMPARE(kv->values.value(key), stored);
    }

    void quickChangesDoNotOverwriteEachOther() {
        storeWith({});
        // The delay keeps one change unfinished while the next is started. Without a queue they
        // would all read the same starting state, and the last write would discard the others.
        kv->latencyMs = 10;
        const QString a = QStringLiteral("A");
        // Started together, awaited afterwards: each one must see the result of the one before.
        auto first = store->setNetworkHidden(a, QStringLiteral("X"), true);
        auto second = store->setNetworkHidden(a, QStringLiteral("Y"), true);
        auto third = store->setNetworkHidden(a, QStringLiteral("X"), false);
        auto addOne = store->addManual(a, QStringLiteral("One"), QString());
        auto addTwo = store->addManual(a, QStringLiteral("Two"), QString());
        auto setOne = store->setOverride(a, QStringLiteral("One"), QStringLiteral("1"));
        auto setTwo = store->setOverride(a, QStringLiteral("Two"), QStringLiteral("2"));
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        awaitTask(std::move(third));
        awaitTask(std::move(addOne));
        awaitTask(std::move(addTwo));
        awaitTask(std::move(setOne));
        awaitTask(std::move(setTwo));
        // X added, Y added, X removed: only Y is left if the three ran in the order they were
        // started.
        QCOMPARE(kv->values.value(SecureWifiPasswordStore::hiddenKey(a)), QStringLiteral(R"(["Y"])"));
        QCOMPARE(describe(awaitTask(store->manualNetworks(a))), (QStringList{"One=-", "Two=-"}));
        QCOMPARE(describe(awaitTask(store->overrides(a))), (QStringList{"One=1", "Two=2"}));
    }

    void failedHiddenWriteDoesNotStopTheQueue() {
        auto log = std::make_shared<QStringList>();
        auto recording = std::make_shared<RecordingStore>(QStringLiteral("kv"), log);
        recording->inner->latencyMs = 10;
        // The first write is the one for X. Its failure has to reach the task that asked for it,
        // while the change for Y, already waiting, still runs.
        recording->refuseWriteNumber = 1;
        SecureWifiPasswordStore wifi(recording);
        auto refused = wifi.setNetworkHidden(QStringLiteral("A"), QStringLiteral("X"), true);
        auto next = wifi.setNetworkHidden(QStringLiteral("A"), QStringLiteral("Y"), true);
        QCOMPARE(failureOf(std::move(refused)), QStringLiteral("refused"));
        awaitTask(std::move(next));
        // X is missing, so the refused change left nothing behind for the next one to build on.
        QCOMPARE(sorted(awaitTask(wifi.hiddenNetworks(QStringLiteral("A")))), QStringList{"Y"});
    }

    void inMemoryStoreSharesManualAndOverrides() {
        InMemoryWifiPasswordStore memory;
        // This store starts with one override, for "Guest WiFi", which the last step clears.
        QCOMPARE(awaitTask(memory.overrides(QStringLiteral("A"))).size(), 1);
        QCOMPARE(awaitTask(memory.overrides(QStringLiteral("A"))).first().first,
                 QStringLiteral("Guest WiFi"));
        awaitTask(memory.addManual(QStringLiteral("A"), QStringLiteral("Office"), QStringLiteral("1")));
        awaitTask(memory.addManual(QStringLiteral("B"), QStringLiteral("OFFICE"), QString()));
        // Added under A, replaced under B and read under C: manual networks ignore the scope here,
        // and names still match regardless of case.
        QCOMPARE(describe(awaitTask(memory.manualNetworks(QStringLiteral("C")))), QStringList{"OFFICE=-"});
        awaitTask(memory.setNetworkHidden(QStringLiteral("A"), QStringLiteral("Office"), true));
        // Hidden networks stay separate per scope in this store too.
        QVERIFY(awaitTask(memory.hiddenNetworks(QStringLiteral("B"))).isEmpty());
        awaitTask(memory.setOverride(QStringLiteral("B"), QStringLiteral("Guest WiFi"), std::nullopt));
        QVERIFY(awaitTask(memory.overrides(QStringLiteral("A"))).isEmpty());
    }
};

// Awaiting tasks with a delay needs an event loop, which the core application made here provides
// without a GUI.
QTEST_GUILESS_MAIN(TestWifiPasswordStore)
#include "test_wifi_password_store.moc"
