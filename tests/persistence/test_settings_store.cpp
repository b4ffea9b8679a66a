/*
 * Checks how app settings are turned into text in a key-value store and back. Most tests seed raw
 * values, call a getter of SecureSettingsStore and compare the result, or call a setter and
 * compare the stored text. Damaged values fall back to a default or to absent, whereas a refused
 * read or write fails the call. Review statistics get extra tests, as their counters depend on
 * earlier values and on calendar days. The end covers the in-memory variant and the day helper.
 */
#include "recording_store.h"

#include "state/secure_settings_store.h"

#include <QTest>

#include <functional>

using Values = QHash<QString, QString>;
using IntList = QList<int>;
using FlagGetter = std::function<QCoro::Task<bool>(SettingsStore &)>;
// Allows a getter to be a data column, so one test function can run all flag rows.
Q_DECLARE_METATYPE(FlagGetter)

class TestSettingsStore : public QObject {
    Q_OBJECT

    std::shared_ptr<InMemoryKeyValueStore> kv;
    // The same test object runs all test functions, so these two members outlast a single test. A
    // test that uses them has to call storeWith() first, or it would see the values and refusals
    // of the test before.
    std::unique_ptr<SecureSettingsStore> store;

    // Replaces both members together; the storage comes first because the new settings store is
    // built on it.
    void storeWith(const Values &values) {
        kv = std::make_shared<InMemoryKeyValueStore>(values);
        store = std::make_unique<SecureSettingsStore>(kv);
    }

  private Q_SLOTS:
    void validityPresetsRead_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<IntList>("expected");
        // The list returned when nothing usable is stored, whether the key is absent, empty or
        // full of invalid parts.
        const IntList fallback{30, 60, 1440};
        QTest::newRow("absent") << std::optional<QString>() << fallback;
        QTest::newRow("empty") << std::optional<QString>("") << fallback;
        QTest::newRow("no valid number") << std::optional<QString>("abc,,0,-5") << fallback;
        // Spaces are trimmed, "abc" is dropped, the second 30 is a duplicate, and 0 and 2000000
        // are out of range. The remaining 1440 and 30 are returned in ascending order.
        QTest::newRow("mixed") << std::optional<QString>("1440, 30,abc,30,0,2000000") << IntList{30, 1440};
        // At most eight values are kept, and sorting comes before the cut: 90 is first in the text
        // but largest, so it is the one dropped.
        QTest::newRow("nine values") << std::optional<QString>("90,60,45,30,25,20,15,10,5")
                                     << IntList{5, 10, 15, 20, 25, 30, 45, 60};
        // A number too large to convert is skipped like any other invalid part; one valid value is
        // enough to avoid the fallback.
        QTest::newRow("overflowing number")
            << std::optional<QString>("99999999999999999999,15") << IntList{15};
    }

    void validityPresetsRead() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(IntList, expected);
        // An unset optional leaves the key out entirely, which keeps "absent" apart from "empty".
        storeWith(stored ? Values{{QStringLiteral("validity_presets_minutes"), *stored}} : Values{});
        QCOMPARE(awaitTask(store->getValidityPresets()), expected);
    }

    void validityPresetsWrite() {
        storeWith({});
        // The setter applies the same limit as the getter, so the ninth value, 90, is not stored.
        awaitTask(store->setValidityPresets({5, 10, 15, 20, 25, 30, 45, 60, 90}));
        QCOMPARE(kv->values.value(QStringLiteral("validity_presets_minutes")),
                 QStringLiteral("5,10,15,20,25,30,45,60"));
        // Nothing valid remains, so empty text is written. The "<absent>" default proves that the
        // key exists, and the next read gives the fallback list.
        awaitTask(store->setValidityPresets({0, 2000000}));
        QCOMPARE(kv->values.value(QStringLiteral("validity_presets_minutes"), QStringLiteral("<absent>")),
                 QString());
        QCOMPARE(awaitTask(store->getValidityPresets()), (IntList{30, 60, 1440}));
    }

    void flags_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<FlagGetter>("get");
        QTest::addColumn<bool>("expected");

        // Each getter takes the store as an argument, because the rows are built before the row's
        // own store exists.
        const FlagGetter onboarding = [](SettingsStore &s) { return s.getOnboardingSeen(); };
        const FlagGetter biometric = [](SettingsStore &s) { return s.getBiometricLock(); };
        const FlagGetter menuBar = [](SettingsStore &s) { return s.getMenuBarMode(); };
        const FlagGetter wifi = [](SettingsStore &s) { return s.getWifiVisible(); };
        const std::optional<QString> absent;
        QTest::newRow("onboarding absent") << "onboarding_seen" << absent << onboarding << false;
        QTest::newRow("onboarding true")
            << "onboarding_seen" << std::optional<QString>("true") << onboarding << true;
        // The comparison is case-sensitive: "TRUE" does not switch the flag on.
        QTest::newRow("onboarding TRUE")
            << "onboarding_seen" << std::optional<QString>("TRUE") << onboarding << false;
        QTest::newRow("biometric yes")
            << "biometric_lock_enabled" << std::optional<QString>("yes") << biometric << false;
        QTest::newRow("biometric true")
            << "biometric_lock_enabled" << std::optional<QString>("true") << biometric << true;
        QTest::newRow("menu bar absent") << "menu_bar_mode_enabled" << absent << menuBar << false;
        QTest::newRow("menu bar true")
            << "menu_bar_mode_enabled" << std::optional<QString>("true") << menuBar << true;
        // This flag defaults to on, the opposite of the others. An unknown text such as "no" keeps
        // it on, while "false" turns it off.
        QTest::newRow("wifi absent") << "wifi_visible" << absent << wifi << true;
        QTest::newRow("wifi no") << "wifi_visible" << std::optional<QString>("no") << wifi << true;
        QTest::newRow("wifi false") << "wifi_visible" << std::optional<QString>("false") << wifi << false;
    }

    void flags() {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, stored);
        QFETCH(FlagGetter, get);
        QFETCH(bool, expected);
        storeWith(stored ? Values{{key, *stored}} : Values{});
        QCOMPARE(awaitTask(get(*store)), expected);
    }

    void flagsAreWrittenAsText() {
        storeWith({});
        awaitTask(store->setOnboardingSeen());
        awaitTask(store->setBiometricLock(true));
        awaitTask(store->setMenuBarMode(false));
        awaitTask(store->setWifiVisible(false));
        const Values expected{{"onboarding_seen", "true"},
                              {"biometric_lock_enabled", "true"},
                              {"menu_bar_mode_enabled", "false"},
                              {"wifi_visible", "false"}};
        // Comparing the whole map also shows that the four setters write no other keys.
        QCOMPARE(kv->values, expected);
    }

    void language() {
        // A stored language that is not accepted reads as absent instead of being passed on.
        storeWith({{QStringLiteral("app_language"), QStringLiteral("fr")}});
        QVERIFY(!awaitTask(store->getLanguage()));
        awaitTask(store->setLanguage(QStringLiteral("de")));
        QCOMPARE(orAbsent(awaitTask(store->getLanguage())), QStringLiteral("de"));
        // Clearing the language removes the key rather than storing empty text.
        awaitTask(store->setLanguage(std::nullopt));
        QVERIFY(!kv->values.contains(QStringLiteral("app_language")));
    }

    void lastCustomMinutes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("expected"); // 0 = absent
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-5" << qint64(0);
        QTest::newRow("text") << "soon" << qint64(0);
        QTest::newRow("value") << "90" << qint64(90);
        // The upper limit of the validity presets, which drops 2000000, does not apply here.
        QTest::newRow("above the validity range") << "5000000" << qint64(5000000);
    }

    void lastCustomMinutes() {
        QFETCH(QString, stored);
        QFETCH(qint64, expected);
        storeWith({{QStringLiteral("last_custom_minutes"), stored}});
        // Absent is turned into 0 to match the expected column.
        QCOMPARE(awaitTask(store->getLastCustomMinutes()).value_or(0), expected);
    }

    void voucherPresets() {
        storeWith({});
        QVERIFY(!awaitTask(store->getVoucherPresets()));
        // The first label is trimmed to "Day pass", the second equals it when case is ignored, and
        // the third is empty. One preset is left, with the numbers of the first.
        awaitTask(
            store->setVoucherPresets({{" Day pass ", 1440, 2, 3}, {"DAY PASS", 60, 1, 1}, {"", 60, 1, 1}}));
        QCOMPARE(kv->values.value(QStringLiteral("voucher_presets")),
                 QStringLiteral(R"([{"label":"Day pass","minutes":1440,"guests":2,"count":3}])"));
        QCOMPARE(awaitTask(store->getVoucherPresets()).value_or(QList<VoucherPreset>{}),
                 (QList<VoucherPreset>{{"Day pass", 1440, 2, 3}}));
        // With only a blank label nothing is left to store, and the key is removed. The validity
        // presets store empty text in the same situation.
        awaitTask(store->setVoucherPresets({{"  ", 60, 1, 1}}));
        QVERIFY(!kv->values.contains(QStringLiteral("voucher_presets")));

        // Broken JSON reads as no presets; the getter does not fail.
        kv->values.insert(QStringLiteral("voucher_presets"), QStringLiteral("{not json"));
        QVERIFY(!awaitTask(store->getVoucherPresets()));
    }

    void reviewStatsCountActiveDays() {
        storeWith({});
        // Morning and evening share a date, while evening and nextDay are two seconds apart but on
        // different dates. Active days must follow the calendar, not the time passed.
        const QDateTime morning(QDate(2024, 5, 1), QTime(9, 15));
        const QDateTime evening(QDate(2024, 5, 1), QTime(23, 59, 59));
        const QDateTime nextDay(QDate(2024, 5, 2), QTime(0, 0, 1));
        const QDateTime firstDay(QDate(2024, 5, 1), QTime(0, 0));

        ReviewStats stats = awaitTask(store->recordVouchersCreated(3, morning));
        QCOMPARE(stats.vouchersCreated, qint64(3));
        QCOMPARE(stats.activeDays, qint64(1));
        // The voucher count grows from 3 to 5, but the day was already counted, so activeDays
        // stays at 1.
        stats = awaitTask(store->recordVouchersCreated(2, evening));
        QCOMPARE(stats.vouchersCreated, qint64(5));
        QCOMPARE(stats.activeDays, qint64(1));
        stats = awaitTask(store->recordVouchersCreated(1, nextDay));
        QCOMPARE(stats.activeDays, qint64(2));
        // First use is kept as the midnight that starts the day, not as 9:15, and later calls do
        // not move it.
        QCOMPARE(stats.firstUse, std::optional<QDateTime>(firstDay));
        QCOMPARE(stats.lastActiveDay, std::optional<QDateTime>(QDateTime(QDate(2024, 5, 2), QTime(0, 0))));
        // The returned statistics must match what was stored, here 3 + 2 + 1 = 6 vouchers.
        QCOMPARE(awaitTask(store->getReviewStats()), stats);
        QCOMPARE(kv->values.value(QStringLiteral("review_first_use")),
                 QStringLiteral("2024-05-01T00:00:00.000"));
        QCOMPARE(kv->values.value(QStringLiteral("review_vouchers_created")), QStringLiteral("6"));

        const QDateTime promptTime(QDate(2024, 5, 3), QTime(14, 30, 5, 120));
        awaitTask(store->setReviewPrompted(promptTime, QStringLiteral("1.2.0")));
        stats = awaitTask(store->getReviewStats());
        QCOMPARE(stats.promptedVersion, std::optional<QString>("1.2.0"));
        // Unlike the day fields, the prompt time is kept to the millisecond. Its text, checked
        // next, has no zone suffix.
        QCOMPARE(stats.promptedAt, std::optional<QDateTime>(promptTime));
        QCOMPARE(kv->values.value(QStringLiteral("review_prompted_at")),
                 QStringLiteral("2024-05-03T14:30:05.120"));
    }

    void overlappingCreationsAreAllCounted() {
        storeWith({});
        // The delay lets the second call start while the first is unfinished. If both read the old
        // count, one addition would be lost.
        kv->latencyMs = 5;
        const QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
        auto first = store->recordVouchersCreated(2, now);
        auto second = store->recordVouchersCreated(3, now);
        awaitTask(std::move(first));
        // The second result already includes the first call, 2 + 3 = 5, although it was started
        // before that call had finished.
        const ReviewStats stats = awaitTask(std::move(second));
        QCOMPARE(stats.vouchersCreated, qint64(5));
        QCOMPARE(stats.activeDays, qint64(1));
        QCOMPARE(awaitTask(store->getReviewStats()), stats);
    }

    // Each value is wrong in its own way: a word, a fraction, empty text, and a date of the right
    // shape with month 13 and day 45. Every field falls back to its default and the call succeeds.
    void damagedReviewStatsReadAsDefaults() {
        storeWith({{"review_vouchers_created", "many"},
                   {"review_active_days", "2.5"},
                   {"review_first_use", ""},
                   {"review_last_active_day", "yesterday"},
                   {"review_prompted_at", "2024-13-45T00:00:00"}});
        QCOMPARE(awaitTask(store->getReviewStats()), ReviewStats{});
    }

    void refusedWritesFailTheCall() {
        storeWith({{QStringLiteral("wifi_visible"), QStringLiteral("false")}});
        kv->refuseWrites = true;
        QVERIFY(!failureOf(store->setWifiVisible(true)).isEmpty());
        QVERIFY(!failureOf(store->recordVouchersCreated(1, QDateTime::currentDateTime())).isEmpty());
        QCOMPARE(kv->values.value(QStringLiteral("wifi_visible")), QStringLiteral("false"));
        kv->refuseWrites = false;
        // Writes are allowed again so that the read is tested alone. The getter must fail here;
        // returning its default of true would hide that storage could not be read.
        kv->refuseReads = true;
        QVERIFY(!failureOf(store->getWifiVisible()).isEmpty());
    }

    // The in-memory store has to sort, drop duplicates and reject 0 like the stored version, so
    // that tests using it see the same lists and the same default for wifi.
    void inMemorySettingsNormaliseAlike() {
        InMemorySettingsStore memory;
        awaitTask(memory.setValidityPresets({90, 30, 30, 0}));
        QCOMPARE(awaitTask(memory.getValidityPresets()), (IntList{30, 90}));
        QVERIFY(awaitTask(memory.getWifiVisible()));
    }

    // A QDateTime made without a zone is local time, so the first case holds anywhere. The second
    // depends on the machine: 22:30 UTC falls on 2 June only where local time is at least 90
    // minutes ahead, as in Berlin, where it is 00:30 in summer.
    void dayOfIsLocalMidnight() {
        QCOMPARE(dayOf(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999))),
                 QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        // 22:30 UTC is already the next day in Berlin.
        QCOMPARE(dayOf(QDateTime(QDate(2024, 6, 1), QTime(22, 30), Qt::UTC)),
                 QDateTime(QDate(2024, 6, 2), QTime(0, 0)));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
