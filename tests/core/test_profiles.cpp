/*
 * Checks how profiles and saved controllers are written to JSON, read back from damaged or older
 * data, and changed by their copying operations. The write tests compare the exact text, so key
 * order and the conditions for leaving a key out are part of what is fixed, and then read the
 * result back. The read tests feed loosely formed JSON and expect defaults instead of failures.
 * The rest covers which site is chosen after connecting, which controller counts as active, and
 * how ids and equality work.
 */
#include "models/site_choice.h"
#include "models/profile.h"

#include <QTest>

namespace {

// Comparing text instead of JSON values makes the order of the keys count.
QString dumped(const Json &j) { return QString::fromUtf8(json::dump(j)); }

// Fills only the fields that are always written and leaves the optional ones unset, so its JSON is
// the shortest form. The name depends on the id: "b" gives "Name b".
SavedController controller(const QString &id) {
    SavedController c;
    c.id = id;
    c.name = QStringLiteral("Name ") + id;
    c.host = QStringLiteral("10.0.0.1");
    c.apiKey = QStringLiteral("key");
    return c;
}

Profile profileWith(std::initializer_list<QString> ids) {
    Profile p;
    p.id = QStringLiteral("p1");
    // The accented letter shows that text outside ASCII is written as it is, not as an escape
    // sequence.
    p.name = QStringLiteral("Café");
    for (const auto &id : ids)
        p.controllers.append(controller(id));
    return p;
}

} // namespace

class TestProfiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The variant number tells the test which optional fields to set before writing: 0 sets none,
    // 1 nearly all, 2 a password without permission to keep it, and 3 the same plus proxy and
    // kind.
    void controllerJsonOrderAndConditions_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("variant");
        QTest::newRow("minimal") << R"({"id":"a","name":"Name a","host":"10.0.0.1","apiKey":"key"})" << 0;
        QTest::newRow("everything")
            << R"({"id":"a","name":"Name a","host":"10.0.0.1","apiKey":"key","username":"admin","password":"pw","rememberAdminPassword":true,"certFingerprint":"ab12","viaProxy":true,"lastUsedAt":"2024-05-01T10:00:00.250","siteId":"s-terrace"})"
            << 1;
        // The controller does hold a password in memory, but with the remember flag off neither
        // the password nor the flag is written.
        QTest::newRow("password not remembered is left out")
            << R"({"id":"a","name":"Name a","host":"10.0.0.1","apiKey":"key","username":"admin"})" << 2;
        QTest::newRow("the kind of controller")
            << R"({"id":"a","name":"Name a","host":"10.0.0.1","apiKey":"key","username":"admin","viaProxy":true,"kind":"selfHosted"})"
            << 3;
    }
    void controllerJsonOrderAndConditions() {
        QFETCH(QString, expected);
        QFETCH(int, variant);
        SavedController c = controller(QStringLiteral("a"));
        // Shared by variants 1 to 3. Only variant 1 also sets the remember flag, so only there
        // does the password reach the JSON.
        if (variant >= 1) {
            c.username = QStringLiteral("admin");
            c.password = QStringLiteral("pw");
        }
        if (variant == 1) {
            c.rememberAdminPassword = true;
            c.certFingerprint = QStringLiteral("ab12");
            c.viaProxy = true;
            // Local time with 250 milliseconds: it is written with three decimals and no zone
            // suffix.
            c.lastUsedAt = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 250));
            c.siteId = QStringLiteral("s-terrace");
        }
        if (variant == 3) {
            c.viaProxy = true;
            c.kind = ControllerKind::selfHosted;
        }
        QCOMPARE(dumped(c.toJson()), expected);
        // What is written reads back as the same controller (a forgotten password stays forgotten).
        SavedController back = SavedController::fromJson(c.toJson());
        // The password was never written in these variants, so it cannot come back. It is removed
        // from the expected value before the two are compared.
        if (variant == 2 || variant == 3)
            c.password.reset();
        QCOMPARE(back, c);
    }

    void profileJsonOrder() {
        Profile p = profileWith({QStringLiteral("a")});
        QCOMPARE(dumped(p.toJson()),
                 QStringLiteral(R"({"id":"p1","name":"Café","controllers":[{"id":"a","name":"Name a","host":"10.0.0.1","apiKey":"key"}]})"));
        // Both optional keys appear after the controllers array once they are set. A time without
        // a fraction still gets ".000".
        p.activeControllerId = QStringLiteral("a");
        p.lastUsedAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
        QCOMPARE(dumped(p.toJson()),
                 QStringLiteral(R"({"id":"p1","name":"Café","controllers":[{"id":"a","name":"Name a","host":"10.0.0.1","apiKey":"key"}],"activeControllerId":"a","lastUsedAt":"2025-01-02T03:04:05.000"})"));
        QCOMPARE(Profile::fromJson(p.toJson()), p);
    }

    // The second column names a group of checks, so several stored forms can share one expected
    // result.
    void lenientReads_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("check");
        QTest::newRow("missing keys") << R"({})" << "empty";
        // Each field is handled by itself: the number 7 becomes the text "7", null becomes an
        // empty name, text in place of a list gives no controllers, and an empty active id counts
        // as none. The number in the date field gives no date.
        QTest::newRow("wrong types") << R"({"id":7,"name":null,"controllers":"x","activeControllerId":"","lastUsedAt":3})"
                                     << "wrong-types";
        // Of the five entries only the object survives; the number, the text, the null and the
        // nested list are skipped without spoiling the rest.
        QTest::newRow("non-object controllers") << R"({"id":"p","controllers":[1,"two",{"id":"c","host":"h"},null,[]]})"
                                                << "one-controller";
        QTest::newRow("unparsable date") << R"({"id":"p","lastUsedAt":"yesterday"})" << "no-date";
        QTest::newRow("old password form") << R"({"id":"p","controllers":[{"id":"c","password":"x"}]})" << "old-password";
        // A stored password outweighs the flag beside it: it is kept and the flag reads as true,
        // just as when the flag is missing.
        QTest::newRow("password with flag false") << R"({"id":"p","controllers":[{"id":"c","password":"x","rememberAdminPassword":false}]})"
                                                  << "old-password";
        // Text is not taken for a boolean, so "true" leaves the proxy off, whereas a number in a
        // text field is converted and 12 becomes "12".
        QTest::newRow("viaProxy as text") << R"({"id":"p","controllers":[{"id":"c","viaProxy":"true","apiKey":12}]})"
                                          << "proxy-text";
        // An unfamiliar name and a number both read as unknown, and the known kind after them is
        // still recognised.
        QTest::newRow("a kind this version does not know")
            << R"({"id":"p","controllers":[{"id":"c","kind":"cloud"},{"id":"d","kind":7},{"id":"e","kind":"console"}]})"
            << "kinds";
        // A list at the top level gives the same empty profile as an object without keys.
        QTest::newRow("not an object") << R"([1,2])" << "empty";
        QTest::newRow("site stored before it was remembered") << R"({"id":"p","controllers":[{"id":"c"}]})" << "no-site";
        QTest::newRow("site left empty") << R"({"id":"p","controllers":[{"id":"c","siteId":""}]})" << "no-site";
    }
    void lenientReads() {
        QFETCH(QString, stored);
        QFETCH(QString, check);
        // The parse result is dereferenced unchecked, so each row must hold valid JSON; only its
        // shape may be wrong.
        const Profile p = Profile::fromJson(*json::parse(stored));
        if (check == QLatin1String("empty")) {
            QCOMPARE(p.id, QString());
            QCOMPARE(p.name, QString());
            QVERIFY(p.controllers.isEmpty());
            QVERIFY(!p.activeControllerId && !p.lastUsedAt);
        } else if (check == QLatin1String("wrong-types")) {
            QCOMPARE(p.id, QStringLiteral("7"));
            QCOMPARE(p.name, QString());
            QVERIFY(p.controllers.isEmpty());
            QVERIFY(!p.activeControllerId);
            QVERIFY(!p.lastUsedAt);
        } else if (check == QLatin1String("one-controller")) {
            QCOMPARE(p.controllers.size(), 1);
            QCOMPARE(p.controllers[0].id, QStringLiteral("c"));
            QCOMPARE(p.controllers[0].host, QStringLiteral("h"));
            QCOMPARE(p.controllers[0].apiKey, QString());
        } else if (check == QLatin1String("no-date")) {
            QCOMPARE(p.id, QStringLiteral("p"));
            QVERIFY(!p.lastUsedAt);
        } else if (check == QLatin1String("old-password")) {
            const SavedController &c = p.controllers.at(0);
            QVERIFY(c.rememberAdminPassword);
            QCOMPARE(c.password, QStringLiteral("x"));
            // Written back with both keys.
            const Json out = c.toJson();
            // Writing restores the flag that the stored form lacked or contradicted, so the next
            // read finds both keys in agreement.
            QCOMPARE(out.value("password", ""), std::string("x"));
            QCOMPARE(out.value("rememberAdminPassword", false), true);
        } else if (check == QLatin1String("no-site")) {
            QVERIFY(!p.controllers.at(0).siteId);
        } else if (check == QLatin1String("kinds")) {
            QCOMPARE(p.controllers.at(0).kind, ControllerKind::unknown);
            QCOMPARE(p.controllers.at(1).kind, ControllerKind::unknown);
            QCOMPARE(p.controllers.at(2).kind, ControllerKind::console);
            // An unknown kind is left out when writing, so neither "cloud" nor a placeholder ends
            // up in the stored data.
            QVERIFY(!p.controllers.at(0).toJson().contains("kind"));
        } else if (check == QLatin1String("proxy-text")) {
            QVERIFY(!p.controllers.at(0).viaProxy);
            QCOMPARE(p.controllers.at(0).apiKey, QStringLiteral("12"));
        }
    }

    // chosen is the site opened without asking and suggested is the one proposed; an empty text
    // means none. A suggestion is computed from the list alone, so it can exist beside a chosen
    // site, as in the first row.
    void siteChoiceAfterConnecting_data() {
        QTest::addColumn<QStringList>("sites");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("suggested");
        const QStringList two{QStringLiteral("default:Default"), QStringLiteral("site02:Terrace")};
        QTest::newRow("remembered and still there") << two << "site02" << "site02" << "default";
        QTest::newRow("remembered but gone") << two << "gone" << "" << "default";
        QTest::newRow("nothing remembered") << two << "" << "" << "default";
        // A single site is chosen even though the remembered id no longer exists, and there is
        // then nothing to suggest.
        QTest::newRow("one site") << QStringList{QStringLiteral("hq:Head office")} << "gone" << "hq" << "";
        QTest::newRow("none") << QStringList{} << "site02" << "" << "";
        // With several sites and none called default, nothing is chosen and nothing is suggested.
        QTest::newRow("no default among several")
            << QStringList{QStringLiteral("a:Alpha"), QStringLiteral("b:Beta")} << "" << "" << "";
    }
    void siteChoiceAfterConnecting() {
        QFETCH(QStringList, sites);
        QFETCH(QString, remembered);
        QFETCH(QString, chosen);
        QFETCH(QString, suggested);
        QList<Site> list;
        for (const QString &entry : sites) {
            Site site;
            // Splits "site02:Terrace" at the colon into the id and the name.
            site.id = entry.section(QLatin1Char(':'), 0, 0);
            // The reference repeats the id, so "default" is found under either of the two fields.
            site.internalReference = site.id;
            site.name = entry.section(QLatin1Char(':'), 1);
            list << site;
        }
        // Turns a missing site into an empty text, the form in which the table states it.
        const auto id = [](const std::optional<Site> &site) { return site ? site->id : QString(); };
        QCOMPARE(id(initialSite(list, remembered.isEmpty() ? std::nullopt : std::optional<QString>(remembered))),
                 chosen);
        QCOMPARE(id(suggestedSite(list)), suggested);
    }

    void controllerOperations() {
        const Profile p = profileWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // An empty profile has no active controller. One that has controllers but no active id
        // uses the first in its list, here "a".
        QVERIFY(!Profile().activeController());
        QCOMPARE(p.activeController()->id, QStringLiteral("a"));

        Profile active = p.copyWith({.activeControllerId = QStringLiteral("b")});
        QCOMPARE(active.activeController()->id, QStringLiteral("b"));
        // An active id naming a removed controller falls back to the first one.
        Profile dangling = p;
        dangling.activeControllerId = QStringLiteral("gone");
        QCOMPARE(dangling.activeController()->id, QStringLiteral("a"));

        // Replacing keeps length and position; a new id is appended.
        SavedController renamed = controller(QStringLiteral("b"));
        renamed.name = QStringLiteral("Lobby");
        // Works on a copy: "b" is replaced at index 1 of three, and the original still says "Name
        // b" when checked below.
        const Profile replaced = p.withController(renamed);
        QCOMPARE(replaced.controllers.size(), 3);
        QCOMPARE(replaced.controllers[1].name, QStringLiteral("Lobby"));
        QCOMPARE(p.withController(controller(QStringLiteral("d"))).controllers.last().id, QStringLiteral("d"));
        QCOMPARE(p.controllers[1].name, QStringLiteral("Name b")); // the receiver is unchanged

        // Removing the active controller clears the id; the first remaining one becomes active.
        const Profile without = active.withoutController(QStringLiteral("b"));
        QVERIFY(!without.activeControllerId);
        QCOMPARE(without.controllers.size(), 2);
        QCOMPARE(without.activeController()->id, QStringLiteral("a"));
        // Removing some other controller leaves the active id alone.
        QCOMPARE(active.withoutController(QStringLiteral("c")).activeControllerId, QStringLiteral("b"));
        QVERIFY(p.contains(QStringLiteral("c")) && !without.contains(QStringLiteral("b")));
    }

    void copyWithRules() {
        Profile p = profileWith({QStringLiteral("a")});
        p.activeControllerId = QStringLiteral("a");
        // clearActiveIf acts only when it equals the current active id: "a" clears it, while "x"
        // leaves it in place.
        QVERIFY(!p.copyWith({.clearActiveIf = QStringLiteral("a")}).activeControllerId);
        QCOMPARE(p.copyWith({.clearActiveIf = QStringLiteral("x")}).activeControllerId, QStringLiteral("a"));
        // A new active id can be given together with a condition that does not match, and the new
        // id is then kept.
        QCOMPARE(p.copyWith({.activeControllerId = QStringLiteral("z"), .clearActiveIf = QStringLiteral("x")}).activeControllerId,
                 QStringLiteral("z"));
        QCOMPARE(p.copyWith({.name = QStringLiteral("New")}).id, p.id);
    }

    void idsAndEquality() {
        QCOMPARE(Profile::idFor(0), QStringLiteral("p0"));
        // The id is "p" followed by the number in base 36, so 0 gives "p0".
        QCOMPARE(Profile::idFor(1700000000000000), QStringLiteral("p") + QString::number(1700000000000000LL, 36));
        const Profile created = Profile::create(QStringLiteral("Bar"));
        QVERIFY(created.id.startsWith(QLatin1Char('p')));
        // Base 36 in lower case uses only these characters, so the pattern checks a created id
        // without knowing its number.
        QVERIFY(created.id.mid(1).contains(QRegularExpression(QStringLiteral("^[0-9a-z]+$"))));
        QCOMPARE(created.name, QStringLiteral("Bar"));
        QVERIFY(created.controllers.isEmpty() && !created.activeControllerId && !created.lastUsedAt);

        const Profile a = profileWith({QStringLiteral("a")});
        Profile b = a;
        QCOMPARE(a, b);
        // Equal profiles must have equal hashes, or lookups in hash-based containers would miss
        // them.
        QCOMPARE(qHash(a), qHash(b));
        // Equality reaches into the controllers: one changed key makes the profiles differ. The Qt
        // list detaches on this write, so the original profile is not altered with it.
        b.controllers[0].apiKey = QStringLiteral("other");
        QVERIFY(a != b);
    }
};

// The models need no window system, so a core application is enough to run these tests.
QTEST_GUILESS_MAIN(TestProfiles)
#include "test_profiles.moc"
