/*
 * Exercises the app's secure storage end to end against a running keyring. Raw values are written,
 * moved between accessibility classes and removed, then profiles and settings are written by one
 * set of store objects and read back by another. Each asynchronous store call goes through
 * awaitTask, so every step finishes before the next check. initTestCase guards the rest: when the
 * environment does not declare a private keyring, it fails.
 */
#include "persistence/await_task.h"

#include "state/secure_profile_store.h"
#include "state/secure_settings_store.h"
#include "state/secure_storage.h"

#include <QTest>

/**
 * The application's secure store against a real Secret Service (gnome-keyring). It must run
 * inside the private D-Bus session that scripts/test starts, never against a user's keyring.
 */
class TestKeychain : public QObject {
    Q_OBJECT

    static QString read(KeyValueStore &store, const QString &key) {
        // Maps a missing item to a visible marker, so a comparison can tell "no item" from an item
        // holding an empty string.
        return awaitTask(store.read(key)).value_or(QStringLiteral("<absent>"));
    }

  private Q_SLOTS:
    // Qt Test runs none of the other test functions once this one fails, so no key is written to a
    // keyring that was not prepared for the tests.
    void initTestCase() {
        if (qEnvironmentVariable("QUORVEL_KEYRING_READY") != QLatin1String("1") ||
            qEnvironmentVariable("QUORVEL_PRIVATE_SESSION") != QLatin1String("1")) {
            QFAIL(
                "No private keyring: run the keychain tests through scripts/test (scripts/test -L keychain), "
                "which starts gnome-keyring in a throw-away D-Bus session.");
        }
    }

    // The first check expects the key to be absent, so the keyring must not hold a value left by
    // an earlier run.
    void writeReadRemove() {
        const QString key = QStringLiteral("keychain_test_value");
        // Quotes, braces and characters of two and three UTF-8 bytes show that text comes back
        // unchanged.
        const QString value = QStringLiteral(R"({"name":"Café ☕","apiKey":"k"})");
        auto store = appSecureStore();
        QCOMPARE(read(*store, key), QStringLiteral("<absent>"));
        awaitTask(store->write(key, value));
        QCOMPARE(read(*store, key), value);
        // Reads through a second appSecureStore() call, so the value cannot exist merely in the
        // object that wrote it.
        QCOMPARE(read(*appSecureStore(), key), value);
        awaitTask(store->write(key, QStringLiteral("second")));
        QCOMPARE(read(*store, key), QStringLiteral("second"));

        // The item lives in the current class only.
        KeychainStore legacy(KeychainAccessibility::firstUnlock);
        QCOMPARE(read(legacy, key), QStringLiteral("<absent>"));

        awaitTask(store->remove(key));
        QCOMPARE(read(*appSecureStore(), key), QStringLiteral("<absent>"));
        awaitTask(store->remove(key)); // removing a missing key is fine
    }

    // The single read through appSecureStore() is what triggers the move. The primary class must
    // be checked before it, because afterwards the item is expected there and gone from the legacy
    // class.
    void legacyItemMovesToTheCurrentClass() {
        const QString key = QStringLiteral("keychain_test_legacy");
        KeychainStore legacy(KeychainAccessibility::firstUnlock);
        KeychainStore primary(KeychainAccessibility::firstUnlockThisDevice);
        awaitTask(legacy.write(key, QStringLiteral("from an older version")));
        QCOMPARE(read(primary, key), QStringLiteral("<absent>"));

        QCOMPARE(read(*appSecureStore(), key), QStringLiteral("from an older version"));
        QCOMPARE(read(legacy, key), QStringLiteral("<absent>"));
        QCOMPARE(read(primary, key), QStringLiteral("from an older version"));

        // Removing through the application's store clears both classes.
        awaitTask(legacy.write(key, QStringLiteral("stale")));
        // Both classes hold the key here: the moved text in primary and "stale" in legacy. If only
        // the primary item were removed, the next read could move the stale one back.
        awaitTask(appSecureStore()->remove(key));
        QCOMPARE(read(primary, key), QStringLiteral("<absent>"));
        QCOMPARE(read(legacy, key), QStringLiteral("<absent>"));
    }

    // The profile list is compared as a whole, so the keyring must hold no other profiles when
    // this starts.
    void storesSurviveARestart() {
        Profile venue = Profile::create(QStringLiteral("Hotel"));
        SavedController controller;
        controller.id = QStringLiteral("https://10.0.0.1/proxy/network/integration/v1");
        controller.name = QStringLiteral("Lobby");
        controller.host = QStringLiteral("10.0.0.1");
        controller.apiKey = QStringLiteral("secret-api-key");
        controller.username = QStringLiteral("admin");
        controller.password = QStringLiteral("pw");
        controller.rememberAdminPassword = true;
        controller.lastUsedAt = QDateTime(QDate(2024, 5, 1), QTime(10, 0));
        venue = venue.withController(controller);
        Profile office;
        office.id = QStringLiteral("p-office");
        office.name = QStringLiteral("Office");
        const QDateTime created(QDate(2024, 5, 1), QTime(9, 30));

        {
            // The inner scope destroys the writing stores before the reading ones are built, so
            // nothing can be answered from their memory.
            SecureProfileStore profiles;
            awaitTask(profiles.upsert(venue));
            awaitTask(profiles.upsert(office));
            awaitTask(profiles.setSelectedId(venue.id));
            SecureSettingsStore settings;
            // Written as 120, 30 and expected back as 30, 120: presets come back in ascending
            // order.
            awaitTask(settings.setValidityPresets({120, 30}));
            awaitTask(settings.setLanguage(QStringLiteral("de")));
            awaitTask(settings.setVoucherPresets({{QStringLiteral("Day pass"), 1440, 2, 1}}));
            awaitTask(settings.recordVouchersCreated(4, created));
        }

        // A fresh start: new stores over a new appSecureStore().
        SecureProfileStore profiles;
        QCOMPARE(awaitTask(profiles.list()), (QList<Profile>{venue, office}));
        QCOMPARE(awaitTask(profiles.selectedId()).value_or(QString()), venue.id);
        SecureSettingsStore settings;
        QCOMPARE(awaitTask(settings.getValidityPresets()), (QList<int>{30, 120}));
        QCOMPARE(awaitTask(settings.getLanguage()).value_or(QString()), QStringLiteral("de"));
        QCOMPARE(awaitTask(settings.getVoucherPresets()).value_or(QList<VoucherPreset>{}),
                 (QList<VoucherPreset>{{QStringLiteral("Day pass"), 1440, 2, 1}}));
        const ReviewStats stats = awaitTask(settings.getReviewStats());
        QCOMPARE(stats.vouchersCreated, qint64(4));
        // The recorded moment is 9:30, but first use is compared with dayOf(created), not with the
        // exact time.
        QCOMPARE(stats.firstUse, std::optional<QDateTime>(dayOf(created)));

        // The venue is the selected profile, so removing it must also clear the stored selection,
        // as seen by a newly built store.
        awaitTask(profiles.remove(venue.id));
        QVERIFY(!awaitTask(SecureProfileStore().selectedId()));
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "test_keychain.moc"
