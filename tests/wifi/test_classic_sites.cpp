/*
 * Checks how a site of the Network Integration API is paired with a classic site, whose name then
 * goes into the path of the classic WiFi requests. The data-driven tests call the matching and the
 * JSON reading directly. The other two drive the app through WifiFlow against a simulated
 * controller: connect, select a site, wait until loadingWifi drops, then compare the app state and
 * the request log. Sites are taken from the state, so connect() has to come first.
 */
#include "wifi_flow.h"

#include "l10n/app_localizations.h"

namespace {

// The name is the short form used in request paths, as in /api/s/site02/, while desc is the text
// that a display name is matched against.
Json classicSite(const char *id, const char *name, const char *desc) {
    Json site = Json::object();
    site["_id"] = id;
    site["name"] = name;
    site["desc"] = desc;
    return site;
}

const QString kTerraceGuest = QStringLiteral("Terrace Guest");

} // namespace

/** Which classic site stands for a site of the Network Integration API. */
class TestClassicSites : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void classicSiteOfSite_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("classicSites");
        // The empty string works for "none" because the test turns a null result into QString(),
        // which compares equal to "".
        QTest::addColumn<QString>("picked"); // the classic name, "" for none
        const QString uuid = QStringLiteral("88f7af54-98f8-306a-a1c7-c9349722b1f6");
        QTest::newRow("internal reference is the classic name")
            << uuid << "Whatever" << "site02" << 3 << "site02";
        // "Default" is the description of the first classic site, so picking site02 proves that
        // the reference is tried before the display name.
        QTest::newRow("reference before display name") << uuid << "Default" << "site02" << 3 << "site02";
        QTest::newRow("display name is the classic description") << uuid << "Terrace" << "" << 3 << "site02";
        // No classic site is named "gone". The search must go on to the display name, where "Spa"
        // equals the description of the site named spa.
        QTest::newRow("unknown reference, then the display name") << uuid << "Spa" << "gone" << 3 << "spa";
        QTest::newRow("classic id, any case") << "B2" << "Nowhere" << "" << 3 << "site02";
        // Neither text matches one of the three sites, and with several to choose from there is no
        // fallback: a guess could show another site's passwords.
        QTest::newRow("nothing matches among several: none") << uuid << "Rooftop" << "rooftop" << 3 << "";
        QTest::newRow("nothing matches, only one classic site: that one") << uuid << "Rooftop" << "" << 1
                                                                           << "default";
    }
    void classicSiteOfSite() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, reference);
        QFETCH(int, classicSites);
        QFETCH(QString, picked);
        const std::vector<Json> all{classicSite("a1", "default", "Default"), classicSite("b2", "site02", "Terrace"),
                                    classicSite("c3", "spa", "Spa")};
        // Keeps the first classicSites entries: 1 leaves just "default", 3 keeps them all. A count
        // above 3 would run past the end of the list.
        const std::vector<Json> sites(all.begin(), all.begin() + classicSites);
        Site site{id, name, reference.isEmpty() ? std::nullopt : std::optional<QString>(reference)};
        const Json *found = UnifiClient::_classicSiteOf(sites, site);
        QCOMPARE(found ? json::textAt(*found, "name") : QString(), picked);
    }

    void siteKeepsItsInternalReference_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("reference");
        QTest::newRow("both") << R"({"id":"u","internalReference":"site02","name":"Terrace"})" << "Terrace"
                              << std::optional<QString>(QStringLiteral("site02"));
        QTest::newRow("older controller without it") << R"({"id":"u","name":"Terrace"})" << "Terrace"
                                                     << std::optional<QString>();
        // The empty reference must come back as nullopt, not as an empty text, and a missing name
        // reads as an empty one instead of failing the parse.
        QTest::newRow("null or empty names nothing") << R"({"id":"u","internalReference":""})" << ""
                                                     << std::optional<QString>();
    }
    void siteKeepsItsInternalReference() {
        QFETCH(QString, json);
        const Site site = Site::fromJson(Json::parse(json.toStdString()));
        QTEST(site.name, "name");
        QTEST(site.internalReference, "reference");
    }

    /** Two sites with their own networks and passwords: each site shows its own. */
    void eachSiteShowsItsOwnNetworks() {
        WifiFlow f(2);
        f.connect();
        QCOMPARE(f.state().sites.size(), 2);
        const Site first = f.state().sites.at(0);
        const Site second = f.state().sites.at(1);
        QCOMPARE(first.internalReference, QStringLiteral("default"));
        QCOMPARE(second.internalReference, QStringLiteral("site02"));

        // The second site goes first, so the later switch back has to replace a list that is
        // already filled. The two sites differ in both names and passwords, so leftovers would
        // show up in the comparison.
        f.app->selectSite(second);
        QTRY_VERIFY(!f.state().loadingWifi);
        QVERIFY(!f.state().wifiError);
        QCOMPARE(describe(f.state().wifiNetworks),
                 (QStringList{kTerraceGuest + "=sunnyside2", "Terrace Staff=b4rista-only-2"}));
        // This looks at the last logged request, so it must run before the next selectSite adds
        // more.
        QVERIFY(f.sim.requestLog().last().path.endsWith(QLatin1String("/api/s/site02/rest/wlanconf")));

        f.app->selectSite(first);
        QTRY_VERIFY(!f.state().loadingWifi);
        QCOMPARE(describe(f.state().wifiNetworks),
                 (QStringList{"Caf\u00e9 Guest=espresso2024", "Caf\u00e9 Staff=b4rista-only-1"}));
    }

    /** A site that no classic site stands for, on a controller with several: an error, no other site's data. */
    void unmatchedSiteGivesAnErrorNotAnotherSitesNetworks() {
        WifiFlow f(2);
        f.connect();
        f.app->selectSite(f.state().sites.first());
        QTRY_VERIFY(!f.state().loadingWifi);
        // The manual network is added while the site still loads normally. It is there to show
        // what remains after the failed load below.
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        Json body = Json::object();
        // Neither entry fits the reference or name of the selected site, and there are two of
        // them, so the rule for a single classic site cannot step in.
        body["data"] = Json::array({classicSite("x1", "hq", "Head office"), classicSite("x2", "wh", "Warehouse")});
        // Selecting the site above already read WiFi data. Without clearing the log, those
        // requests would spoil the count of zero at the end.
        f.sim.clearRequestLog();
        f.sim.injectFault(QStringLiteral("/proxy/network/api/self/sites"),
                          SimFault::answer(200, QByteArray::fromStdString(body.dump())));
        f.load();
        const AppState &s = f.state();
        QVERIFY(s.wifiError);
        QCOMPARE(s.wifiError->code, UnifiErrorCode::noClassicSites);
        QCOMPARE(s.wifiError->localized(AppLocalizations::en()),
                 QStringLiteral("No classic site matches the site \u201cDefault\u201d on this controller"));
        QCOMPARE(s.wifiError->localized(AppLocalizations::de()),
                 QStringLiteral("Kein klassischer Standort passt auf diesem Controller zum Standort \u201eDefault\u201c"));
        // The manual entry, marked (m), stays visible beside the error, while the networks loaded
        // earlier from the controller are gone.
        QCOMPARE(describe(s.wifiNetworks), QStringList{"Back Room=b (m)"});
        QCOMPARE(f.sim.requests(QStringLiteral("/proxy/network/api/s/")).size(), 0); // no site's WiFi was read
    }
};

QTEST_GUILESS_MAIN(TestClassicSites)
#include "test_classic_sites.moc"
