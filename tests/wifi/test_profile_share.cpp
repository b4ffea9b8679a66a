/*
 * Checks profile links: writing them, reading them back, naming what is wrong with a bad one,
 * recognising a link whose profile is already saved, and collecting the WiFi passwords to share. A
 * v2 link holds the profile name in n and, in c, a base64url JSON array of controllers; a v1 link
 * puts a single controller straight into the query. Parsing reports failure by throwing
 * ProfileShareException with a ProfileShareProblem. The password test fills a store kept in memory
 * and runs its asynchronous calls to completion with testing::run.
 */
#include "state/profile_import.h"
#include "l10n/app_localizations.h"
#include "models/profile_share.h"
#include "protocol/protocol_test_support.h"
#include "state/profile_wifi_share.h"
#include "state/wifi_password_store.h"

#include <QTest>

// Test data columns carry their values through Qt's meta-type system. The macro has to stand at
// global scope, hence its place before the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<ProfileShareProblem>)

namespace {

/** A v2 code around a raw payload text. */
QString withPayload(const QByteArray &payload, const QString &version = QStringLiteral("2")) {
    // The padding sign is written as %3D because a plain = has a meaning in a query. Both values
    // go into one arg() call, so the %3 of an inserted %3D is not taken for a place marker.
    return QStringLiteral("quorvel://profile?v=%1&n=Home&c=%2")
        .arg(version,
             QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding)).replace("=", "%3D"));
}

SavedController controller(const QString &id, const QString &name, const QString &host, const QString &key) {
    SavedController c;
    c.id = id;
    c.name = name;
    c.host = host;
    c.apiKey = key;
    return c;
}

// Gives nullopt when the text parses. Other exception types are not caught here, so an error that
// parse fails to turn into a ProfileShareException makes the test fail.
std::optional<ProfileShareProblem> problemOf(const QString &text) {
    try {
        ProfileShare::parse(text);
    } catch (const ProfileShareException &e) {
        return e.problem;
    }
    return std::nullopt;
}

} // namespace

class TestProfileShare : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void encodesCafeNord() {
        Profile profile = Profile::create(QStringLiteral("Caf\u00e9 Nord"));
        SavedController c = controller(QStringLiteral("id"), QStringLiteral("Bar"),
                                       QStringLiteral("10.0.0.1"), QStringLiteral("k3y"));
        // The admin login is filled in although the shared JSON has no key for it. The comparison
        // of the whole code below would fail if the payload changed because of it.
        c.username = QStringLiteral("admin");
        c.password = QStringLiteral("secret-admin");
        c.rememberAdminPassword = true;
        profile = profile.withController(c);
        const QString code = ProfileShare::of(profile, {}).encode();
        QCOMPARE(code, QStringLiteral("quorvel://profile?v=2&n=Caf%C3%A9+Nord&c="
                                      "W3sibiI6IkJhciIsImgiOiIxMC4wLjAuMSIsImsiOiJrM3kifV0%3D"));

        // An empty name is written as a bare n without an equals sign. Such a link can be encoded
        // but not read back: parse calls it incomplete, see the "bare name" row.
        profile.name.clear();
        QVERIFY(
            ProfileShare::of(profile, {}).encode().startsWith(QStringLiteral("quorvel://profile?v=2&n&c=")));
    }

    void roundTripKeepsEveryMember() {
        ProfileShare share;
        // These characters have a meaning of their own in a query. Unescaped, the & would end the
        // name early and the + would come back as a space.
        share.name = QStringLiteral("Hotel & Bar ~ 1+1=2");
        SharedController a;
        a.name = QStringLiteral("Lobby");
        a.host = QStringLiteral("https://10.0.0.2:8443/");
        a.apiKey = QStringLiteral("key/with+odd=chars");
        a.certFingerprint = QStringLiteral("ab12");
        a.viaProxy = true;
        // The spaces around the password belong to it and must survive the trip.
        a.wifi = {SharedWifi{QStringLiteral("Guest \u00fc"), QStringLiteral(" spaced ")}};
        SharedController b;
        b.name = QStringLiteral("Roof");
        b.host = QStringLiteral("10.0.0.3");
        b.apiKey = QStringLiteral("k");
        share.controllers = {a, b};
        const ProfileShare back = ProfileShare::parse(share.encode());
        QCOMPARE(back, share);
        // Equality of shares ignores the WiFi lists, as the end of this test shows, so they need a
        // comparison of their own.
        QCOMPARE(back.controllers.first().wifi, a.wifi);
        QVERIFY(back.controllers.last().wifi.isEmpty());
        // Members that are unset, false or empty are left out of the JSON, which keeps the code
        // short.
        QCOMPARE(json::dump(back.controllers.last().toJson()),
                 QByteArray(R"({"n":"Roof","h":"10.0.0.3","k":"k"})"));

        ProfileShare otherWifi = share;
        otherWifi.controllers.first().wifi.clear();
        QCOMPARE(otherWifi, share);
        // Shares that compare equal must also hash equal, or lookups in hashed containers would go
        // wrong. The hash therefore has to leave out the WiFi list as well.
        QCOMPARE(qHash(otherWifi), qHash(share));
    }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<ProfileShareProblem>>("problem");
        const auto not_ = std::optional<ProfileShareProblem>(ProfileShareProblem::notAShareCode);
        const auto version = std::optional<ProfileShareProblem>(ProfileShareProblem::unsupportedVersion);
        const auto incomplete = std::optional<ProfileShareProblem>(ProfileShareProblem::incomplete);
        const auto ok = std::optional<ProfileShareProblem>();
        const QByteArray good = R"([{"n":"Bar","h":"10.0.0.1","k":"k"}])";

        QTest::newRow("empty") << "" << not_;
        QTest::newRow("prose") << "hello there" << not_;
        // The version is supported and a name is given, yet the escape cannot be decoded, so the
        // whole text is refused as no share code.
        QTest::newRow("broken escape") << "quorvel://profile?v=2&n=%ZZ" << not_;
        QTest::newRow("other scheme") << "https://profile?v=2&n=a" << not_;
        QTest::newRow("other host") << "quorvel://profiles?v=2&n=a" << not_;
        // These two links also lack a name and a payload. Getting the version problem shows that
        // the version is judged before the contents, so a newer code is not called incomplete.
        QTest::newRow("no v, nothing else") << "quorvel://profile" << version;
        QTest::newRow("v 3, nothing else") << "quorvel://profile?v=3" << version;
        QTest::newRow("textual v") << "quorvel://profile?v=two&n=a" << version;
        // The number does not fit into 64 bits. It must end as an unsupported version and not wrap
        // round to a supported one.
        QTest::newRow("huge v") << "quorvel://profile?v=99999999999999999999999&n=a" << version;
        // Each + decodes to a space, and a name of three spaces counts as missing.
        QTest::newRow("blank name") << "quorvel://profile?v=2&n=+++&c=x" << incomplete;
        QTest::newRow("bare name") << "quorvel://profile?v=2&n&c=x" << incomplete;
        QTest::newRow("no payload") << "quorvel://profile?v=2&n=a" << incomplete;
        QTest::newRow("not base64url") << "quorvel://profile?v=2&n=a&c=%21%21%21" << incomplete;
        QTest::newRow("not UTF-8") << withPayload("\xff\xfe[]") << incomplete;
        QTest::newRow("not JSON") << withPayload("[{") << incomplete;
        QTest::newRow("object, not array") << withPayload(R"({"n":"Bar","h":"h","k":"k"})") << incomplete;
        // The first entry has a blank key and the other two are not objects. All three are
        // dropped, and a share left without controllers is incomplete.
        QTest::newRow("blank key dropped")
            << withPayload(R"([{"n":"Bar","h":"h","k":"  "}, 5, "x"])") << incomplete;
        // Deep enough to exhaust the call stack of a parser or destructor that recurses once per
        // bracket. Both rows must end in an ordinary problem: one nests inside a member, the other
        // is nothing but brackets.
        const int depth = 200000;
        QTest::newRow("deeply nested name")
            << withPayload(R"([{"h":"h","k":"k","n":)" + QByteArray(depth, '[') + QByteArray(depth, ']') +
                           "}]")
            << incomplete;
        QTest::newRow("deeply nested payload")
            << withPayload(QByteArray(depth, '[') + QByteArray(depth, ']')) << incomplete;
        // In v1 the controller comes from h and k in the query, and the host alone does not make
        // one.
        QTest::newRow("v1 without key") << "quorvel://profile?v=1&n=Bar&h=10.0.0.1" << incomplete;
        QTest::newRow("valid v2") << withPayload(good) << ok;
        // Versions below 1 take the v2 path: the payload in c is read although v is 0 or -4.
        QTest::newRow("v0 reads as v2") << withPayload(good, QStringLiteral("0")) << ok;
        QTest::newRow("negative reads as v2") << withPayload(good, QStringLiteral("-4")) << ok;
        // Scheme and host ignore case, but base64 does not, so the text as a whole cannot be
        // lowercased before parsing. The 36 bytes of the payload divide by three, so there is no
        // padding to escape here.
        QTest::newRow("capital scheme and host, spaces around")
            << "  QUORVEL://PROFILE?v=2&n=Home&c=" +
                   QString::fromLatin1(good.toBase64(QByteArray::Base64UrlEncoding)) + " \n"
            << ok;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(std::optional<ProfileShareProblem>, problem);
        QCOMPARE(problemOf(text), problem);
    }

    void readsEntries() {
        // The entries mix valid and odd values. Names are trimmed, a blank f counts as no
        // fingerprint, and p switches the proxy on for "1" and 1.0 but not for true. Of the five
        // items in the first w, just Guest has both a name and a password; the second w is an
        // object instead of an array and yields no networks, yet its controller is kept.
        const QByteArray payload = R"([
            {"n":" Bar ","h":"10.0.0.1","k":"k","f":"  ","p":true,
             "w":[{"s":" Guest ","p":"  pw"},{"s":"Empty","p":""},{"s":"  ","p":"x"},7,{"s":"NoPass"}]},
            {"n":"Lobby","h":"10.0.0.2","k":"k2","f":"ff","p":"1","w":{"s":"a","p":"b"}},
            {"n":"Roof","h":"10.0.0.3","k":"k3","p":1.0}])";
        const ProfileShare share = ProfileShare::parse(withPayload(payload));
        QCOMPARE(share.name, QStringLiteral("Home"));
        QCOMPARE(share.controllers.size(), 3);
        const SharedController &bar = share.controllers.at(0);
        QCOMPARE(bar.name, QStringLiteral("Bar"));
        QVERIFY(!bar.certFingerprint && !bar.viaProxy);
        // The network name is trimmed, the password is not.
        QCOMPARE(bar.wifi, (QList<SharedWifi>{SharedWifi{QStringLiteral("Guest"), QStringLiteral("  pw")}}));
        QCOMPARE(share.controllers.at(1).certFingerprint, QStringLiteral("ff"));
        QVERIFY(share.controllers.at(1).viaProxy && share.controllers.at(1).wifi.isEmpty());
        QVERIFY(share.controllers.at(2).viaProxy);

        // In v1 the name n serves both the profile and its one controller. The key shows the two
        // readings of plus: %2B becomes a real +, while a bare + in the name becomes a space.
        const ProfileShare v1 = ProfileShare::parse(
            QStringLiteral("quorvel://profile?v=1&n=Caf%C3%A9+Bar&h=10.0.0.1&k=ab%2Bc&f=ff&p=1"));
        QCOMPARE(v1.name, QStringLiteral("Caf\u00e9 Bar"));
        QCOMPARE(v1.controllers.size(), 1);
        QCOMPARE(v1.controllers.first().name, QStringLiteral("Caf\u00e9 Bar"));
        QCOMPARE(v1.controllers.first().apiKey, QStringLiteral("ab+c"));
        QVERIFY(v1.controllers.first().viaProxy);
    }

    void importOfASavedProfileIsRecognised_data() {
        QTest::addColumn<QStringList>("shared");
        QTest::addColumn<QString>("expected");
        // Saved: "Café" with https://10.0.0.1 (key k1) and 10.0.0.2:8443 (key k2).
        QTest::newRow("same controllers, written differently") << QStringList{"HTTPS://10.0.0.1:443/|k1", "10.0.0.2:8443|k2"} << "p-cafe";
        // The share may hold fewer controllers than the saved profile and still match it.
        QTest::newRow("one of them") << QStringList{"10.0.0.2:8443|k2"} << "p-cafe";
        // The same host is not enough, the key has to match too.
        QTest::newRow("another key") << QStringList{"10.0.0.1|k9"} << "";
        QTest::newRow("one more controller") << QStringList{"10.0.0.1|k1", "10.0.0.3|k3"} << "";
        QTest::newRow("another port") << QStringList{"10.0.0.2|k2"} << "";
    }
    void importOfASavedProfileIsRecognised() {
        QFETCH(QStringList, shared);
        QFETCH(QString, expected);
        Profile cafe = Profile::create(QStringLiteral("Café"));
        cafe.id = QStringLiteral("p-cafe");
        // The host doubles as the id, which gives the two controllers different ids.
        // withController returns the changed profile, so its result has to be assigned.
        for (const auto &[host, key] : {std::pair{"10.0.0.1", "k1"}, std::pair{"10.0.0.2:8443", "k2"}}) {
            SavedController c;
            c.id = QString::fromLatin1(host);
            c.host = QString::fromLatin1(host);
            c.apiKey = QString::fromLatin1(key);
            cafe = cafe.withController(c);
        }
        Profile other = Profile::create(QStringLiteral("Office"));
        other.id = QStringLiteral("p-office");
        ProfileShare share;
        share.name = QStringLiteral("Café");
        for (const QString &entry : shared) {
            SharedController c;
            // An entry reads host|key: the part before the first bar is the host, everything after
            // it the key.
            c.host = entry.section(QLatin1Char('|'), 0, 0);
            c.apiKey = entry.section(QLatin1Char('|'), 1);
            share.controllers << c;
        }
        // The office profile comes first and has no controllers, so a result of p-cafe cannot come
        // from simply taking the first profile.
        const std::optional<Profile> found = savedProfileFor({other, cafe}, share);
        QCOMPARE(found ? found->id : QString(), expected);
    }

    void messages() {
        const ProfileShareException e(ProfileShareProblem::unsupportedVersion);
        QCOMPARE(e.toString(), QStringLiteral("ProfileShareException(unsupportedVersion)"));
        QCOMPARE(ProfileShareException(ProfileShareProblem::notAShareCode).message(AppLocalizations::en()),
                 QStringLiteral("This is not a valid profile link."));
        QCOMPARE(
            e.message(AppLocalizations::de()),
            QStringLiteral("Dieser Code stammt aus einer neueren Version der App. Aktualisiere sie, um ihn "
                           "hinzuzuf\u00fcgen."));
        QCOMPARE(ProfileShareException(ProfileShareProblem::incomplete).message(AppLocalizations::de()),
                 QStringLiteral("Diesem Code fehlt etwas, er l\u00e4sst sich nicht hinzuf\u00fcgen."));
    }

    void collectsOnlyTheUsersOwnVisiblePasswords() {
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        auto store = std::make_shared<SecureWifiPasswordStore>(kv);
        // The store files its entries under these addresses. The controllers below must get the
        // same texts as their ids, or nothing would be found for them.
        const QString a = QStringLiteral("https://a/proxy/network/integration/v1");
        const QString b = QStringLiteral("https://b/proxy/network/integration/v1");
        testing::run(store->addManual(a, QStringLiteral("Back"), QStringLiteral("manual")));
        // A network without a password has nothing to share and must be missing from the result.
        testing::run(store->addManual(a, QStringLiteral("Open"), QString()));
        testing::run(store->addManual(a, QStringLiteral("Staff"), QStringLiteral("staff-pw")));
        // This network now has a manual password and an override. The override is the one that
        // gets shared.
        testing::run(store->setOverride(a, QStringLiteral("Back"), QStringLiteral("override")));
        testing::run(store->setOverride(a, QStringLiteral("Guest"), QStringLiteral("guest-pw")));
        // Network names are case-sensitive, so "back" is a network of its own and must not replace
        // "Back".
        testing::run(store->setOverride(a, QStringLiteral("back"), QStringLiteral("other-case")));
        // Staff has a password, but hiding the network keeps it out of the share.
        testing::run(store->setNetworkHidden(a, QStringLiteral("Staff"), true));
        testing::run(store->setNetworkHidden(b, QStringLiteral("Back"), true)); // another controller's choice
        Profile profile = Profile::create(QStringLiteral("Home"));
        profile =
            profile.withController(controller(a, "A", "a", "k")).withController(controller(b, "B", "b", "k"));

        const auto shared = testing::run(profileWifiForSharing(profile, store));
        // Controller B has no passwords, so it gets no entry at all, not even an empty list.
        QCOMPARE(shared.keys(), QStringList{a});
        QCOMPARE(shared.value(a),
                 (QList<SharedWifi>{{"Back", "override"}, {"Guest", "guest-pw"}, {"back", "other-case"}}));

        // A store that cannot be read must surface as an error. Treated as empty, it would produce
        // a share that silently lacks the passwords. This comes last because the reads above need
        // a working store.
        kv->refuseReads = true;
        QVERIFY(testing::failureOf<std::exception>(profileWifiForSharing(profile, store)));
    }
};

QTEST_MAIN(TestProfileShare)
#include "test_profile_share.moc"
