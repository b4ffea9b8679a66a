// Controllers reached with an administrator's login: how each kind logs in, and the sites and
// vouchers of controllers without the Network Integration API, against the simulated controller.
#include "api/answer_reader.h"
#include "api/unifi_client.h"
#include "protocol_test_support.h"
#include "sim_controller.h"

#include <QTest>

using testing::failureOf;
using testing::run;

// QTest data columns store their values as QVariant, so both enums need a metatype. The macro has
// to stand at global scope, hence its place before the anonymous namespace.
Q_DECLARE_METATYPE(SimController::Kind)
Q_DECLARE_METATYPE(ControllerKind)

namespace {

// Writes each request as "METHOD /path" in log order, so one QCOMPARE against a string list checks
// the methods, the paths, their order and that nothing else was sent. Query strings are left out.
QStringList pathsOf(const QList<SimRequest> &requests) {
    QStringList out;
    for (const SimRequest &r : requests)
        out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
    return out;
}

// Flattens a voucher into one line, so a data row can state its expected record as plain text. An
// absent optional prints as "-", while an empty code prints as nothing after "code=". The name is
// quoted so that an empty name and an absent one stay distinct.
QString describe(const Voucher &v) {
    const auto opt = [](const std::optional<qint64> &n) { return n ? QString::number(*n) : QStringLiteral("-"); };
    // Converting to UTC makes the text independent of the machine's time zone. Qt::ISODate writes
    // whole seconds, so milliseconds in a timestamp do not show in the result.
    const auto date = [](const std::optional<QDateTime> &d) {
        return d ? d->toUTC().toString(Qt::ISODate) : QStringLiteral("-");
    };
    return QStringLiteral("id=%1 code=%2 name=%3 minutes=%4 guests=%5 used=%6 expired=%7 expires=%8 created=%9")
        .arg(v.id, v.code, v.name ? QLatin1Char('"') + *v.name + QLatin1Char('"') : QStringLiteral("-"),
             opt(v.timeLimitMinutes), opt(v.authorizedGuestLimit), opt(v.authorizedGuestCount),
             v.expired ? QStringLiteral("yes") : QStringLiteral("no"), date(v.expiresAt), date(v.createdAt));
}

} // namespace

// All tests share one simulator, started once and put back to a known state before each test
// function and each data row. A test picks the controller kind first, then builds a client and
// calls verify(), which performs the login, and then compares what the client returned with the
// simulator's request log. The log is often cleared in between, so that only the requests of the
// step under test are counted.
class TestClassicControllers : public QObject {
    Q_OBJECT

    SimController m_sim;

    /** A client with the administrator's login and no API key, as the wizard makes one. */
    std::shared_ptr<UnifiClient> adminClient(const QString &password, const QString &apiKey = {}) {
        // The same pin object goes to the client and to its HTTP layer, so both work on one shared
        // state.
        auto pin = std::make_shared<CertificatePin>();
        auto client = std::make_shared<UnifiClient>(m_sim.url(), apiKey, pin, std::make_shared<QtHttpClient>(pin));
        client->setClassicLogin(m_sim.classicUsername(), password);
        return client;
    }
    std::shared_ptr<UnifiClient> adminClient() { return adminClient(m_sim.classicPassword()); }
    // Reads the simulator's current kind, so it gives the right answer only after setKind(). A
    // self-hosted controller serves the classic API at the root, the other kinds serve it under
    // /proxy/network.
    QString classicPrefix() const {
        return m_sim.kind() == SimController::Kind::selfHosted ? QString() : QStringLiteral("/proxy/network");
    }
    /** The classic short name of the first site. */
    QString firstSite() const { return QStringLiteral("default"); }

  private Q_SLOTS:
    // QTest calls this once before the first test. The simulator must be running before a client
    // is built, because clients take its URL in their constructor.
    void initTestCase() { m_sim.start(); }

    // QTest calls this before every test function and again before every data row, so the kind,
    // faults and vouchers of one row cannot leak into the next.
    void init() {
        // Two sites, with 40 vouchers listed for the first one. Tests below compare against these
        // numbers directly, so changing them here means changing those checks too.
        m_sim.seed(2, 40);
        m_sim.setKind(SimController::Kind::console);
        m_sim.clearFaults();
        m_sim.clearRequestLog();
        m_sim.setCsrfHeaders(SimController::CsrfHeaders::none);
    }

    // ---- Logging in ------------------------------------------------------------------------------

    void loginKinds_data() {
        QTest::addColumn<SimController::Kind>("kind");
        QTest::addColumn<int>("authLoginStatus"); // 0: as the kind answers it
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<int>("loginPathStatus"); // 0: as the kind answers it
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<int>("failureCode"); // -1: none
        QTest::addColumn<int>("failureStatus");
        QTest::addColumn<ControllerKind>("found");

        // The lists give the login requests in the order they are expected. With no remembered
        // kind the client tries the console's path first and the self-hosted one second.
        const QStringList console{QStringLiteral("POST /api/auth/login")};
        const QStringList both{QStringLiteral("POST /api/auth/login"), QStringLiteral("POST /api/login")};
        const int none = -1;
        const int login = int(UnifiErrorCode::login);
        QTest::newRow("console") << SimController::Kind::console << 0 << true << 0 << console << none << 0
                                 << ControllerKind::console;
        // A 401 from /api/auth/login does not settle the matter: a self-hosted controller may
        // answer the same 401 there to a right password, as a row below shows. The client must
        // therefore try /api/login as well before it reports a failure.
        QTest::newRow("console, wrong password") << SimController::Kind::console << 0 << false << 0 << both << login
                                                 << 401 << ControllerKind::unknown;
        // The kind found describes how the controller is logged in to, not whether it has the
        // Integration API, so this one counts as a console too.
        QTest::newRow("console without the Integration API") << SimController::Kind::classicOnly << 0 << true << 0
                                                             << console << none << 0 << ControllerKind::console;
        QTest::newRow("self-hosted, /api/auth/login 404") << SimController::Kind::selfHosted << 0 << true << 0 << both
                                                          << none << 0 << ControllerKind::selfHosted;
        QTest::newRow("self-hosted, /api/auth/login 401") << SimController::Kind::selfHosted << 401 << true << 0
                                                          << both << none << 0 << ControllerKind::selfHosted;
        // The second login path exists here and refuses the password with 400. That is reported as
        // a login failure, and the kind stays unknown because no login succeeded.
        QTest::newRow("self-hosted (404), wrong password") << SimController::Kind::selfHosted << 0 << false << 0
                                                           << both << login << 400 << ControllerKind::unknown;
        QTest::newRow("self-hosted (401), wrong password") << SimController::Kind::selfHosted << 401 << false << 0
                                                           << both << login << 400 << ControllerKind::unknown;
        // The password is right here, so two 404 answers must surface as a plain HTTP failure.
        // Blaming the username or password would send the user the wrong way.
        QTest::newRow("404 on both paths") << SimController::Kind::selfHosted << 404 << true << 404 << both
                                           << int(UnifiErrorCode::http) << 404 << ControllerKind::unknown;
    }
    void loginKinds() {
        QFETCH(SimController::Kind, kind);
        QFETCH(int, authLoginStatus);
        QFETCH(bool, rightPassword);
        QFETCH(int, loginPathStatus);
        QFETCH(QStringList, logins);
        QFETCH(int, failureCode);
        QFETCH(int, failureStatus);
        QFETCH(ControllerKind, found);

        m_sim.setKind(kind);
        // Faults must be in place before verify() sends its first request. A status of 0 injects
        // nothing and leaves the simulator's own answer for the kind.
        if (authLoginStatus)
            m_sim.injectFault(QStringLiteral("/api/auth/login"),
                              SimFault::answer(authLoginStatus, R"({"code":"AUTHENTICATION_FAILED"})"));
        if (loginPathStatus)
            m_sim.injectFault(QStringLiteral("/api/login"), SimFault::answer(loginPathStatus, "Not Found", "text/plain"));
        const auto client = adminClient(rightPassword ? m_sim.classicPassword() : QStringLiteral("wrong"));
        const auto failure = failureOf<UnifiException>(client->verify());

        // Only the login requests are compared, so other requests made by verify() do not matter
        // to this check.
        QStringList loginRequests;
        for (const QString &path : pathsOf(m_sim.requestLog()))
            if (path.endsWith(QLatin1String("/login")))
                loginRequests.append(path);
        // The login order and the kind found are checked before the branch below, so they hold for
        // failing and succeeding rows alike.
        QCOMPARE(loginRequests, logins);
        QCOMPARE(client->controllerKind(), found);
        if (failureCode >= 0) {
            QVERIFY(failure);
            QCOMPARE(int(failure->code), failureCode);
            // The status is optional. With -1 as the fallback, a missing status shows up as a
            // readable mismatch instead of an access to an empty value.
            QCOMPARE(failure->statusCode.value_or(-1), failureStatus);
            if (failureCode == int(UnifiErrorCode::login))
                QCOMPARE(failure->message, QStringLiteral("Controller login failed — check the username/password"));
            // A failed login leaves no session, so the checks below apply only to rows that
            // succeed.
            return;
        }
        // The conditional keeps the message from being read out of an empty failure when the check
        // passes.
        QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");
        // This holds for the plain console row as well, because the client was given only the
        // administrator's login.
        QVERIFY(client->classicOnly());

        // The session works on the paths of its kind.
        m_sim.clearRequestLog();
        const QList<Site> sites = run(client->listSites());
        QCOMPARE(sites.size(), 2);
        // Exactly one request may appear, which also proves that no second login took place. For a
        // console it is "GET /proxy/network/api/self/sites", for a self-hosted controller "GET
        // /api/self/sites".
        QCOMPARE(pathsOf(m_sim.requestLog()), QStringList{"GET " + classicPrefix() + "/api/self/sites"});
    }

    void selfHostedLoginBodyAndCsrfOnEveryRequest() {
        m_sim.setKind(SimController::Kind::selfHosted);
        const auto client = adminClient();
        run(client->verify());
        const SimRequest login = m_sim.requests(QStringLiteral("/api/login")).first();
        // The body is compared byte for byte, so member order and the boolean form of "remember"
        // count. The password is spliced in as it is, so the simulator's password must need no
        // JSON escaping.
        QCOMPARE(login.body, QByteArray(R"({"username":"admin","password":")") + m_sim.classicPassword().toUtf8() +
                                 QByteArray(R"(","remember":false})"));

        // Drops the login from the log, so the comparison below would reveal any further one.
        m_sim.clearRequestLog();
        const VoucherList vouchers = run(client->listVouchers(firstSite()));
        run(client->deleteVoucher(firstSite(), vouchers.first().id));
        // listGuestWifi() takes the password before the username, the reverse of
        // setClassicLogin(). Both are strings, so the compiler would not notice a swap.
        run(client->listGuestWifi(Site{QStringLiteral("default"), QStringLiteral("Default"), QStringLiteral("default")},
                                  m_sim.classicPassword(), m_sim.classicUsername()));
        const QList<SimRequest> log = m_sim.requestLog();
        // All on the session of the first login, the WiFi list included.
        QCOMPARE(pathsOf(log), (QStringList{"GET /api/s/default/stat/voucher", "POST /api/s/default/cmd/hotspot",
                                            "GET /api/self/sites", "GET /api/s/default/rest/wlanconf"}));
        for (const SimRequest &r : log) {
            QVERIFY2(!r.path.startsWith(QLatin1String("/proxy")), qPrintable(r.path));
            if (r.path == QLatin1String("/api/login"))
                continue;
            // Collects the headers that were sent, so a missing token can be diagnosed from the
            // failure text.
            QByteArray names;
            for (const auto &[name, value] : r.headers)
                names += name + "=" + value + " ";
            // The token is required on the GET requests too, not just on the POST that changes
            // something.
            QVERIFY2(r.header("X-CSRF-Token"), qPrintable(r.path + QLatin1Char(' ') + QString::fromLatin1(names)));
            const QByteArray cookie = r.header("Cookie").value_or(QByteArray());
            QVERIFY(cookie.startsWith("unifises="));
            // The token in the header must be the one in the cookie, and the cookie must carry it
            // after the session entry.
            QVERIFY(cookie.contains("; csrf_token=" + *r.header("X-CSRF-Token")));
            QVERIFY(!r.header("X-API-KEY"));
        }
    }

    // The kind stored from an earlier connection goes straight to its login; a controller that
    // was replaced by the other kind is still found.
    void rememberedKind_data() {
        QTest::addColumn<ControllerKind>("remembered");
        QTest::addColumn<SimController::Kind>("kind");
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<ControllerKind>("found");
        // With the kind remembered, the console's path is not tried at all: one login request
        // instead of the two that an unknown kind needs.
        QTest::newRow("self-hosted") << ControllerKind::selfHosted << SimController::Kind::selfHosted
                                     << QStringList{"POST /api/login"} << ControllerKind::selfHosted;
        QTest::newRow("console") << ControllerKind::console << SimController::Kind::classicOnly
                                 << QStringList{"POST /api/auth/login"} << ControllerKind::console;
        // A wrong memory costs one extra request. /api/login is tried first and refused, then
        // /api/auth/login succeeds, and the kind found replaces the remembered one.
        QTest::newRow("self-hosted, now a console")
            << ControllerKind::selfHosted << SimController::Kind::classicOnly
            << QStringList{"POST /api/login", "POST /api/auth/login"} << ControllerKind::console;
    }
    void rememberedKind() {
        QFETCH(ControllerKind, remembered);
        QFETCH(SimController::Kind, kind);
        QFETCH(QStringList, logins);
        QFETCH(ControllerKind, found);
        m_sim.setKind(kind);
        const auto client = adminClient();
        // Must come before verify(), since the remembered kind decides which login path is tried
        // first.
        client->setControllerKind(remembered);
        run(client->verify());
        QStringList loginRequests = pathsOf(m_sim.requestLog()).filter(QStringLiteral("/login"));
        QCOMPARE(loginRequests, logins);
        QCOMPARE(client->controllerKind(), found);
    }

    // A key for a controller that turns out to have no Integration API: the login takes over.
    void apiKeyOnAControllerWithoutIntegrationApi() {
        m_sim.setKind(SimController::Kind::classicOnly);
        // This client holds both a key and a login, which gives it something to fall back on when
        // the Integration API is absent.
        auto client = adminClient(m_sim.classicPassword(), m_sim.apiKey());
        run(client->verify());
        QVERIFY(client->classicOnly());
        QCOMPARE(run(client->listVouchers(firstSite())).size(), 40);

        // Without a login the missing API stays a failure.
        auto pin = std::make_shared<CertificatePin>();
        // Built without setClassicLogin(), so there is nothing to fall back on.
        auto keyOnly = std::make_shared<UnifiClient>(m_sim.url(), m_sim.apiKey(), pin, std::make_shared<QtHttpClient>(pin));
        const auto failure = failureOf<UnifiException>(keyOnly->verify());
        QVERIFY(failure);
        // The 404 for the missing API reaches the caller unchanged.
        QCOMPARE(failure->statusCode, 404);
    }

    // ---- Sites and vouchers through the classic API -------------------------------------------

    void classicVoucherOperations_data() {
        QTest::addColumn<SimController::Kind>("kind");
        // Both kinds run the same body and differ only in the prefix that classicPrefix() puts
        // before the classic paths.
        QTest::newRow("console without the Integration API") << SimController::Kind::classicOnly;
        QTest::newRow("self-hosted") << SimController::Kind::selfHosted;
    }
    void classicVoucherOperations() {
        QFETCH(SimController::Kind, kind);
        m_sim.setKind(kind);
        const auto client = adminClient();
        run(client->verify());

        const QList<Site> sites = run(client->listSites());
        QCOMPARE(sites.size(), 2);
        // Through the classic API the site's short name serves as its id, and this is what later
        // calls pass back. The display name is kept separately.
        QCOMPARE(sites[0].id, QStringLiteral("default"));
        QCOMPARE(sites[0].name, QStringLiteral("Default"));
        QCOMPARE(sites[1].id, QStringLiteral("site02"));
        QCOMPARE(sites[1].name, QStringLiteral("Terrace"));

        // The list: every voucher of the site, read into the same records.
        const QString siteId = m_sim.siteIds().first();
        const std::vector<Json> &stored = m_sim.vouchers(siteId);
        // The client addresses the site by its short name, while the simulator's store is looked
        // up by its own site id. Both mean the first site.
        const VoucherList listed = run(client->listVouchers(sites[0].id));
        QCOMPARE(listed.size(), qsizetype(stored.size()));
        // Vouchers are compared index by index, so the client must also keep the order in which
        // the simulator holds them.
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const Json &s = stored[size_t(i)];
            QCOMPARE(listed[i].id, json::textAt(s, "id"));
            QCOMPARE(listed[i].code, json::textAt(s, "code"));
            QCOMPARE(listed[i].name, json::optTextAt(s, "name"));
            QCOMPARE(listed[i].timeLimitMinutes, json::integerAt(s, "timeLimitMinutes"));
            QCOMPARE(listed[i].authorizedGuestLimit, json::integerAt(s, "authorizedGuestLimit"));
            QCOMPARE(listed[i].authorizedGuestCount, json::integerAt(s, "authorizedGuestCount"));
            // A stored voucher without the member counts as not expired.
            QCOMPARE(listed[i].expired, s.value("expired", false));
            QCOMPARE(listed[i].createdAt, json::dateAt(s, "createdAt"));
            QCOMPARE(listed[i].expiresAt, json::dateAt(s, "expiresAt"));
        }

        // Create with every limit: one command, then the vouchers made at its time.
        m_sim.clearRequestLog();
        CreateVoucherRequest request;
        request.name = QStringLiteral("Table 4");
        request.count = 3;
        request.timeLimitMinutes = 1440;
        request.authorizedGuestLimit = 2;
        request.dataUsageLimitMBytes = 500;
        request.rxRateLimitKbps = 4000;
        request.txRateLimitKbps = 1000;
        const QList<Voucher> created = run(client->createVoucher(sites[0].id, request));
        const QString hotspot = classicPrefix() + QStringLiteral("/api/s/default/cmd/hotspot");
        const QList<SimRequest> commands = m_sim.requests(hotspot);
        QCOMPARE(commands.size(), 1);
        // The mapping is easy to turn round: the receive limit of 4000 goes out as "down" and the
        // transmit limit of 1000 as "up". The count of 3 becomes "n" in a single command, not
        // three commands, and the 1440 minutes are sent unconverted as "expire".
        QCOMPARE(commands[0].body,
                 QByteArray(R"({"cmd":"create-voucher","n":3,"expire":1440,"quota":2,"note":"Table 4","up":1000,"down":4000,"bytes":500})"));
        QCOMPARE(commands[0].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(created.size(), 3);
        for (const Voucher &v : created) {
            QCOMPARE(v.name, QStringLiteral("Table 4"));
            QCOMPARE(v.timeLimitMinutes, std::optional<qint64>(1440));
            QCOMPARE(v.authorizedGuestLimit, std::optional<qint64>(2));
            QCOMPARE(v.code.size(), 10);
        }
        // The simulator puts new vouchers at the front. Reading one back shows that the rate and
        // data limits arrived in the right members, which the checks on the returned vouchers do
        // not cover.
        const Json &made = m_sim.vouchers(siteId).front();
        QCOMPARE(json::integerAt(made, "rxRateLimitKbps"), std::optional<qint64>(4000));
        QCOMPARE(json::integerAt(made, "txRateLimitKbps"), std::optional<qint64>(1000));
        QCOMPARE(json::integerAt(made, "dataUsageLimitMBytes"), std::optional<qint64>(500));

        // Revoke one, then several.
        m_sim.clearRequestLog();
        run(client->deleteVoucher(sites[0].id, created[0].id));
        QCOMPARE(m_sim.requests(hotspot).first().body,
                 QByteArray(R"({"cmd":"delete-voucher","_id":")") + created[0].id.toUtf8() + "\"}");
        for (const Voucher &v : created.mid(1))
            run(client->deleteVoucher(sites[0].id, v.id));
        // Three were created and three deleted, so the count is back at the one taken before the
        // create.
        QCOMPARE(run(client->listVouchers(sites[0].id)).size(), listed.size());
        // Deleting the same voucher a second time must fail rather than pass silently.
        const auto gone = failureOf<UnifiException>(client->deleteVoucher(sites[0].id, created[0].id));
        QVERIFY(gone);
        QCOMPARE(gone->statusCode, 400);
        // What the controller said, not a bare status.
        QCOMPARE(gone->code, UnifiErrorCode::fromController);
        QCOMPARE(gone->message, QStringLiteral("api.err.VoucherNotFound"));
    }

    /**
     * The WiFi list of a controller used with its administrator's login rides on the session the
     * client holds: no login per load, and one more only when the controller forgot the session.
     */
    void wifiListKeepsTheSession_data() {
        QTest::addColumn<SimController::Kind>("kind");
        QTest::newRow("console without the Integration API") << SimController::Kind::classicOnly;
        QTest::newRow("self-hosted") << SimController::Kind::selfHosted;
    }
    void wifiListKeepsTheSession() {
        QFETCH(SimController::Kind, kind);
        m_sim.setKind(kind);
        const auto client = adminClient();
        run(client->verify());
        const Site site = run(client->listSites()).first();
        // Counts the logins since the log was last cleared. Each comparison adds 0 or 1.
        const auto logins = [&] {
            int n = 0;
            for (const SimRequest &r : m_sim.requestLog())
                n += r.path.endsWith(QLatin1String("/login"));
            return n;
        };
        m_sim.clearRequestLog();
        const QList<WifiNetwork> first = run(client->listGuestWifi(site, m_sim.classicPassword(), m_sim.classicUsername()));
        // Without this check, two empty lists would satisfy the comparisons that follow.
        QVERIFY(!first.isEmpty());
        QCOMPARE(run(client->listGuestWifi(site, m_sim.classicPassword(), m_sim.classicUsername())), first);
        QCOMPARE(logins(), 0);

        // The simulator forgets its sessions while the client still holds its own, so the client
        // learns of it only when its next request is refused.
        m_sim.endSessions();
        QCOMPARE(run(client->listGuestWifi(site, m_sim.classicPassword(), m_sim.classicUsername())), first);
        // The log was not cleared since the first load, so this is the total for all three loads:
        // none for the first two, one for the third.
        QCOMPARE(logins(), 1);
    }

    void manyClassicVouchers() {
        m_sim.setKind(SimController::Kind::selfHosted);
        // The site holds 2500 vouchers in total after this call, not 2500 on top of the seeded 40.
        m_sim.generateVouchers(m_sim.siteIds().first(), 2500);
        const auto client = adminClient();
        run(client->verify());
        const VoucherList listed = run(client->listVouchers(firstSite()));
        QCOMPARE(listed.size(), 2500);
        // The size alone would not notice a voucher listed twice in place of another. 2500
        // distinct ids rule that out.
        QSet<QString> ids;
        for (const Voucher &v : listed)
            ids.insert(v.id);
        QCOMPARE(ids.size(), 2500);
    }

    // A controller that forgot the session (restarted) is logged in to again, once.
    void expiredSessionLogsInOnceMore() {
        m_sim.setKind(SimController::Kind::selfHosted);
        const auto client = adminClient();
        run(client->verify());
        m_sim.endSessions();
        m_sim.clearRequestLog();
        QCOMPARE(run(client->listVouchers(firstSite())).size(), 40);
        // The refused request is followed by one login and then by the same request again, and the
        // caller sees only the final result.
        QCOMPARE(pathsOf(m_sim.requestLog()),
                 (QStringList{"GET /api/s/default/stat/voucher", "POST /api/login", "GET /api/s/default/stat/voucher"}));

        // A session refused again right after the new login fails instead of looping.
        m_sim.clearRequestLog();
        // The fault answers 401 whatever the session is, so the repeated request after the new
        // login is refused as well.
        m_sim.injectFault(QStringLiteral("/api/s/default/stat/voucher"),
                          SimFault::answer(401, R"({"meta":{"rc":"error","msg":"api.err.LoginRequired"},"data":[]})"));
        const auto failure = failureOf<UnifiException>(client->listVouchers(firstSite()));
        QVERIFY(failure);
        QCOMPARE(failure->statusCode, 401);
        // Two requests mean one attempt and one repeat. A larger number would mean that the client
        // keeps logging in.
        QCOMPARE(m_sim.requests(QStringLiteral("/api/s/default/stat/voucher")).size(), 2);
    }

    // A site name from the controller stays one segment of the path.
    void siteNameIsOneSegment() {
        m_sim.setKind(SimController::Kind::selfHosted);
        const auto client = adminClient();
        run(client->verify());
        (void)failureOf<UnifiException>(client->listVouchers(QStringLiteral("../../api/self/sites?x=")));
        // Whether the call succeeds is of no interest here, only the address that was requested.
        const SimRequest last = m_sim.requestLog().last();
        // Unescaped, the "../" parts could lead out of /api/s/, and the "?" would push
        // /stat/voucher into the query. Either would break one of these two conditions.
        QVERIFY2(last.path.startsWith(QLatin1String("/api/s/")) && last.path.endsWith(QLatin1String("/stat/voucher")),
                 qPrintable(last.path));
        QVERIFY(last.query.isEmpty());
    }

    // ---- Classic voucher items as controllers write them ----------------------------------------

    void classicVoucherShapes_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("expected");
        // The two times are Unix seconds: 1714557600 is 10:00 UTC on 1 May 2024, and 1714644000 is
        // 86400 seconds later, the same hour on the next day. A used voucher is not an expired
        // one, so the status gives expired=no.
        QTest::newRow("full item")
            << QByteArray(R"({"_id":"65a1","admin_name":"admin","code":"1234567890","create_time":1714557600,"duration":1440,"for_hotspot":false,"note":"Room 112","qos_overwrite":true,"qos_rate_max_down":4000,"qos_rate_max_up":1000,"qos_usage_quota":500,"quota":2,"site_id":"5f","status":"USED_MULTIPLE","status_expires":1714644000,"used":1})")
            << "id=65a1 code=1234567890 name=\"Room 112\" minutes=1440 guests=2 used=1 expired=no "
               "expires=2024-05-02T10:00:00Z created=2024-05-01T10:00:00Z";
        // Zero means absent in two members here: quota 0 sets no guest limit, and status_expires 0
        // gives no expiry date. The code is text, so its leading zeros must survive.
        QTest::newRow("quota 0: any number of guests")
            << QByteArray(R"({"_id":"a","code":"0000000001","quota":0,"used":7,"duration":60,"status":"VALID_MULTI","status_expires":0})")
            << "id=a code=0000000001 name=- minutes=60 guests=- used=7 expired=no expires=- created=-";
        // The code is not optional in the record, so it comes out empty, whereas the other missing
        // values print as "-".
        QTest::newRow("missing members") << QByteArray(R"({"_id":"b"})")
                                         << "id=b code= name=- minutes=- guests=- used=- expired=no expires=- created=-";
        QTest::newRow("null members")
            << QByteArray(R"({"_id":"c","code":null,"note":null,"duration":null,"quota":null,"used":null,"status":null,"status_expires":null,"create_time":null})")
            << "id=c code= name=- minutes=- guests=- used=- expired=no expires=- created=-";
        // Numbers are accepted in quotes, and a code written as a number is turned into text.
        QTest::newRow("numbers as text")
            << QByteArray(R"({"_id":"d","code":1234567890,"duration":"480","quota":"5","used":"2","create_time":"1714557600"})")
            << "id=d code=1234567890 name=- minutes=480 guests=5 used=2 expired=no expires=- "
               "created=2024-05-01T10:00:00Z";
        // 1714557600123 is read as milliseconds and falls in the same second as 1714557600 in the
        // first row. Here it is the status EXPIRED that sets the expired flag.
        QTest::newRow("create_time in milliseconds")
            << QByteArray(R"({"_id":"e","code":"1","create_time":1714557600123,"status":"EXPIRED","quota":1})")
            << "id=e code=1 name=- minutes=- guests=1 used=- expired=yes expires=- created=2024-05-01T10:00:00Z";
        // Values that are not whole and non-negative are dropped, not rounded or clamped: 60.5
        // does not become 60, and a quota of -1 does not become a limit.
        QTest::newRow("a fraction and a negative are no numbers")
            << QByteArray(R"({"_id":"f","duration":60.5,"quota":-1,"create_time":-5})")
            << "id=f code= name=- minutes=- guests=- used=- expired=no expires=- created=-";
    }
    void classicVoucherShapes() {
        QFETCH(QByteArray, item);
        QFETCH(QString, expected);
        // Each row gives only the item. It is wrapped here in the envelope of a successful answer,
        // so the parser sees a complete body.
        const QList<Voucher> read =
            answer::classicVouchers(QByteArray(R"({"meta":{"rc":"ok"},"data":[)") + item + "]}");
        QCOMPARE(read.size(), 1);
        QCOMPARE(describe(read.first()), expected);
    }

    void classicCreateTime_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("expected"); // -1: none
        QTest::newRow("seconds") << QByteArray(R"({"meta":{"rc":"ok"},"data":[{"create_time":1714557600}]})")
                                 << qint64(1714557600);
        // The milliseconds are cut off, not rounded: 1714557600999 still gives 1714557600.
        QTest::newRow("milliseconds") << QByteArray(R"({"data":[{"create_time":1714557600999}]})")
                                      << qint64(1714557600);
        QTest::newRow("as text") << QByteArray(R"({"data":[{"create_time":"1714557600"}]})") << qint64(1714557600);
        // An empty list and a record without the member both give no time, which the test turns
        // into -1.
        QTest::newRow("no record") << QByteArray(R"({"meta":{"rc":"ok"},"data":[]})") << qint64(-1);
        QTest::newRow("no time") << QByteArray(R"({"data":[{}]})") << qint64(-1);
    }
    void classicCreateTime() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, expected);
        QCOMPARE(answer::classicCreateTime(answer).value_or(-1), expected);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the generated moc code has to be
// included after it. Without that include the meta-object would be missing at link time.
QTEST_MAIN(TestClassicControllers)
#include "test_classic_controllers.moc"
