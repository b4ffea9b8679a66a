// The controller client against the simulated controller over real TLS on 127.0.0.1.
#include "api/unifi_client.h"
#include "protocol_test_support.h"
#include "sim_controller.h"

#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

using testing::failureOf;
using testing::run;

namespace {
const QString kApi = QStringLiteral("/proxy/network/integration/v1");

// Keeps the offsets as text and in request order, so one comparison checks how many pages were
// asked for, which ones and in what sequence. A request without an offset gives an empty entry,
// which differs from "0".
QStringList offsetsOf(const QList<SimRequest> &requests) {
    QStringList out;
    for (const SimRequest &r : requests)
        out.append(QUrlQuery(r.query).queryItemValue(QStringLiteral("offset")));
    return out;
}
} // namespace

class TestProtocolClient : public QObject {
    Q_OBJECT

    SimController m_sim;
    QString m_site; // "Default"
    /** The site "Default" as the Network Integration API lists it. */
    Site defaultSite() const { return Site{m_site, QStringLiteral("Default"), QStringLiteral("default")}; }

    // Without `pinned` the client accepts the certificate it meets and records its fingerprint;
    // with it, a certificate with another fingerprint is refused. The pin is shared with the
    // transport, and tests read the result back through pin().
    std::shared_ptr<UnifiClient> client(std::optional<QString> pinned = std::nullopt,
                                        HttpClientOptions options = {}) {
        auto pin = std::make_shared<CertificatePin>(pinned);
        return std::make_shared<UnifiClient>(m_sim.url(), m_sim.apiKey(), pin,
                                             std::make_shared<QtHttpClient>(pin, options));
    }
    // Listening without a port number lets the system choose a free one. The number is read while
    // the probe still listens, since serverPort() gives 0 otherwise; the probe closes on return,
    // so connections to that port are refused.
    static quint16 closedPort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }
    // Looks for the header's presence, whatever its value, over the whole log since it was last
    // cleared. A test that uses it must clear the log at the right moment.
    bool anyRequestCarriesKey() const {
        for (const SimRequest &r : m_sim.requestLog()) {
            if (r.header("X-API-KEY"))
                return true;
        }
        return false;
    }

  private Q_SLOTS:
    void initTestCase() {
        m_sim.start();
        m_site = m_sim.siteIds().first();
    }

    // Runs before every test and every data row and puts back the settings the tests change; a new
    // simulator setting belongs here as well. None of these calls concerns the certificate, so
    // tests ask m_sim for the current fingerprint instead of assuming one.
    void init() {
        m_sim.seed(2, 40);
        m_site = m_sim.siteIds().first();
        m_sim.clearFaults();
        m_sim.clearRequestLog();
        m_sim.setProxyMode(false);
        m_sim.clearProxyTokens();
        m_sim.setWifiEndpoints({QStringLiteral("wifi/broadcasts")});
        m_sim.setCreateMode(SimController::CreateMode::codes);
        m_sim.setCsrfHeaders(SimController::CsrfHeaders::none);
        m_sim.setSitesIgnorePaging(false);
        m_sim.setUnauthorizedMessage(QStringLiteral("Missing or invalid API key"));
    }

    // ---- Failure mapping ---------------------------------------------------------------------------

    void errorMapping_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        const QByteArray json("application/json");
        // The rule behind the table: a readable message in the body wins and gives fromController,
        // whatever the status. Without one, 401 and 403 become auth with a hint about the API key,
        // and other statuses become http with the number in the text.
        const int fromController = int(UnifiErrorCode::fromController);
        const int auth = int(UnifiErrorCode::auth);
        const int http = int(UnifiErrorCode::http);
        QTest::newRow("401 with message") << 401 << QByteArray(R"({"message":"Invalid API key"})") << json
                                          << "Invalid API key" << fromController;
        QTest::newRow("401 empty") << 401 << QByteArray() << json
                                   << "Authentication failed — check the API key" << auth;
        QTest::newRow("403 without message") << 403 << QByteArray(R"({"statusCode":403})") << json
                                             << "Authentication failed — check the API key" << auth;
        QTest::newRow("403 with message") << 403 << QByteArray(R"({"message":"Token lacks scope"})") << json
                                          << "Token lacks scope" << fromController;
        QTest::newRow("400") << 400 << QByteArray(R"({"message":"Bad limit"})") << json << "Bad limit"
                             << fromController;
        QTest::newRow("404 html") << 404 << QByteArray("<html><body>Not Found</body></html>")
                                  << QByteArray("text/html") << "Request failed (HTTP 404)" << http;
        QTest::newRow("500 null message")
            << 500 << QByteArray(R"({"message":null})") << json << "Request failed (HTTP 500)" << http;
        // A number is turned into text and counts as a message, whereas the null in the row above
        // counts as none.
        QTest::newRow("500 numeric message")
            << 500 << QByteArray(R"({"message":42})") << json << "42" << fromController;
        // Only an object at the top level is searched for a message, so the one inside the array
        // is not found.
        QTest::newRow("502 array") << 502 << QByteArray(R"([{"message":"x"}])") << json
                                   << "Request failed (HTTP 502)" << http;
        // The byte E4 is "ä" in Latin-1, and the charset of the content type decides that it is
        // read that way. In the literal the escape ends before "u", which is not a hex digit.
        QTest::newRow("503 latin-1 message")
            << 503 << QByteArray("{\"message\":\"Wartung l\xe4uft\"}")
            << QByteArray("application/json; charset=iso-8859-1") << "Wartung läuft" << fromController;
        // Without a charset the body is read as UTF-8, where E4 opens a three-byte sequence that
        // "u" cannot continue. The body is then unreadable and the generic text for the status
        // takes over.
        QTest::newRow("500 invalid utf-8")
            << 500 << QByteArray("{\"message\":\"l\xe4uft\"}") << json << "Request failed (HTTP 500)" << http;
    }
    void errorMapping() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        m_sim.injectFault(kApi + QStringLiteral("/sites"), SimFault::answer(status, body, contentType));
        const auto failure = failureOf<UnifiException>(client()->verify());
        QVERIFY(failure);
        QTEST(failure->message, "message");
        QTEST(int(failure->code), "code");
        QCOMPARE(failure->statusCode, status);
        // An answer with an HTTP status leaves `detail` empty here; the transport failures further
        // down are the ones that fill it.
        QCOMPARE(failure->detail, std::nullopt);
    }

    // verify() needs no body to succeed. The single logged request shows that the empty answer is
    // not retried either.
    void noContentPasses() {
        m_sim.injectFault(kApi + QStringLiteral("/sites"), SimFault::answer(204, {}));
        run(client()->verify());
        QCOMPARE(m_sim.requestLog().size(), 1);
    }

    void wrongKey() {
        auto wrong = std::make_shared<UnifiClient>(m_sim.url(), QStringLiteral("not-the-key"));
        auto failure = failureOf<UnifiException>(wrong->verify());
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::fromController);
        QCOMPARE(failure->message, QStringLiteral("Missing or invalid API key"));

        // Now the 401 comes without a text of its own. The same wrong key therefore moves from
        // fromController to auth, as in the mapping table.
        m_sim.setUnauthorizedMessage(std::nullopt);
        failure = failureOf<UnifiException>(wrong->verify());
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::auth);
        QCOMPARE(failure->statusCode, 401);
    }

    void refusedConnection() {
        UnifiClient c(QStringLiteral("https://127.0.0.1:%1").arg(closedPort()), QStringLiteral("k"));
        const auto failure = failureOf<UnifiException>(c.verify());
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::unreachable);
        // No HTTP answer arrived, so there is no status; the cause is in `detail` alone, and the
        // message is a fixed prefix followed by that detail.
        QCOMPARE(failure->statusCode, std::nullopt);
        QVERIFY(failure->detail && !failure->detail->isEmpty());
        QVERIFY2(failure->detail->contains(QLatin1String("refused"), Qt::CaseInsensitive),
                 qPrintable(*failure->detail));
        QCOMPARE(failure->message, QStringLiteral("Cannot reach controller: ") + *failure->detail);
    }

    void transportFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("detailPart");
        // Every string contains the empty one, so this row accepts whatever words describe the
        // broken connection and checks only the error code and the time.
        QTest::newRow("dropped connection") << "drop"
                                            << "";
        QTest::newRow("endless body") << "endless"
                                      << "larger than";
        QTest::newRow("stalled body") << "stall"
                                      << "timed out";
        QTest::newRow("no answer in time") << "delay"
                                           << "timed out";
    }
    // Each fault breaks the exchange at a different point, and all must come out as `unreachable`
    // within 2.5 seconds. The 3000 ms delay is longer than that bound, so passing means the 700 ms
    // time-out ended the wait and not the late answer.
    void transportFaults() {
        QFETCH(QString, fault);
        SimFault f;
        f.drop = fault == QLatin1String("drop");
        f.endless = fault == QLatin1String("endless");
        f.stall = fault == QLatin1String("stall");
        if (fault == QLatin1String("delay"))
            f.delayMs = 3000;
        // The trailing * covers paths below /sites, among them the voucher list that this test
        // requests.
        m_sim.injectFault(kApi + QStringLiteral("/sites/*"), f);
        HttpClientOptions options;
        options.timeoutMs = 700;
        // Small enough for the endless body to reach the cap quickly; with the default cap this
        // row would have to receive 64 MiB first.
        options.maxBodyBytes = 2 * 1024 * 1024;
        QElapsedTimer timer;
        timer.start();
        const auto failure = failureOf<UnifiException>(client(std::nullopt, options)->listVouchers(m_site));
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::unreachable);
        QFETCH(QString, detailPart);
        QVERIFY2(failure->detail->contains(detailPart), qPrintable(*failure->detail));
        QVERIFY(timer.elapsed() < 2500);
    }

    void slowAnswerWithinTimeout() {
        SimFault slow;
        slow.delayMs = 300;
        m_sim.injectFault(kApi + QStringLiteral("/sites"), slow);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(run(client()->listSites()).size(), 2);
        // Shows that the delay really took place, so the success above is not that of an undelayed
        // answer.
        QVERIFY(timer.elapsed() >= 300);
    }

    void defaultClientHasGenerousCap() {
        // A body just over the default cap ends as a failure, not as a 64 MiB allocation that grows.
        m_sim.injectFault(kApi + QStringLiteral("/sites/*"), [] {
            SimFault f;
            f.endless = true;
            return f;
        }());
        const auto failure = failureOf<UnifiException>(client()->listVouchers(m_site));
        QVERIFY(failure);
        // The detail names the cap in bytes: 64 * 1024 * 1024 is 67108864.
        QVERIFY2(failure->detail->contains(QStringLiteral("larger than %1").arg(64 * 1024 * 1024)),
                 qPrintable(*failure->detail));
    }

    void malformedSuccessBody() {
        m_sim.injectFault(kApi + QStringLiteral("/sites"),
                          SimFault::answer(200, "<html>welcome</html>", "text/html"));
        // A 200 that is not JSON is a format failure and not an HTTP one, so callers of
        // listSites() have to handle both exception types.
        QVERIFY(failureOf<FormatException>(client()->listSites()));
    }

    // ---- Certificates ------------------------------------------------------------------------------

    void firstConnectionRecordsFingerprint() {
        auto c = client();
        run(c->verify());
        // No fingerprint was expected, so the connection goes through and the pin notes what it
        // saw. The noted form is 64 lower-case hex digits, that is 32 bytes, and must equal what
        // fingerprintOf() computes from the certificate itself.
        QCOMPARE(c->pin()->seenFingerprint, m_sim.fingerprint());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                    .match(*c->pin()->seenFingerprint)
                    .hasMatch());
        QVERIFY(!c->pin()->mismatch);
        QCOMPARE(CertificatePin::fingerprintOf(m_sim.certificate()), m_sim.fingerprint());
    }

    void swappedCertificateIsRefusedBeforeTheKeyIsSent() {
        // Has to be read before the swap, because m_sim.fingerprint() describes the current
        // certificate. The first verify() shows that this pin connects as long as the certificate
        // is unchanged.
        const QString trusted = m_sim.fingerprint();
        run(client(trusted)->verify());

        const QString presented = m_sim.swapCertificate();
        // Clears away the successful request made above. Anything logged from here on would come
        // from a client that should have stopped during the TLS handshake.
        m_sim.clearRequestLog();
        auto c = client(trusted);
        const auto failure = failureOf<UnifiCertificateException>(c->listSites());
        QVERIFY(failure);
        QCOMPARE(failure->host, QStringLiteral("127.0.0.1"));
        QCOMPARE(failure->expectedFingerprint, trusted);
        QCOMPARE(failure->presentedFingerprint, presented);
        // Every later failure of this client is a certificate failure; the proxy probe stays silent.
        QVERIFY(failureOf<UnifiCertificateException>(c->listVouchers(m_site)));
        QCOMPARE(run(c->probeProxy()), std::nullopt);
        // Three calls were made and none reached the HTTP layer, so neither the key nor even a
        // path was sent.
        QVERIFY(m_sim.requestLog().isEmpty());
        QVERIFY(!anyRequestCarriesKey());
        // With the mismatch recorded even a plain refused connection reports the certificate.
        UnifiClient refused(QStringLiteral("https://127.0.0.1:%1").arg(closedPort()), m_sim.apiKey(), c->pin());
        // The mismatch is stored in the CertificatePin, not in the client. A new client given the
        // same pin object inherits it and reports the certificate, although nothing listens on
        // that port to present one.
        QVERIFY(failureOf<UnifiCertificateException>(refused.verify()));

        // Trusting the presented certificate connects again.
        run(client(presented)->verify());
        // Exactly one entry since the log was cleared: the verify() with the new fingerprint. The
        // refused attempts before it left none.
        QCOMPARE(m_sim.requestLog().size(), 1);
    }

    // Fingerprints are compared as exact text, so a stored pin has to be in the lower-case form
    // that fingerprintOf() produces. The same digits in upper case are refused, again before the
    // key is sent.
    void upperCasePinDoesNotMatch() {
        const auto failure =
            failureOf<UnifiCertificateException>(client(m_sim.fingerprint().toUpper())->verify());
        QVERIFY(failure);
        QCOMPARE(failure->presentedFingerprint, m_sim.fingerprint());
        QVERIFY(!anyRequestCarriesKey());
    }

    void platformTrustedCertificateNeverReachesThePin() {
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(m_sim.certificate());
        // The default configuration applies to the whole process and has to be in place before the
        // client connects. With the certificate among the trusted ones the handshake raises no
        // error, and the pin is consulted only on such an error.
        QSslConfiguration::setDefaultConfiguration(trusting);
        auto c = client(QStringLiteral("00").repeated(32));
        // Catching std::exception holds the failure back until the saved configuration is restored
        // on the next line. A failed check or an escaping exception before that would leave later
        // tests trusting the certificate.
        const auto failure = failureOf<std::exception>(c->verify());
        QSslConfiguration::setDefaultConfiguration(saved);
        QVERIFY2(!failure, failure ? failure->what() : "");
        QCOMPARE(c->pin()->seenFingerprint, std::nullopt);
        QVERIFY(!c->pin()->mismatch);
    }

    // ---- Sites and vouchers ------------------------------------------------------------------------

    void sitesPaging_data() {
        QTest::addColumn<int>("siteCount");
        QTest::addColumn<bool>("ignorePaging");
        QTest::addColumn<QStringList>("offsets");
        QTest::newRow("one page") << 2 << false << QStringList{"0"};
        // Pages of 200, 200 and 50 records.
        QTest::newRow("beyond 200") << 450 << false << QStringList{"0", "200", "400"};
        // The second page is full, but the 400 sites received match the reported total, so there
        // is no request at offset 400.
        QTest::newRow("exactly two pages: total reached") << 400 << false << QStringList{"0", "200"};
        // The offset moves on by the number of records received and not by the page size, so 250
        // records lead to offset 250 instead of 200. The repeated answer must not add duplicates.
        QTest::newRow("server ignores paging") << 250 << true << QStringList{"0", "250"};
        QTest::newRow("server ignores paging, small") << 30 << true << QStringList{"0"};
    }
    void sitesPaging() {
        QFETCH(int, siteCount);
        QFETCH(bool, ignorePaging);
        // Replaces the sites that init() created, so the checks below take their ids from m_sim
        // and not from m_site.
        m_sim.seed(siteCount, 0);
        m_sim.setSitesIgnorePaging(ignorePaging);
        m_sim.clearRequestLog();
        const QList<Site> sites = run(client()->listSites());
        QCOMPARE(sites.size(), siteCount);
        QCOMPARE(sites.first().name, QStringLiteral("Default"));
        QCOMPARE(sites.last().id, m_sim.siteIds().last());
        QSet<QString> ids;
        for (const Site &s : sites)
            ids.insert(s.id);
        QCOMPARE(ids.size(), siteCount);
        const auto requests = m_sim.requests(kApi + QStringLiteral("/sites"));
        QTEST(offsetsOf(requests), "offsets");
        for (const SimRequest &r : requests)
            QCOMPARE(QUrlQuery(r.query).queryItemValue(QStringLiteral("limit")), QStringLiteral("200"));
    }

    // With 450 sites a listing would need three requests. verify() sends one without a query,
    // because it only has to learn whether the key is accepted.
    void verifyIsOneRequestWithTheHeaders() {
        m_sim.seed(450, 0);
        m_sim.clearRequestLog();
        run(client()->verify());
        const auto log = m_sim.requestLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].method, QByteArray("GET"));
        QCOMPARE(log[0].path, kApi + QStringLiteral("/sites"));
        QCOMPARE(log[0].query, QString());
        QCOMPARE(log[0].header("X-API-KEY"), m_sim.apiKey().toUtf8());
        QCOMPARE(log[0].header("Accept"), QByteArray("application/json"));
        // Integration requests carry a Content-Type even on a GET without a body; those of the
        // classic login must not, as classicWifi checks.
        QCOMPARE(log[0].header("Content-Type"), QByteArray("application/json"));
    }

    void voucherPaging_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QStringList>("offsets");
        QTest::newRow("one short page") << 40 << 40 << QStringList{"0"};
        // The voucher list stops at a page shorter than 1000. When the last page is exactly full,
        // one more request is needed to find that nothing follows, unlike the site list, which
        // stops at the total.
        QTest::newRow("1000 then empty") << 1000 << 1000 << QStringList{"0", "1000"};
        QTest::newRow("1000, 1000, 999") << 2999 << 2999 << QStringList{"0", "1000", "2000"};
        // Ten pages of 1000 are the limit, so the last 500 of the 10500 vouchers are left out
        // without an error.
        QTest::newRow("ten full pages, no eleventh")
            << 10500 << 10000
            << QStringList{"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"};
    }
    void voucherPaging() {
        QFETCH(int, total);
        m_sim.generateVouchers(m_site, total);
        const VoucherList vouchers = run(client()->listVouchers(m_site));
        QTEST(int(vouchers.size()), "loaded");
        const auto &stored = m_sim.vouchers(m_site);
        QCOMPARE(vouchers.first().code, json::textAt(stored.front(), "code"));
        // Compares with the last voucher loaded, not the last one stored: with 10500 stored that
        // is index 9999. Together with the check of the first entry it shows that the controller's
        // order is kept.
        QCOMPARE(vouchers.last().id, json::textAt(stored[size_t(vouchers.size() - 1)], "id"));
        const auto requests =
            m_sim.requests(kApi + QStringLiteral("/sites/") + m_site + QStringLiteral("/hotspot"));
        QTEST(offsetsOf(requests), "offsets");
        for (const SimRequest &r : requests)
            QCOMPARE(QUrlQuery(r.query).queryItemValue(QStringLiteral("limit")), QStringLiteral("1000"));
    }

    void droppedClientFinishesItsOperation() {
        auto c = client();
        auto task = c->listVouchers(m_site);
        // Gives up the test's only reference before the task is awaited. The task must keep alive
        // whatever it still needs, so callers may drop a client while an operation is running.
        c.reset();
        QCOMPARE(run(std::move(task)).size(), 40);
    }

    void failedPageFailsTheList() {
        m_sim.generateVouchers(m_site, 2500);
        SimFault f = SimFault::answer(500, R"({"message":"database busy"})");
        m_sim.injectFault(kApi + QStringLiteral("/sites/") + m_site + QStringLiteral("/hotspot/vouchers"),
                          [&] {
                              // Only the first request gets the 500, and later ones would succeed.
                              // The list still fails with the controller's message, so the client
                              // neither retries the page nor returns a partial list.
                              f.times = 1;
                              return f;
                          }());
        const auto failure = failureOf<UnifiException>(client()->listVouchers(m_site));
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("database busy"));
    }

    void createVoucher_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("returned");
        QTest::addColumn<bool>("withCodes");
        QTest::newRow("codes") << int(SimController::CreateMode::codes) << 3 << true;
        // The controller creates the vouchers but returns none of them, so an empty result from
        // createVoucher() does not mean that nothing was created.
        QTest::newRow("empty list") << int(SimController::CreateMode::emptyList) << 0 << false;
        QTest::newRow("without codes") << int(SimController::CreateMode::withoutCodes) << 3 << false;
    }
    void createVoucher() {
        QFETCH(int, mode);
        m_sim.setCreateMode(SimController::CreateMode(mode));
        const CreateVoucherRequest request{QStringLiteral("Table 7"), 3, 240, 2, 500, 10000, std::nullopt};
        const QList<Voucher> created = run(client()->createVoucher(m_site, request));
        QTEST(int(created.size()), "returned");
        QFETCH(bool, withCodes);
        for (const Voucher &v : created) {
            QCOMPARE(v.name, QStringLiteral("Table 7"));
            QCOMPARE(v.timeLimitMinutes, 240);
            // A voucher that arrives without a code is still returned, with an empty one. In the
            // "empty list" row this loop has nothing to check.
            QCOMPARE(v.code.size(), withCodes ? 10 : 0);
        }
        // Read before the list call below, so that the count of 1 covers the creation alone.
        const auto log = m_sim.requestLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].method, QByteArray("POST"));
        QCOMPARE(log[0].body, json::dump(request.toJson()));
        // The vouchers exist whatever the answer held: a later list finds them.
        const VoucherList listed = run(client()->listVouchers(m_site));
        // 40 seeded plus 3 created. The count holds in all three modes, and the new vouchers come
        // first in the list.
        QCOMPARE(listed.size(), 43);
        QCOMPARE(listed.first().name, QStringLiteral("Table 7"));
    }

    void deleteVoucher() {
        const QString id = json::textAt(m_sim.vouchers(m_site).front(), "id");
        auto c = client();
        run(c->deleteVoucher(m_site, id));
        QCOMPARE(m_sim.vouchers(m_site).size(), size_t(39));
        QCOMPARE(m_sim.requestLog().last().method, QByteArray("DELETE"));
        // Deleting the same id again is reported and not passed over as already done. The 404
        // carries a message from the controller, hence fromController.
        const auto failure = failureOf<UnifiException>(c->deleteVoucher(m_site, id));
        QVERIFY(failure);
        QCOMPARE(failure->statusCode, 404);
        QCOMPARE(failure->code, UnifiErrorCode::fromController);
    }

    // ---- WiFi lists --------------------------------------------------------------------------------

    void wifiCandidates() {
        // The client tries a fixed series of paths. Here only the second one exists: the first
        // answers 404, the search moves on, and the log holds two requests.
        m_sim.setWifiEndpoints({QStringLiteral("wlans")});
        const QList<WifiNetwork> networks = run(client()->listWifiNetworks(m_site));
        QCOMPARE(networks.size(), 3);
        QCOMPARE(networks[0].name, QStringLiteral("Café Staff")); // controller's order
        QVERIFY(networks[1].guest);
        const auto log = m_sim.requestLog();
        QCOMPARE(log.size(), 2);
        QVERIFY(log[0].path.endsWith(QLatin1String("/wifi/broadcasts")));
        QVERIFY(log[1].path.endsWith(QLatin1String("/wlans")));
    }

    // Unlike a 404, a 403 does not mean that the path is missing, so the search stops at the first
    // candidate. Trying the others would hide the real cause, a key without access.
    void wifiCandidateForbiddenFailsAtOnce() {
        m_sim.injectFault(kApi + QStringLiteral("/sites/") + m_site + QStringLiteral("/wifi/broadcasts"),
                          SimFault::answer(403, {}));
        const auto failure = failureOf<UnifiException>(client()->listWifiNetworks(m_site));
        QVERIFY(failure);
        QCOMPARE(failure->statusCode, 403);
        QCOMPARE(failure->code, UnifiErrorCode::auth);
        QCOMPARE(m_sim.requestLog().size(), 1);
    }

    void noWifiEndpoint() {
        m_sim.setWifiEndpoints({});
        const auto failure = failureOf<UnifiException>(client()->listWifiNetworks(m_site));
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::noWifiEndpoint);
        // Six answers lie behind this failure, so no single status is reported. `detail` lists
        // each path with its result in the order tried, and the message repeats that list for the
        // user.
        QCOMPARE(failure->statusCode, std::nullopt);
        QCOMPARE(
            failure->message,
            QStringLiteral("No WiFi list endpoint on this controller (tried: wifi/broadcasts→404, wlans→404, "
                           "wifi→404, networks→404, wifi/networks→404, wlan-configs→404)"));
        QCOMPARE(failure->detail, QStringLiteral("wifi/broadcasts→404, wlans→404, wifi→404, networks→404, "
                                                 "wifi/networks→404, wlan-configs→404"));
        QCOMPARE(m_sim.requestLog().size(), 6);
    }

    // ---- Classic login -----------------------------------------------------------------------------

    void classicWifi_data() {
        QTest::addColumn<int>("csrfHeaders");
        // The controller sends no CSRF header at all in this row, so the client has to take the
        // value from the payload of the session token.
        QTest::newRow("token payload only") << int(SimController::CsrfHeaders::none);
        QTest::newRow("x-csrf-token") << int(SimController::CsrfHeaders::csrf);
        QTest::newRow("updated header") << int(SimController::CsrfHeaders::updated);
        QTest::newRow("both: updated wins") << int(SimController::CsrfHeaders::both);
    }
    void classicWifi() {
        QFETCH(int, csrfHeaders);
        m_sim.setCsrfHeaders(SimController::CsrfHeaders(csrfHeaders));
        // The blanks around the user name must be trimmed before the login; the logged body
        // further down holds the bare name.
        const QList<WifiNetwork> networks = run(
            client()->listGuestWifi(defaultSite(), m_sim.classicPassword(),
                                    QStringLiteral("  ") + m_sim.classicUsername() + QStringLiteral(" ")));
        // Guests first, each group in the controller's order; the disabled network is dropped.
        QCOMPARE(networks.size(), 2);
        QCOMPARE(networks[0].name, QStringLiteral("Café Guest"));
        QVERIFY(networks[0].guest);
        QCOMPARE(networks[0].password, QStringLiteral("espresso2024"));
        QCOMPARE(networks[1].name, QStringLiteral("Café Staff"));

        const auto log = m_sim.requestLog();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].path, QStringLiteral("/api/auth/login"));
        QCOMPARE(log[0].body, QByteArray(R"({"username":"admin","password":")") +
                                  m_sim.classicPassword().toUtf8() + QByteArray(R"("})"));
        QCOMPARE(log[1].path, QStringLiteral("/proxy/network/api/self/sites"));
        QCOMPARE(log[2].path, QStringLiteral("/proxy/network/api/s/default/rest/wlanconf"));
        // The first six characters of the Cookie header are the cookie's name and its equals sign;
        // the session token follows them.
        const QString session = QString::fromLatin1(log[1].header("Cookie").value_or(QByteArray())).mid(6);
        const auto expectedCsrf = UnifiClient::_csrfFromJwt(session);
        QVERIFY(expectedCsrf);
        for (const SimRequest &r : log) {
            // The classic API works with the session cookie, so the API key must not be sent on
            // any of the three requests. The two GETs after the login carry the CSRF value, the
            // same one in every row.
            QVERIFY(!r.header("X-API-KEY"));
            if (r.method == "GET") {
                QCOMPARE(r.header("X-CSRF-Token"), expectedCsrf->toLatin1());
                QVERIFY(!r.header("Content-Type"));
            }
        }
    }

    void classicFailures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("statusCode");
        // A 403 from the login always gets the fixed hint about the credentials, even with a
        // message in the body. For a 500 the controller's own message is kept.
        QTest::newRow("403 with a message")
            << "/api/auth/login" << 403 << QByteArray(R"({"message":"Locked"})")
            << "Controller login failed — check the username/password" << int(UnifiErrorCode::login) << 403;
        QTest::newRow("500 with a message") << "/api/auth/login" << 500 << QByteArray(R"({"message":"Boom"})")
                                            << "Boom" << int(UnifiErrorCode::fromController) << 500;
        // A login that answers 200 is not enough: without a cookie there is no session to go on
        // with. The -1 in the last column stands for a failure without a status code.
        QTest::newRow("no cookie") << "/api/auth/login" << 200 << QByteArray("{}")
                                   << "Controller login succeeded but no session cookie was returned"
                                   << int(UnifiErrorCode::noSession) << -1;
        // The fault covers only the site list, so the login before it runs normally and the
        // failure comes from the second request.
        QTest::newRow("no classic sites")
            << "/proxy/network/api/self/sites" << 200 << QByteArray(R"({"meta":{"rc":"ok"},"data":[]})")
            << "No classic sites available for this controller" << int(UnifiErrorCode::noClassicSites) << -1;
    }
    void classicFailures() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_sim.injectFault(path, SimFault::answer(status, body));
        const auto failure = failureOf<UnifiException>(
            client()->listGuestWifi(defaultSite(), m_sim.classicPassword(), m_sim.classicUsername()));
        QVERIFY(failure);
        QTEST(failure->message, "message");
        QTEST(int(failure->code), "code");
        QTEST(failure->statusCode.value_or(-1), "statusCode");
    }

    void classicWrongPasswordAndFallbacks() {
        auto failure = failureOf<UnifiException>(
            client()->listGuestWifi(defaultSite(), QStringLiteral("wrong"), m_sim.classicUsername()));
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::login);
        QCOMPARE(failure->statusCode, 401);

        // A site list whose only entry has an empty name resolves to "default".
        m_sim.injectFault(QStringLiteral("/proxy/network/api/self/sites"),
                          SimFault::answer(200, R"({"data":[{"_id":"x","name":""}]})"));
        run(client()->listGuestWifi(defaultSite(), m_sim.classicPassword(), m_sim.classicUsername()));
        // The log still holds the earlier requests of this test, so only its last entry is
        // checked: the request for the networks, with "default" in place of the empty name.
        QVERIFY(m_sim.requestLog().last().path.endsWith(QLatin1String("/api/s/default/rest/wlanconf")));

        // Without a user name (or password) the integration list is used, in the controller's order.
        m_sim.clearRequestLog();
        // A user name of blanks alone counts as missing once trimmed. The client then makes a
        // single integration request and does not try to log in.
        const auto networks =
            run(client()->listGuestWifi(defaultSite(), m_sim.classicPassword(), QStringLiteral("  ")));
        QCOMPARE(networks.first().name, QStringLiteral("Café Staff"));
        QCOMPARE(m_sim.requestLog().size(), 1);
        QVERIFY(m_sim.requestLog().first().path.startsWith(kApi));
    }

    // ---- Proxy service -----------------------------------------------------------------------------

    void probeProxy() {
        m_sim.setProxyMode(true);
        m_sim.addProxyToken({QStringLiteral("tok-1"),
                             QStringLiteral("front-desk"),
                             {m_site},
                             {QStringLiteral("vouchers:create")},
                             5,
                             1440});
        // A path in the root address is replaced for the probe.
        UnifiClient c(m_sim.url() + QStringLiteral("/unifi/"), QStringLiteral("tok-1"));
        const auto info = run(c.probeProxy());
        QVERIFY(info);
        QCOMPARE(info->token, QStringLiteral("front-desk"));
        // Each part follows from the token above: one site in its list, only the scope
        // vouchers:create and thus no revoking, and 5 as the largest number per request.
        QCOMPARE(info->summary(), QStringLiteral("via proxy · 1 site · cannot revoke · max 5 per request"));
        QCOMPARE(m_sim.requestLog().first().path, QStringLiteral("/proxy/info"));
        QCOMPARE(m_sim.requestLog().first().header("X-API-KEY"), QByteArray("tok-1"));

        // The proxy's refusals arrive with its message.
        UnifiClient direct(m_sim.url(), QStringLiteral("tok-1"));
        const auto refused = failureOf<UnifiException>(direct.deleteVoucher(m_site, QStringLiteral("x")));
        QVERIFY(refused);
        QCOMPARE(refused->statusCode, 403);
        QCOMPARE(refused->message, QStringLiteral("Token front-desk lacks the scope vouchers:revoke"));
        // One more than the token's limit is refused by the proxy, with its message passed on
        // unchanged. The last check creates exactly 5, so the limit is inclusive.
        const auto tooMany = failureOf<UnifiException>(
            direct.createVoucher(m_site, {QStringLiteral("Big"), 6, 60, 1, {}, {}, {}}));
        QVERIFY(tooMany);
        QCOMPARE(tooMany->message, QStringLiteral("At most 5 vouchers per request"));
        QCOMPARE(run(direct.createVoucher(m_site, {QStringLiteral("Ok"), 5, 60, 1, {}, {}, {}})).size(), 5);
    }

    void noProxy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The status column also selects the kind of fault: 0 injects none and lets the simulator
        // answer as a plain controller, a positive value sends the given body, and -1 drops the
        // connection.
        QTest::newRow("plain controller") << 0 << QByteArray();
        QTest::newRow("another service") << 200 << QByteArray(R"({"service":"other","token":"x"})");
        // The service name is right, but `sites` is a text where a list is needed. An answer of
        // the wrong shape is treated like no proxy at all.
        QTest::newRow("sites as text")
            << 200 << QByteArray(R"({"service":"zedaz-odeduri-zured","sites":"a"})");
        QTest::newRow("garbage") << 200 << QByteArray("\x01\x02 not json");
        QTest::newRow("array") << 200 << QByteArray(R"([{"service":"zedaz-odeduri-zured"}])");
        // The body names the expected service, yet the error status alone rules it out.
        QTest::newRow("error status") << 500 << QByteArray(R"({"service":"zedaz-odeduri-zured"})");
        QTest::newRow("dropped") << -1 << QByteArray();
    }
    void noProxy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        if (status > 0) {
            m_sim.injectFault(QStringLiteral("/proxy/info"), SimFault::answer(status, body));
        } else if (status < 0) {
            SimFault f;
            f.drop = true;
            m_sim.injectFault(QStringLiteral("/proxy/info"), f);
        }
        // A failed probe is an ordinary result, because most of these rows describe a controller
        // without a proxy. An exception in any row would fail the test here.
        QCOMPARE(run(client()->probeProxy()), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestProtocolClient)
#include "test_protocol_client.moc"
