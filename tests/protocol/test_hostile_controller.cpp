// The client against a controller that misbehaves on purpose: deep nesting, ignored paging, a
// lying total, a dripping body, lists of the wrong kind. None of it may crash, hang or fool it.
#include "api/unifi_client.h"
#include "models/json_reader.h"
#include "protocol_test_support.h"
#include "sim_controller.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

using testing::failureOf;
using testing::run;

namespace {
const QString kApi = QStringLiteral("/proxy/network/integration/v1");

// Makes `depth` array levels around `inner`: nested(3, "1") gives [[[1]]]. Left empty, `inner`
// makes the innermost array empty, so the text is still valid JSON and only its depth can get it
// refused.
QByteArray nested(int depth, const QByteArray &inner = {}) {
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}
} // namespace

class TestHostileController : public QObject {
    Q_OBJECT

    SimController m_sim;
    QString m_site;

    // The client and its QtHttpClient must share one pin object, because the transport meets the
    // certificate while the client reports on it. The pin starts without an expected fingerprint,
    // and each call makes a new one, so no certificate state passes between tests.
    std::shared_ptr<UnifiClient> client(HttpClientOptions options = {}) {
        auto pin = std::make_shared<CertificatePin>();
        return std::make_shared<UnifiClient>(m_sim.url(), m_sim.apiKey(), pin,
                                             std::make_shared<QtHttpClient>(pin, options));
    }
    QString vouchersPath() const { return kApi + QStringLiteral("/sites/") + m_site + QStringLiteral("/hotspot/vouchers"); }

  private Q_SLOTS:
    void initTestCase() { m_sim.start(); }

    // Qt Test runs this before every data row as well as every plain test, so each starts with 40
    // vouchers in m_site. m_site is read after seed() because the ids come from it. A simulator
    // switch that a new test turns on has to be turned off here too.
    void init() {
        m_sim.seed(2, 40);
        m_site = m_sim.siteIds().first();
        m_sim.clearFaults();
        m_sim.clearRequestLog();
        m_sim.setVouchersIgnorePaging(false);
        m_sim.setSitesEndless(false);
    }

    // ---- Nesting -----------------------------------------------------------------------------------

    void nestingLimit_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        // The data follows json::maxDepth while the labels spell the numbers out, so a change of
        // the constant needs new labels. The limit is inclusive: maxDepth levels pass, one more
        // fails.
        QTest::newRow("64 levels") << nested(json::maxDepth) << true;
        QTest::newRow("65 levels") << nested(json::maxDepth + 1) << false;
        QTest::newRow("objects count too")
            << QByteArray(R"({"a":)").repeated(json::maxDepth + 1) + "1" + QByteArray(json::maxDepth + 1, '}')
            << false;
        // Only one real array level. A depth count that ignored string boundaries would see
        // 100,001 levels and refuse valid text.
        QTest::newRow("brackets inside strings do not") << "[\"" + QByteArray(100000, '[') + "\"]" << true;
        QTest::newRow("200,000 levels") << nested(200000) << false;
        QTest::newRow("malformed") << QByteArray("[1,") << false;
    }
    // The two entry points report the same verdict differently: parse() with an empty optional,
    // read() with a FormatException. Both are checked on each row, so the depth limit cannot hold
    // in one and be missed in the other.
    void nestingLimit() {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QCOMPARE(json::parse(text).has_value(), accepted);
        bool threw = false;
        try {
            json::read(text);
        } catch (const FormatException &) {
            threw = true;
        }
        QCOMPARE(threw, !accepted);
    }

    void deeplyNestedAnswers_data() {
        QTest::addColumn<QString>("member");
        // A 400 KB answer whose member holds arrays 200,000 levels deep.
        QTest::newRow("voucher name") << "vouchers";
        QTest::newRow("site name") << "sites";
        QTest::newRow("error message") << "error";
        QTest::newRow("proxy description") << "proxy";
    }
    // Places the deep value in a member that each call reads. The outcome depends on the call: a
    // list fails with FormatException, an error answer keeps its HTTP status, and the proxy probe
    // reports no proxy.
    void deeplyNestedAnswers() {
        QFETCH(QString, member);
        const QByteArray deep = nested(200000);
        auto c = client();
        if (member == QLatin1String("vouchers")) {
            m_sim.injectFault(vouchersPath(),
                              SimFault::answer(200, R"({"data":[{"id":"1","code":"1","name":)" + deep + "}]}"));
            QVERIFY(failureOf<FormatException>(c->listVouchers(m_site)));
        } else if (member == QLatin1String("sites")) {
            m_sim.injectFault(kApi + QStringLiteral("/sites"),
                              SimFault::answer(200, R"({"data":[{"id":"1","name":)" + deep + "}]}"));
            QVERIFY(failureOf<FormatException>(c->listSites()));
        } else if (member == QLatin1String("error")) {
            // No message of the controller's own can be read: the status speaks.
            m_sim.injectFault(vouchersPath(), SimFault::answer(500, R"({"message":)" + deep + "}"));
            const auto failure = failureOf<UnifiException>(c->listVouchers(m_site));
            QVERIFY(failure);
            QCOMPARE(failure->message, QStringLiteral("Request failed (HTTP 500)"));
        } else {
            m_sim.injectFault(QStringLiteral("/proxy/info"),
                              SimFault::answer(200, R"({"service":"zedaz-odeduri-zured","token":)" + deep + "}"));
            QCOMPARE(run(c->probeProxy()), std::nullopt);
        }
    }

    // ---- Paging ------------------------------------------------------------------------------------

    void voucherServerIgnoresLimit_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("requests");
        // 40 records are fewer than the 1000 asked for, so the first page is taken as the last.
        // 1500 records are not a short page, so a second request goes out; it brings only ids
        // already seen, and paging ends there.
        QTest::newRow("short list") << 40 << 1;
        QTest::newRow("1500 on every page") << 1500 << 2;
    }
    void voucherServerIgnoresLimit() {
        QFETCH(int, total);
        // Leaves the site with exactly `total` vouchers instead of adding to the 40 seeded ones,
        // which is why the size can be compared with `total` directly.
        m_sim.generateVouchers(m_site, total);
        m_sim.setVouchersIgnorePaging(true);
        m_sim.clearRequestLog();
        const VoucherList vouchers = run(client()->listVouchers(m_site));
        QCOMPARE(vouchers.size(), total);
        // The size alone would not show a list padded with repeats; as many distinct ids as
        // entries does.
        QSet<QString> ids;
        for (const Voucher &v : vouchers)
            ids.insert(v.id);
        QCOMPARE(ids.size(), total);
        QTEST(int(m_sim.requests(vouchersPath()).size()), "requests");
    }

    void repeatedIdsAreListedOnce() {
        // A page that repeats records: every id once, in the order first seen.
        std::vector<Json> vouchers(m_sim.vouchers(m_site).begin(), m_sim.vouchers(m_site).begin() + 3);
        // Makes the stored list A, B, C, A, from which A, B, C is expected. push_back accepts a
        // reference to an element of the same vector even if it has to reallocate.
        vouchers.push_back(vouchers.front());
        m_sim.setVouchers(m_site, vouchers);
        const VoucherList listed = run(client()->listVouchers(m_site));
        QCOMPARE(listed.size(), 3);
        QCOMPARE(listed.first().id, json::textAt(vouchers.front(), "id"));
    }

    // The simulator never runs out of sites, so only the client's own cap ends the loop. The
    // request count is an exact quotient, which needs maxSites to stay a multiple of sitePageSize.
    void lyingSiteTotalIsCapped() {
        m_sim.setSitesEndless(true);
        m_sim.clearRequestLog();
        const QList<Site> sites = run(client()->listSites());
        QCOMPARE(sites.size(), UnifiClient::maxSites);
        QCOMPARE(m_sim.requests(kApi + QStringLiteral("/sites")).size(),
                 UnifiClient::maxSites / UnifiClient::sitePageSize);
    }

    // ---- Lists of the wrong kind -------------------------------------------------------------------

    void listElementsMustBeObjects_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: FormatException
        QTest::newRow("array of numbers") << QByteArray("[1,2,3]") << -1;
        QTest::newRow("data of texts and nulls") << QByteArray(R"({"data":["a",null,"b"]})") << -1;
        // The object sits one level too deep: the elements themselves are arrays, so none counts
        // as a record.
        QTest::newRow("vouchers of arrays") << QByteArray(R"({"vouchers":[[],[{"id":"1"}]]})") << -1;
        QTest::newRow("empty array") << QByteArray("[]") << 0;
        QTest::newRow("empty data") << QByteArray(R"({"data":[],"totalCount":0})") << 0;
        // A `data` member that is not an array counts as an empty list, while a filled array
        // without a single object is a format failure.
        QTest::newRow("no list member") << QByteArray(R"({"data":{"x":1}})") << 0;
        // One object is enough to make the list valid; the number and the text beside it are
        // dropped, leaving a count of 1.
        QTest::newRow("stray values beside a record") << QByteArray(R"([{"id":"1","code":"1"},5,"x"])") << 1;
    }
    // The same body is served on both paths, because vouchers and sites have to follow the same
    // rules for list elements.
    void listElementsMustBeObjects() {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        m_sim.injectFault(vouchersPath(), SimFault::answer(200, body));
        m_sim.injectFault(kApi + QStringLiteral("/sites"), SimFault::answer(200, body));
        auto c = client();
        if (count < 0) {
            QVERIFY(failureOf<FormatException>(c->listVouchers(m_site)));
            QVERIFY(failureOf<FormatException>(c->listSites()));
        } else {
            QCOMPARE(run(c->listVouchers(m_site)).size(), count);
            QCOMPARE(run(c->listSites()).size(), count);
        }
    }

    // ---- Time ------------------------------------------------------------------------------------

    void drippingAnswerMeetsTheDeadline_data() {
        QTest::addColumn<bool>("list");
        QTest::newRow("list (GET)") << true;
        QTest::newRow("create (POST)") << false;
    }
    void drippingAnswerMeetsTheDeadline() {
        QFETCH(bool, list);
        // A byte every 100 ms never trips the 1-second idle time-out; only the deadline ends it.
        SimFault drip;
        drip.dripMs = 100;
        m_sim.injectFault(vouchersPath(), drip);
        HttpClientOptions options;
        options.timeoutMs = 1000;
        // The deadline that should apply is 1.5 seconds and the other 60, swapped between the
        // rows. If the client used the list deadline for a POST, or the general one for a list,
        // the call would overrun the 10-second bound below.
        options.listDeadlineMs = list ? 1500 : 60000;
        options.deadlineMs = list ? 60000 : 1500;
        auto c = client(options);
        QElapsedTimer timer;
        timer.start();
        const auto failure =
            list ? failureOf<UnifiException>(c->listVouchers(m_site))
                 : failureOf<UnifiException>(c->createVoucher(
                       m_site, CreateVoucherRequest{QStringLiteral("Day"), 1, 60, 1, {}, {}, {}}));
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::unreachable);
        QVERIFY2(failure->detail->contains(QLatin1String("timed out")), qPrintable(*failure->detail));
        // The lower bound shows that the 1-second idle time-out did not end the call, with 100 ms
        // of slack under the 1500 ms deadline.
        QVERIFY2(timer.elapsed() >= 1400 && timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    /** Closing the client ends a request under way at once, as a failure, not at its deadline. */
    void closeEndsRequestsInFlight() {
        SimFault drip;
        drip.dripMs = 100;
        m_sim.injectFault(vouchersPath(), drip);
        HttpClientOptions options;
        options.timeoutMs = 5000;
        options.listDeadlineMs = 60000;
        auto c = client(options);
        QElapsedTimer timer;
        timer.start();
        // The lambda holds its own reference, so the client lives until the timer fires. It can
        // fire only if the wait in failureOf processes events on this thread.
        QTimer::singleShot(300, [c] { c->close(); });
        const auto failure = failureOf<UnifiException>(c->listVouchers(m_site));
        QVERIFY(failure);
        QCOMPARE(failure->code, UnifiErrorCode::unreachable);
        QVERIFY2(failure->detail->contains(QLatin1String("closed")), qPrintable(*failure->detail));
        // With a byte every 100 ms the 5-second idle time-out cannot strike, so without close()
        // the request would last until the 60-second deadline. The wide bound leaves room for a
        // slow machine.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestHostileController)
#include "test_hostile_controller.moc"
