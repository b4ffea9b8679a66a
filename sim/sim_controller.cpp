/*
 * Simulates a network controller over HTTPS on the loopback address, with seeded sites, vouchers
 * and WiFi networks. A request is logged, checked against the injected faults and, unless one
 * applies, routed to the Integration API, the classic API, a login or the proxy information. Both
 * APIs work on the same sites, so a voucher created through one shows up in the other. The logins
 * store a session with its CSRF token, and the classic API asks for both. The controller's kind
 * and proxy mode decide which paths exist; the remaining switches make answers deviate in ways a
 * client has to cope with.
 */
#include "sim_controller.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kIntegrationPrefix = QStringLiteral("/proxy/network/integration/v1");
const char *const kProxyService = "zedaz-odeduri-zured";

// Routing, fault filters and the log compare these upper-case names, so a method without a case
// here can match none of the routes.
QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

// A fault may carry any status, so an unlisted one still needs some phrase to give a complete
// status line.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Used in the JSON body of Integration API errors, not in the status line; a status without a case
// becomes ERROR.
QByteArray statusName(int status) {
    switch (status) {
    case 400:
        return "BAD_REQUEST";
    case 401:
        return "UNAUTHORIZED";
    case 403:
        return "FORBIDDEN";
    case 404:
        return "NOT_FOUND";
    case 500:
        return "INTERNAL_SERVER_ERROR";
    default:
        return "ERROR";
    }
}

QString isoUtc(const QDateTime &dt) {
    return dt.toUTC().toString(Qt::ISODate);
}

// URL-safe Base64 without padding, so the text fits into headers and cookies unescaped. 24 bytes
// give 32 characters, 12 give 16.
QString randomToken(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A version 5 UUID is computed from namespace and name, so a site keeps its id from one run to the
// next as long as its name stays the same.
QString siteUuid(const QString &name) {
    static const QUuid ns(QStringLiteral("{6b1f2a36-5c0e-4c59-9b53-2f6a0d3e8c41}"));
    return QUuid::createUuidV5(ns, name).toString(QUuid::WithoutBraces);
}

// A missing item gives the fallback, but an unreadable one gives -1. The paging checks refuse
// negative numbers, so limit=abc ends as a 400 and not as the default page.
qint64 queryInt(const QUrlQuery &query, const QString &key, qint64 fallback) {
    if (!query.hasQueryItem(key))
        return fallback;
    bool ok = false;
    const qint64 v = query.queryItemValue(key).toLongLong(&ok);
    return ok ? v : -1;
}

bool matchesPath(const QString &pattern, const QString &path) {
    if (pattern.endsWith(QLatin1Char('*')))
        return path.startsWith(pattern.chopped(1));
    return path == pattern;
}

} // namespace

// Header names are compared without regard to case, as HTTP demands. With a repeated header the
// first one counts.
std::optional<QByteArray> SimRequest::header(QByteArrayView name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

/** QHttpServer's request parsing and TLS, with every answer written by SimController. */
class SimHttpServer final : public QAbstractHttpServer {
  public:
    explicit SimHttpServer(SimController *owner) : m_owner(owner) {}

  protected:
    // handle returns true on each of its paths, so the server regards the request as answered and
    // does not go on to missingHandler.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override {
        return m_owner->handle(request, socket);
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override { socket->abort(); }

  private:
    SimController *m_owner;
};

// Key, password and signing secret are random for each object, so a caller has to read or set
// them. seed() runs in the body because it needs the members to be initialised.
SimController::SimController(QObject *parent)
    : QObject(parent), m_apiKey(randomToken(24)),
      m_unauthorizedMessage(QStringLiteral("Missing or invalid API key")),
      m_classicUser(QStringLiteral("admin")), m_classicPassword(randomToken(12)),
      m_jwtSecret(randomToken(32).toLatin1()) {
    seed();
}

SimController::~SimController() {
    stop();
}

// A running server is stopped first, so start can be called again. The certificate is created once
// and kept over a restart, which leaves the fingerprint unchanged.
quint16 SimController::start(quint16 port) {
    stop();
    if (m_certificate.certificate.isNull())
        m_certificate = SimCertificate::generate();
    m_server = std::make_unique<SimHttpServer>(this);
    // TLS has to be set up before listen, which opens the port with the configuration it finds.
    m_server->sslSetup(m_certificate.certificate, m_certificate.key);
    // Asked for port 0 the system picks one, and the result is the port in use. Here a result of 0
    // means failure.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    if (m_port == 0) {
        // Without this isRunning would report a server that does not listen.
        m_server.reset();
        throw std::runtime_error("simulated controller: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    return m_port;
}

// Ends open connections before the server goes, so clients notice at once. Entries can be null
// because a socket may have been deleted since it was noted. Harmless when nothing runs.
void SimController::stop() {
    for (const auto &socket : std::as_const(m_sockets)) {
        if (socket)
            socket->abort();
    }
    m_sockets.clear();
    m_server.reset();
    m_port = 0;
}

bool SimController::isRunning() const {
    return bool(m_server);
}

QString SimController::url() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

// Also works while stopped: the next start then uses the new certificate. Returns the new
// fingerprint for the caller to compare.
QString SimController::swapCertificate() {
    m_certificate = SimCertificate::generate();
    if (m_server) {
        m_server->sslSetup(m_certificate.certificate, m_certificate.key);
        // A server that is already listening has its own copy of the TLS configuration, so the new
        // pair has to be set there too.
        for (QTcpServer *server : m_server->servers()) {
            if (auto *ssl = qobject_cast<QSslServer *>(server)) {
                QSslConfiguration config = ssl->sslConfiguration();
                config.setLocalCertificate(m_certificate.certificate);
                config.setPrivateKey(m_certificate.key);
                ssl->setSslConfiguration(config);
            }
        }
        // Like a restarted controller: connections made with the old certificate end.
        for (const auto &socket : std::as_const(m_sockets)) {
            if (socket)
                socket->abort();
        }
        m_sockets.clear();
    }
    return m_certificate.fingerprint();
}

// ---- Data ------------------------------------------------------------------------------------------

void SimController::seed(int siteCount, int vouchersPerSite) {
    static const char *const names[] = {"Default",          "Terrace",     "Lobby",
                                        "Conference Floor", "Rooftop Bar", "Spa"};
    // Starts from nothing, so earlier sites and their vouchers are gone. The code generator's
    // state is not set back: a second call draws different voucher codes than the first.
    m_sites.clear();
    m_codes.clear();
    for (int i = 0; i < siteCount; ++i) {
        // From the seventh site on the fixed names run out and the number is used: index 6 becomes
        // "Site 7".
        const QString name =
            i < int(std::size(names)) ? QString::fromLatin1(names[i]) : QStringLiteral("Site %1").arg(i + 1);
        // The first site is "default"; the others are numbered with two digits, so index 1 gives
        // "site02".
        const QString reference =
            i == 0 ? QStringLiteral("default") : QStringLiteral("site%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        addSite(siteUuid(name), name, reference);
        // A different random seed per site gives each its own mix of vouchers, and the same mix
        // again in the next run.
        generateVouchers(json::textAt(m_sites.back().integration, "id"), vouchersPerSite, 7 + quint32(i));

        // The first site's networks carry a non-ASCII letter, so names pass through UTF-8 encoding
        // on the way to the client.
        const QString venue = i == 0 ? QStringLiteral("Caf\u00e9") : name;
        // Builds a network in the classic API's form. It takes the site id from the last element
        // of m_sites, so it has to run before the next site is added.
        auto conf = [&](const QString &ssid, bool guest, const QString &passphrase, bool enabled) {
            Json c = Json::object();
            // Classic ids have 24 hexadecimal digits: the UUID's 16 bytes give 32, of which the
            // first 24 are kept. Equal network names get equal ids.
            c["_id"] = json::std(
                QString::fromLatin1(QUuid::createUuidV5(QUuid(), ssid).toRfc4122().toHex().left(24)));
            c["name"] = json::std(ssid);
            c["enabled"] = enabled;
            c["is_guest"] = guest;
            c["security"] = "wpapsk";
            c["wpa_mode"] = "wpa2";
            c["x_passphrase"] = json::std(passphrase);
            c["site_id"] = m_sites.back().classic["_id"];
            return c;
        };
        std::vector<Json> confs;
        confs.push_back(conf(venue + QStringLiteral(" Staff"), false,
                             QStringLiteral("b4rista-only-%1").arg(i + 1), true));
        confs.push_back(
            conf(venue + QStringLiteral(" Guest"), true,
                 i == 0 ? QStringLiteral("espresso2024") : QStringLiteral("sunnyside%1").arg(i + 1), true));
        // A disabled network on the first site lets a client show that it leaves such networks
        // out.
        if (i == 0)
            confs.push_back(conf(QStringLiteral("Old Guest"), true, QStringLiteral("legacy-guest"), false));
        m_sites.back().wlanConfs = std::move(confs);
    }
}

// Describes one site twice, once per API. They are tied together by the reference: the classic
// name is the Integration API's internalReference, while the display name is in desc. Without a
// reference it is derived from the name, "Rooftop Bar" giving "rooftopbar".
void SimController::addSite(const QString &id, const QString &name, const QString &internalReference) {
    Site site;
    const QString reference =
        internalReference.isEmpty() ? name.toLower().remove(QLatin1Char(' ')) : internalReference;
    site.integration = Json::object();
    site.integration["id"] = json::std(id);
    site.integration["internalReference"] = json::std(reference);
    site.integration["name"] = json::std(name);
    site.classic = Json::object();
    site.classic["_id"] =
        json::std(QString::fromLatin1(QUuid::createUuidV5(QUuid(), id).toRfc4122().toHex().left(24)));
    site.classic["name"] = json::std(reference);
    site.classic["desc"] = json::std(name);
    site.classic["role"] = "admin";
    m_sites.push_back(std::move(site));
}

void SimController::clearSites() {
    m_sites.clear();
}

QStringList SimController::siteIds() const {
    QStringList ids;
    for (const Site &site : m_sites)
        ids.append(json::textAt(site.integration, "id"));
    return ids;
}

// Null for an unknown id. The pointer leads into m_sites and must not be kept beyond a change of
// that list.
SimController::Site *SimController::findSite(const QString &id) {
    for (Site &site : m_sites) {
        if (json::textAt(site.integration, "id") == id)
            return &site;
    }
    return nullptr;
}

QString SimController::newCode() {
    for (;;) {
        // splitmix64: deterministic, unique enough, ten digits.
        quint64 z = (m_codeState += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        // Ten digits with leading zeros: a remainder of 42 becomes "0000000042". The code is text
        // for that reason; as a number it would lose the zeros.
        const QString code = QStringLiteral("%1").arg(z % 10000000000ULL, 10, 10, QLatin1Char('0'));
        // Cutting 64 bits down to ten digits can repeat a code, so one already handed out is
        // skipped and the next state is tried. The set is emptied by seed().
        if (!m_codes.contains(code)) {
            m_codes.insert(code);
            return code;
        }
    }
}

// The stored form is that of the Integration API; the classic API converts from it when it
// answers. A new voucher has no activatedAt or expiresAt, which are added once it is in use.
Json SimController::makeVoucher(const QString &name, qint64 minutes, qint64 guestLimit,
                                const QDateTime &created) {
    Json v = Json::object();
    v["id"] = json::std(QUuid::createUuid().toString(QUuid::WithoutBraces));
    v["createdAt"] = json::std(isoUtc(created));
    v["name"] = json::std(name);
    v["code"] = json::std(newCode());
    v["authorizedGuestLimit"] = guestLimit;
    v["authorizedGuestCount"] = 0;
    v["timeLimitMinutes"] = minutes;
    v["expired"] = false;
    return v;
}

// Replaces the site's vouchers with a reproducible mix. The seed fixes names, limits and states,
// while ids are random and dates count back from now. The draws share one sequence, so adding,
// removing or moving one changes the values after it.
void SimController::generateVouchers(const QString &siteId, int count, quint32 seed) {
    Site *site = findSite(siteId);
    if (!site)
        return;
    static const char *const names[] = {"Day pass",      "Table 4",          "Room 112",  "Conference guest",
                                        "Terrace table", "Weekend pass",     "Breakfast", "Room 207",
                                        "Hourly",        "Event: Jazz night"};
    static const qint64 minutes[] = {60, 240, 480, 1440, 1440, 4320, 10080};
    static const qint64 guests[] = {1, 1, 1, 2, 5};
    QRandomGenerator rng(seed);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<Json> vouchers;
    vouchers.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Voucher i lies i half hours plus less than 30 minutes back: i = 3 gives 5400 to 7199
        // seconds. The ranges do not overlap, so the list runs from newest to oldest.
        const QDateTime created = now.addSecs(-qint64(i) * 1800 - rng.bounded(1800));
        const qint64 limit = minutes[rng.bounded(int(std::size(minutes)))];
        Json v = makeVoucher(QString::fromLatin1(names[rng.bounded(int(std::size(names)))]), limit,
                             guests[rng.bounded(int(std::size(guests)))], created);
        const int state = rng.bounded(10);
        // Draws 0 to 3 leave the voucher unused; 4 to 9, about six in ten, go on to activate it.
        if (state >= 4) {
            // Activated: used by some guests, running or run out.
            const QDateTime activated = std::min(created.addSecs(rng.bounded(3600)), now);
            const QDateTime expires = activated.addSecs(limit * 60);
            // Gives 1 up to the guest limit, so an activated voucher has at least one guest and
            // does not exceed its limit.
            v["authorizedGuestCount"] = 1 + rng.bounded(int(v["authorizedGuestLimit"].get<qint64>()));
            v["activatedAt"] = json::std(isoUtc(activated));
            v["expiresAt"] = json::std(isoUtc(expires));
            // Follows from the two dates, so the flag agrees with expiresAt at the time of
            // seeding; it is not updated later.
            v["expired"] = expires < now;
        }
        if (rng.bounded(4) == 0)
            v["dataUsageLimitMBytes"] = 1024 * (1 + rng.bounded(5));
        if (rng.bounded(5) == 0) {
            v["rxRateLimitKbps"] = 10000;
            v["txRateLimitKbps"] = 2000;
        }
        vouchers.push_back(std::move(v));
    }
    site->vouchers = std::move(vouchers);
}

// An unknown site id is ignored without an error. The vouchers are stored as given, so they may
// lack fields or hold odd values.
void SimController::setVouchers(const QString &siteId, std::vector<Json> vouchers) {
    if (Site *site = findSite(siteId))
        site->vouchers = std::move(vouchers);
}

// Returns a reference, so an unknown site needs a lasting empty list to refer to.
const std::vector<Json> &SimController::vouchers(const QString &siteId) const {
    static const std::vector<Json> none;
    for (const Site &site : m_sites) {
        if (json::textAt(site.integration, "id") == siteId)
            return site.vouchers;
    }
    return none;
}

void SimController::setWifiNetworks(const QString &siteId, std::vector<Json> wlanConfs) {
    if (Site *site = findSite(siteId))
        site->wlanConfs = std::move(wlanConfs);
}

void SimController::setClassicCredentials(const QString &username, const QString &password) {
    m_classicUser = username;
    m_classicPassword = password;
}

// Faults are tried in the order they were added, and the first that matches is applied.
void SimController::injectFault(const QString &path, const SimFault &fault) {
    m_faults.append({path, fault});
}

QList<SimRequest> SimController::requests(const QString &prefix) const {
    QList<SimRequest> out;
    for (const SimRequest &r : m_log) {
        if (r.path.startsWith(prefix))
            out.append(r);
    }
    return out;
}

// ---- Serving -----------------------------------------------------------------------------------------

bool SimController::handle(const QHttpServerRequest &request, QTcpSocket *socket) {
    // Copies what is needed from the request, because a delayed answer is written after the
    // server's request object is gone.
    SimRequest r{methodName(request.method()), request.url().path(), request.url().query(), request.headers(),
                 request.body()};
    // Logged before faults are looked at, so a request that gets dropped or stalled still appears
    // in requests().
    m_log.append(r);
    Q_EMIT requestReceived(r);
    // Forgets sockets deleted since the last request; a connection kept open for several requests
    // is listed once.
    m_sockets.removeAll(QPointer<QTcpSocket>());
    if (!m_sockets.contains(socket))
        m_sockets.append(socket);

    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        SimFault &fault = m_faults[i].second;
        // An empty method in the fault matches any method.
        if (!matchesPath(m_faults[i].first, r.path) || (!fault.method.isEmpty() && fault.method != r.method))
            continue;
        // The copy is needed because removeAt below destroys the element the reference points to.
        const SimFault applied = fault;
        // A fault with times 2 applies twice: the counter goes to 1, then to 0, and the entry is
        // removed. One that starts at 0 is not counted and stays.
        if (fault.times > 0 && --fault.times == 0)
            m_faults.removeAt(i);
        applyFault(applied, r, socket);
        return true;
    }
    answer(r, socket);
    return true;
}

// One behaviour is chosen in a fixed order: drop, endless, drip, stall, then status. The delay
// comes on top of whichever applies.
void SimController::applyFault(const SimFault &fault, const SimRequest &request, QTcpSocket *socket) {
    // The client may be gone when the delay ends; the guard is null then and nothing is written.
    // Fault and request are captured as copies for the same reason.
    QPointer<QTcpSocket> guard(socket);
    auto act = [this, fault, request, guard] {
        if (!guard)
            return;
        if (fault.drop) {
            guard->abort();
        } else if (fault.endless) {
            writeEndless(guard);
        } else if (fault.dripMs > 0) {
            writeDrip(guard, fault.dripMs);
        } else if (fault.stall) {
            // Announces 100000 bytes, sends the start of a JSON array and then nothing more, so
            // the client waits for a body that does not go on.
            guard->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                         "100000\r\n\r\n[{\"id\":");
        } else if (fault.status == 0) {
            // Status 0 means the normal answer, which makes a fault with just a delay a slow but
            // correct controller.
            answer(request, guard);
        } else {
            write(guard, Reply{fault.status, fault.body, fault.contentType, fault.headers});
        }
    };
    if (fault.delayMs > 0)
        QTimer::singleShot(fault.delayMs, socket, act);
    else
        act();
}

void SimController::answer(const SimRequest &request, QTcpSocket *socket) {
    // Routing happens here and not on arrival, so a delayed request sees and changes the data as
    // they are after the delay.
    write(socket, route(request));
}

void SimController::write(QTcpSocket *socket, const Reply &reply) {
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    // An empty 204 is the one answer without a Content-Type.
    if (!reply.body.isEmpty() || reply.status != 204)
        out += "Content-Type: " + reply.contentType + "\r\n";
    // The length tells the client where the body ends, so the connection can stay open for further
    // requests.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    // Written as a list, so a name may repeat; the self-hosted login sends two Set-Cookie lines
    // this way.
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    out += reply.body;
    socket->write(out);
}

// Sends a JSON array that has no end, in HTTP chunks, so that a client must stop reading by a
// limit of its own.
void SimController::writeEndless(QTcpSocket *socket) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    // Built once for all connections. An item has 31 bytes, so 65536 / 31 = 2114 of them make
    // 65534 bytes, announced as fffe in hexadecimal.
    static const QByteArray chunk = [] {
        const QByteArray item = R"({"id":"0","code":"0000000000"},)";
        QByteArray data = item.repeated(64 * 1024 / item.size());
        return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    }();
    // A chunk of one byte that opens the array. The closing bracket and the final empty chunk do
    // not follow.
    socket->write("1\r\n[\r\n");
    // The socket owns the timer, so both end together and the lambda cannot run on a deleted
    // socket.
    auto *timer = new QTimer(socket);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, socket, [socket] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        // Refills to about 1 MiB of unsent data and then waits for the next tick, so a slow reader
        // does not make the simulator's memory grow.
        while (socket->bytesToWrite() < 1024 * 1024)
            socket->write(chunk);
    });
    timer->start();
}

// Sends a body one space at a time, so a timeout that restarts with each byte does not fire while
// the answer makes no real progress.
void SimController::writeDrip(QTcpSocket *socket, int intervalMs) {
    constexpr int length = 4096;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(length) + "\r\n\r\n[");
    auto *timer = new QTimer(socket);
    timer->setInterval(intervalMs);
    // Counts the body bytes including the opening bracket, hence the start at 1. It is shared
    // because the lambda outlives this call.
    auto sent = std::make_shared<int>(1);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent] {
        // Stops one byte short, at 4095 of the 4096 announced, so the body is not completed
        // however long the client waits. With an interval of 10 ms the spaces last about 41
        // seconds.
        if (socket->state() != QAbstractSocket::ConnectedState || *sent >= length - 1) {
            timer->stop();
            return;
        }
        socket->write(" ");
        ++*sent;
    });
    timer->start();
}

// Shares its name with the json namespace. Lookup before a double colon ignores functions, so
// json::dump still means the namespace, while a plain json(...) in a method is this one.
SimController::Reply SimController::json(int status, const Json &body, SimHeaders headers) {
    return Reply{status, json::dump(body), "application/json", std::move(headers)};
}

// The Integration API's form of an error. Without a message the field is missing altogether, not
// empty.
SimController::Reply SimController::error(int status, const std::optional<QString> &message) {
    Json body = Json::object();
    body["statusCode"] = status;
    body["statusName"] = statusName(status).toStdString();
    if (message)
        body["message"] = json::std(*message);
    return json(status, body);
}

// The names are matched exactly, including case; anything else gives no value, and the caller
// reports it.
std::optional<SimController::Kind> SimController::kindFromName(const QString &name) {
    if (name == QLatin1String("console"))
        return Kind::console;
    if (name == QLatin1String("classic-only"))
        return Kind::classicOnly;
    if (name == QLatin1String("self-hosted"))
        return Kind::selfHosted;
    return std::nullopt;
}

// Picks the handler by kind, path and mode. The handlers check keys and sessions themselves, so an
// unknown path gets its 404 without any login.
SimController::Reply SimController::route(const SimRequest &request) {
    // An HTML page, as a web server gives for a path it does not know. A client must not expect
    // JSON here, unlike in the 404 answers of the APIs.
    static const Reply notFound{
        404, "<!DOCTYPE html><html><head><title>Not Found</title></head><body><h1>404</h1></body></html>",
        "text/html; charset=utf-8", {}};
    // This branch always returns, so proxy mode has no effect on a self-hosted controller.
    if (m_kind == Kind::selfHosted) {
        // Nothing under "/proxy"; the login and the classic API at the root.
        if (request.path == QLatin1String("/api/login") && request.method == "POST")
            return selfHostedLogin(request);
        // The console's login path is left out and falls to the HTML 404, so a client that tries
        // it can tell that this is no console. Other paths under /api/ ask for a session first.
        if (request.path.startsWith(QLatin1String("/api/")) && request.path != QLatin1String("/api/auth/login"))
            return classic(request, request.path);
        return notFound;
    }
    // Requires the end of the path or a slash after the prefix, so "/v1" does not also match
    // "/v10".
    if (request.path == kIntegrationPrefix ||
        request.path.startsWith(kIntegrationPrefix + QLatin1Char('/'))) {
        if (m_kind == Kind::classicOnly)
            return notFound;
        // Empty parts are skipped, so doubled or trailing slashes make no difference.
        // "/sites/7/hotspot/vouchers" gives four segments.
        const QStringList segments =
            request.path.mid(kIntegrationPrefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        return integration(request, segments);
    }
    if (request.path == QLatin1String("/proxy/info"))
        return proxyInfo(request);
    // A proxy offers neither the console login nor the classic API, so both fall through to the
    // 404.
    if (!m_proxyMode) {
        if (request.path == QLatin1String("/api/auth/login") && request.method == "POST")
            return login(request);
        // Cuts the console's prefix, so classic() sees "/api/..." for both kinds of controller.
        if (request.path.startsWith(QLatin1String("/proxy/network/api/")))
            return classic(request, request.path.mid(QStringLiteral("/proxy/network").size()));
    }
    return notFound;
}

// Checks the key, then handles sites, vouchers and WiFi networks in turn. In proxy mode token
// points to the entry that limits the caller; otherwise it is null and the key may do everything.
// The tests below that begin with token rely on this.
SimController::Reply SimController::integration(const SimRequest &request, const QStringList &segments) {
    const QByteArray key = request.header("X-API-KEY").value_or(QByteArray());
    const SimProxyToken *token = nullptr;
    if (m_proxyMode) {
        auto it = m_proxyTokens.constFind(QString::fromUtf8(key));
        if (key.isEmpty() || it == m_proxyTokens.constEnd())
            return error(401, m_unauthorizedMessage);
        // The test for an empty key comes first, so a request without the header is refused even
        // if the configured key is empty.
        token = &*it;
    } else if (key.isEmpty() || key != m_apiKey.toUtf8()) {
        return error(401, m_unauthorizedMessage);
    }
    // A star in the token's sites allows any site; without a token there is no restriction.
    auto allowedSite = [token](const QString &id) {
        return !token || token->sites.contains(QStringLiteral("*")) || token->sites.contains(id);
    };
    const QUrlQuery query(request.query);

    if (segments.isEmpty() || segments[0] != QLatin1String("sites"))
        return error(
            404, QStringLiteral("No route for %1 %2").arg(QString::fromLatin1(request.method), request.path));

    if (segments.size() == 1) {
        if (request.method != "GET")
            return error(404, QStringLiteral("No route"));
        Json data = Json::array();
        // Filtered before paging, so totalCount and the offsets count just the sites the token may
        // see.
        for (const Site &site : m_sites) {
            if (allowedSite(json::textAt(site.integration, "id")))
                data.push_back(site.integration);
        }
        // A bare array without the paging envelope, holding the whole list whatever offset and
        // limit say.
        if (m_sitesIgnorePaging)
            return json(200, data);
        const qint64 offset = queryInt(query, QStringLiteral("offset"), 0);
        const qint64 limit = queryInt(query, QStringLiteral("limit"), 25);
        if (m_sitesEndless) {
            // Bounded all the same: a client without a cap of its own stops after 100,000 sites.
            Json page = Json::array();
            for (qint64 i = 0; i < limit && offset + i < 100000; ++i) {
                Json site = Json::object();
                // Id and name depend on the position alone, so asking for the same offset again
                // gives the same sites.
                site["id"] = json::std(siteUuid(QStringLiteral("endless %1").arg(offset + i)));
                site["name"] = json::std(QStringLiteral("Site %1").arg(offset + i + 1));
                page.push_back(std::move(site));
            }
            Json body = Json::object();
            body["offset"] = offset;
            body["limit"] = limit;
            body["count"] = page.size();
            // The announced total lies far above the number of sites delivered, so a client that
            // trusts it keeps asking for pages.
            body["totalCount"] = 1000000000;
            body["data"] = std::move(page);
            return json(200, body);
        }
        if (offset < 0 || limit < 0 || limit > 200)
            return error(400, QStringLiteral("Invalid paging parameters (limit must be between 0 and 200)"));
        Json page = Json::array();
        // An offset past the end gives an empty page and not an error. With 30 sites, offset 25
        // and limit 25, the page holds positions 25 to 29.
        for (qint64 i = offset; i < qint64(data.size()) && i < offset + limit; ++i)
            page.push_back(data[size_t(i)]);
        Json body = Json::object();
        body["offset"] = offset;
        body["limit"] = limit;
        // The size has to be read before the page is moved into the body.
        body["count"] = page.size();
        body["totalCount"] = data.size();
        body["data"] = std::move(page);
        return json(200, body);
    }

    const QString siteId = segments[1];
    Site *site = findSite(siteId);
    // A site that exists but is closed to the token gives 403, an unknown one 404.
    if (!site || !allowedSite(siteId)) {
        if (site)
            return error(403, QStringLiteral("This token has no access to site %1").arg(siteId));
        return error(404, QStringLiteral("Site %1 not found").arg(siteId));
    }
    const QString rest = segments.mid(2).join(QLatin1Char('/'));

    if (rest == QLatin1String("hotspot/vouchers") && request.method == "GET") {
        const qint64 offset = queryInt(query, QStringLiteral("offset"), 0);
        const qint64 limit = queryInt(query, QStringLiteral("limit"), 100);
        if (offset < 0 || limit < 0 || limit > 1000)
            return error(400, QStringLiteral("Invalid paging parameters (limit must be between 0 and 1000)"));
        const qint64 total = qint64(site->vouchers.size());
        // Comes after the range check, so wrong parameters are still refused. The answer holds the
        // vouchers alone, without totals, and the client has to accept that.
        if (m_vouchersIgnorePaging) {
            Json all = Json::array();
            for (const Json &v : site->vouchers)
                all.push_back(v);
            Json body = Json::object();
            body["data"] = std::move(all);
            return json(200, body);
        }
        Json page = Json::array();
        for (qint64 i = offset; i < total && i < offset + limit; ++i)
            page.push_back(site->vouchers[size_t(i)]);
        Json body = Json::object();
        body["offset"] = offset;
        body["limit"] = limit;
        body["count"] = page.size();
        body["totalCount"] = total;
        body["data"] = std::move(page);
        return json(200, body);
    }

    if (rest == QLatin1String("hotspot/vouchers") && request.method == "POST") {
        // Checked before the body, so a token without the scope gets 403 whatever it sends.
        if (token && !token->scopes.contains(QStringLiteral("vouchers:create")))
            return error(403, QStringLiteral("Token %1 lacks the scope vouchers:create").arg(token->name));
        const auto body = json::parse(request.body);
        if (!body || !body->is_object())
            return error(400, QStringLiteral("Request body must be a JSON object"));
        const QString name = json::textAt(*body, "name");
        // A missing count means 1 and a missing guest limit later becomes 1 too, but the time
        // limit has no default and its absence is an error.
        const auto count = json::integerAt(*body, "count").value_or(1);
        const auto minutes = json::integerAt(*body, "timeLimitMinutes");
        const auto guests = json::integerAt(*body, "authorizedGuestLimit");
        if (name.trimmed().isEmpty())
            return error(400, QStringLiteral("name must not be empty"));
        if (count < 1 || count > 1000)
            return error(400, QStringLiteral("count must be between 1 and 1000"));
        if (!minutes || *minutes < 1 || *minutes > 1000000)
            return error(400, QStringLiteral("timeLimitMinutes must be between 1 and 1000000"));
        // The token's own limits apply after the general ranges and may be narrower: with a
        // maximum of 10, a count of 50 passes the first check and fails here. An unset limit
        // allows the full range.
        if (token && token->maxVouchersPerRequest && count > *token->maxVouchersPerRequest)
            return error(
                400, QStringLiteral("At most %1 vouchers per request").arg(*token->maxVouchersPerRequest));
        if (token && token->maxValidityMinutes && *minutes > *token->maxValidityMinutes)
            return error(
                400,
                QStringLiteral("Validity above %1 minutes is not allowed").arg(*token->maxValidityMinutes));

        const QDateTime now = QDateTime::currentDateTimeUtc();
        Json created = Json::array();
        std::vector<Json> fresh;
        for (qint64 i = 0; i < count; ++i) {
            Json v = makeVoucher(name, *minutes, guests.value_or(1), now);
            // Optional limits are copied when they are integers; other values are ignored without
            // an error.
            for (const char *limit : {"dataUsageLimitMBytes", "rxRateLimitKbps", "txRateLimitKbps"}) {
                if (auto value = json::integerAt(*body, limit))
                    v[limit] = *value;
            }
            // The complete voucher is kept before the code is removed from the copy for the
            // answer. In that mode the client can still find the codes by listing the vouchers.
            fresh.push_back(v);
            if (m_createMode == CreateMode::withoutCodes)
                v.erase("code");
            // In the empty-list mode the vouchers are created all the same; just the answer does
            // not show them.
            if (m_createMode != CreateMode::emptyList)
                created.push_back(std::move(v));
        }
        // New vouchers go to the front, which keeps the list ordered from newest to oldest.
        site->vouchers.insert(site->vouchers.begin(), fresh.begin(), fresh.end());
        Json answer = Json::object();
        answer["vouchers"] = std::move(created);
        return json(201, answer);
    }

    // The five segments are "sites", the site id, "hotspot", "vouchers" and the voucher id.
    if (segments.size() == 5 && segments[2] == QLatin1String("hotspot") &&
        segments[3] == QLatin1String("vouchers") && request.method == "DELETE") {
        if (token && !token->scopes.contains(QStringLiteral("vouchers:revoke")))
            return error(403, QStringLiteral("Token %1 lacks the scope vouchers:revoke").arg(token->name));
        auto &vouchers = site->vouchers;
        const auto it = std::find_if(vouchers.begin(), vouchers.end(),
                                     [&](const Json &v) { return json::textAt(v, "id") == segments[4]; });
        if (it == vouchers.end())
            return error(404, QStringLiteral("Voucher %1 not found").arg(segments[4]));
        vouchers.erase(it);
        Json answer = Json::object();
        answer["vouchersDeleted"] = 1;
        return json(200, answer);
    }

    // Answers only on the WiFi paths that are switched on, and not for proxy tokens; otherwise the
    // request ends in the 404 below. The passphrase is left out, so a client has to get it from
    // the classic API.
    if (request.method == "GET" && wifiCandidates.contains(rest) && m_wifiEndpoints.contains(rest) &&
        !token) {
        Json data = Json::array();
        for (const Json &conf : site->wlanConfs) {
            Json n = Json::object();
            // Derived from the classic id but not equal to it, so a client cannot join the two
            // APIs' networks by id. It stays the same across requests.
            n["id"] = json::std(
                QUuid::createUuidV5(QUuid(), json::textAt(conf, "_id")).toString(QUuid::WithoutBraces));
            n["name"] = conf["name"];
            n["type"] = "STANDARD";
            n["enabled"] = conf.value("enabled", true);
            n["isGuest"] = conf.value("is_guest", false);
            Json security = Json::object();
            security["type"] = "WPA2_PERSONAL";
            n["securityConfiguration"] = std::move(security);
            data.push_back(std::move(n));
        }
        // Offset and limit are fixed values here: the query is not read and the answer holds the
        // site's networks in one page.
        Json body = Json::object();
        body["offset"] = 0;
        body["limit"] = 25;
        body["count"] = data.size();
        body["totalCount"] = data.size();
        body["data"] = std::move(data);
        return json(200, body);
    }

    return error(404,
                 QStringLiteral("No route for %1 %2").arg(QString::fromLatin1(request.method), request.path));
}

// Header, payload and signature joined by dots, each in URL-safe Base64 without padding. The
// payload carries the CSRF token, so a client can read it there when the login sends no header for
// it.
QByteArray SimController::makeJwt(const QString &csrf) const {
    const auto b64 = [](const QByteArray &data) {
        return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    Json header = Json::object();
    header["alg"] = "HS256";
    header["typ"] = "JWT";
    Json payload = Json::object();
    payload["userId"] = json::std(QUuid::createUuid().toString(QUuid::WithoutBraces));
    payload["passwordRevision"] = 0;
    payload["isRemembered"] = false;
    payload["csrfToken"] = json::std(csrf);
    payload["iat"] = QDateTime::currentSecsSinceEpoch();
    payload["exp"] = QDateTime::currentSecsSinceEpoch() + 7200;
    // The signature is computed over the encoded text, so the exact bytes of both parts matter.
    const QByteArray signingInput = b64(json::dump(header)) + '.' + b64(json::dump(payload));
    const QByteArray signature =
        QMessageAuthenticationCode::hash(signingInput, m_jwtSecret, QCryptographicHash::Sha256);
    return signingInput + '.' + b64(signature);
}

// Wrong credentials and an unreadable body give the same 401, so the answer does not tell which it
// was.
SimController::Reply SimController::login(const SimRequest &request) {
    const auto body = json::parse(request.body);
    if (!body || !body->is_object() || json::textAt(*body, "username") != m_classicUser ||
        json::textAt(*body, "password") != m_classicPassword) {
        Json failure = Json::object();
        failure["code"] = "AUTHENTICATION_FAILED_INVALID_CREDENTIALS";
        failure["message"] = "Invalid username or password";
        return json(401, failure);
    }
    const QString csrf = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray jwt = makeJwt(csrf);
    // The whole token is the key, so a later request is recognised by comparing text; its
    // signature is not computed again.
    m_sessions.insert(QString::fromLatin1(jwt), csrf);

    SimHeaders headers{{"Set-Cookie", "TOKEN=" + jwt + "; path=/; samesite=none; secure; httponly"}};
    // With both headers, this one carries an invalid "stale-" value and X-Updated-CSRF-Token the
    // valid one, so a client has to prefer the latter. In a mode with neither, the token's payload
    // is the source.
    if (m_csrfHeaders == CsrfHeaders::csrf || m_csrfHeaders == CsrfHeaders::both)
        headers.append({"X-CSRF-Token",
                        m_csrfHeaders == CsrfHeaders::both ? "stale-" + csrf.toLatin1() : csrf.toLatin1()});
    if (m_csrfHeaders == CsrfHeaders::updated || m_csrfHeaders == CsrfHeaders::both)
        headers.append({"X-Updated-CSRF-Token", csrf.toLatin1()});
    Json user = Json::object();
    user["username"] = json::std(m_classicUser);
    user["isOwner"] = true;
    return json(200, user, headers);
}

// Differs from the console login in three ways: a failure is a 400 with rc "error", the session is
// a random text and not a JWT, and the CSRF token comes in a cookie of its own.
SimController::Reply SimController::selfHostedLogin(const SimRequest &request) {
    const auto body = json::parse(request.body);
    if (!body || !body->is_object() || json::textAt(*body, "username") != m_classicUser ||
        json::textAt(*body, "password") != m_classicPassword) {
        Json meta = Json::object();
        meta["rc"] = "error";
        meta["msg"] = "api.err.Invalid";
        Json failure = Json::object();
        failure["meta"] = std::move(meta);
        failure["data"] = Json::array();
        return json(400, failure);
    }
    const QString session = randomToken(24);
    const QString csrf = randomToken(24);
    m_sessions.insert(session, csrf);
    // The CSRF cookie lacks HttpOnly, because the client has to read it and send it back as a
    // header.
    SimHeaders headers{{"Set-Cookie", "unifises=" + session.toLatin1() + "; Path=/; Secure; HttpOnly"},
                       {"Set-Cookie", "csrf_token=" + csrf.toLatin1() + "; Path=/; Secure"}};
    Json meta = Json::object();
    meta["rc"] = "ok";
    Json answer = Json::object();
    answer["meta"] = std::move(meta);
    answer["data"] = Json::array();
    return json(200, answer, headers);
}

// The cookie's name depends on the kind, as the two logins set different ones. A cookie with an
// unknown value is passed over, so a valid one after it still counts.
std::optional<QString> SimController::sessionOf(const SimRequest &request) const {
    const QByteArray cookieName = m_kind == Kind::selfHosted ? "unifises=" : "TOKEN=";
    const QByteArray cookies = request.header("Cookie").value_or(QByteArray());
    for (const QByteArray &part : cookies.split(';')) {
        const QByteArray cookie = part.trimmed();
        if (cookie.startsWith(cookieName)) {
            const QString token = QString::fromLatin1(cookie.mid(cookieName.size()));
            if (m_sessions.contains(token))
                return token;
        }
    }
    return std::nullopt;
}

namespace {

// The classic API's envelope: the result code is in meta and data is an array even when there is
// nothing to return.
Json classicAnswer(const char *rc, const char *msg = nullptr, Json data = Json::array()) {
    Json meta = Json::object();
    meta["rc"] = rc;
    if (msg)
        meta["msg"] = msg;
    Json body = Json::object();
    body["meta"] = std::move(meta);
    body["data"] = std::move(data);
    return body;
}

// A date that is missing or unreadable becomes 0, which the classic form uses for a voucher that
// has not been activated.
qint64 epochOf(const Json &voucher, const char *key) {
    const auto date = json::dateAt(voucher, key);
    return date ? date->toSecsSinceEpoch() : 0;
}

} // namespace

// The session is checked first, then the CSRF token, then the path, so an unknown path without a
// session gives 401 and not 404.
SimController::Reply SimController::classic(const SimRequest &request, const QString &path) {
    const auto session = sessionOf(request);
    if (!session) {
        Json body = classicAnswer("error", "api.err.LoginRequired");
        return json(401, body);
    }
    // Commands need the session's CSRF token, as a strict controller checks it.
    if (request.method != "GET" &&
        request.header("X-CSRF-Token").value_or(QByteArray()) != m_sessions.value(*session).toLatin1())
        return json(403, classicAnswer("error", "api.err.InvalidCSRFToken"));
    if (path == QLatin1String("/api/self/sites") && request.method == "GET") {
        Json data = Json::array();
        for (const Site &site : m_sites)
            data.push_back(site.classic);
        return json(200, classicAnswer("ok", nullptr, std::move(data)));
    }
    // Splits "/api/s/default/rest/wlanconf" into the site "default" and the rest "rest/wlanconf".
    static const QRegularExpression sitePath(QStringLiteral("^/api/s/([^/]+)/(.+)$"));
    const auto match = sitePath.match(path);
    if (match.hasMatch()) {
        Site *site = nullptr;
        for (Site &candidate : m_sites) {
            // The classic API names a site by its short reference, not by its id or the name on
            // display.
            if (json::textAt(candidate.classic, "name") == match.captured(1))
                site = &candidate;
        }
        if (!site)
            return json(400, classicAnswer("error", "api.err.NoSiteContext"));
        const QString rest = match.captured(2);
        if (rest == QLatin1String("rest/wlanconf") && request.method == "GET") {
            Json data = Json::array();
            for (const Json &conf : site->wlanConfs)
                data.push_back(conf);
            return json(200, classicAnswer("ok", nullptr, std::move(data)));
        }
        if (rest == QLatin1String("stat/voucher") && request.method == "GET")
            return classicVouchers(*site);
        if (rest == QLatin1String("cmd/hotspot") && request.method == "POST")
            return classicHotspotCommand(request, *site);
    }
    return json(404, classicAnswer("error", "api.err.NotFound"));
}

SimController::Reply SimController::classicVouchers(Site &site) {
    // The site's vouchers in the classic form; a quota of 0 stands for any number of guests.
    const QByteArray siteId = json::textAt(site.classic, "_id").toUtf8();
    // The answer is written voucher by voucher as text, so a long list needs no second tree of
    // JSON values. The space reserved is an estimate: 1000 vouchers give 320064 bytes, and the
    // array grows if that is not enough.
    QByteArray out = R"({"meta":{"rc":"ok"},"data":[)";
    out.reserve(qsizetype(site.vouchers.size()) * 320 + 64);
    bool first = true;
    for (const Json &v : site.vouchers) {
        Json c = Json::object();
        c["_id"] = v.value("id", "");
        c["site_id"] = siteId.toStdString();
        c["create_time"] = epochOf(v, "createdAt");
        c["code"] = v.value("code", "");
        c["for_hotspot"] = false;
        c["admin_name"] = "admin";
        const qint64 guests = json::integerAt(v, "authorizedGuestLimit").value_or(0);
        const qint64 used = json::integerAt(v, "authorizedGuestCount").value_or(0);
        c["quota"] = guests;
        c["duration"] = json::integerAt(v, "timeLimitMinutes").value_or(0);
        c["qos_overwrite"] = v.contains("rxRateLimitKbps") || v.contains("dataUsageLimitMBytes");
        if (auto rx = json::integerAt(v, "rxRateLimitKbps"))
            c["qos_rate_max_down"] = *rx;
        if (auto tx = json::integerAt(v, "txRateLimitKbps"))
            c["qos_rate_max_up"] = *tx;
        if (auto mb = json::integerAt(v, "dataUsageLimitMBytes"))
            c["qos_usage_quota"] = *mb;
        c["note"] = v.value("name", "");
        c["used"] = used;
        const bool expired = v.value("expired", false);
        // Expired goes before used. Otherwise the guest quota picks the variant: quota 5 with 2
        // guests gives USED_MULTIPLE, and an unused one with quota 0 gives VALID_MULTI.
        c["status"] = expired ? "EXPIRED" : used > 0 ? (guests == 1 ? "USED" : "USED_MULTIPLE")
                                                     : (guests == 1 ? "VALID_ONE" : "VALID_MULTI");
        c["status_expires"] = epochOf(v, "expiresAt");
        // The comma goes before each voucher but the first, so the array stays valid JSON for an
        // empty list as well.
        if (!first)
            out += ',';
        first = false;
        out += json::dump(c);
    }
    out += "]}";
    return Reply{200, out, "application/json", {}};
}

// Creates or deletes by the cmd field. Refusals are a 400 with the reason in meta.msg. The caller
// has already checked session and CSRF token.
SimController::Reply SimController::classicHotspotCommand(const SimRequest &request, Site &site) {
    const auto body = json::parse(request.body);
    if (!body || !body->is_object())
        return json(400, classicAnswer("error", "api.err.InvalidPayload"));
    const QString cmd = json::textAt(*body, "cmd");
    if (cmd == QLatin1String("create-voucher")) {
        const auto count = json::integerAt(*body, "n").value_or(1);
        const auto minutes = json::integerAt(*body, "expire");
        const auto quota = json::integerAt(*body, "quota").value_or(1);
        // Quota 0 is allowed and means any number of guests, whereas expire is required and has no
        // default.
        if (count < 1 || count > 1000 || !minutes || *minutes < 1 || *minutes > 1000000 || quota < 0)
            return json(400, classicAnswer("error", "api.err.InvalidPayload"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        std::vector<Json> fresh;
        for (qint64 i = 0; i < count; ++i) {
            Json v = makeVoucher(json::textAt(*body, "note"), *minutes, quota, now);
            // In the stored form no limit is expressed by a missing field; classicVouchers turns
            // it back into quota 0.
            if (quota == 0)
                v.erase("authorizedGuestLimit");
            if (auto down = json::integerAt(*body, "down"))
                v["rxRateLimitKbps"] = *down;
            if (auto up = json::integerAt(*body, "up"))
                v["txRateLimitKbps"] = *up;
            if (auto bytes = json::integerAt(*body, "bytes"))
                v["dataUsageLimitMBytes"] = *bytes;
            fresh.push_back(std::move(v));
        }
        site.vouchers.insert(site.vouchers.begin(), fresh.begin(), fresh.end());
        Json created = Json::object();
        // The answer holds neither ids nor codes, so a client finds its vouchers by this time in
        // stat/voucher. Both drop the fraction of a second from the same moment, so the numbers
        // are equal.
        created["create_time"] = now.toSecsSinceEpoch();
        Json data = Json::array();
        data.push_back(std::move(created));
        return json(200, classicAnswer("ok", nullptr, std::move(data)));
    }
    if (cmd == QLatin1String("delete-voucher")) {
        const QString id = json::textAt(*body, "_id");
        auto &vouchers = site.vouchers;
        const auto it = std::find_if(vouchers.begin(), vouchers.end(),
                                     [&](const Json &v) { return json::textAt(v, "id") == id; });
        // An empty id is refused like an unknown one. The test has to stand before erase, which
        // needs a valid position.
        if (id.isEmpty() || it == vouchers.end())
            return json(400, classicAnswer("error", "api.err.VoucherNotFound"));
        vouchers.erase(it);
        return json(200, classicAnswer("ok"));
    }
    return json(400, classicAnswer("error", "api.err.UnknownCommand"));
}

// Describes the token that asks: its name, sites, scopes and limits. Outside proxy mode the path
// answers with an HTML 404, like one that does not exist.
SimController::Reply SimController::proxyInfo(const SimRequest &request) {
    if (!m_proxyMode)
        return Reply{
            404, "<!DOCTYPE html><html><body><h1>404</h1></body></html>", "text/html; charset=utf-8", {}};
    const QString key = QString::fromUtf8(request.header("X-API-KEY").value_or(QByteArray()));
    const auto it = m_proxyTokens.constFind(key);
    if (key.isEmpty() || it == m_proxyTokens.constEnd())
        return error(401, QStringLiteral("Unknown proxy token"));
    Json body = Json::object();
    body["service"] = kProxyService;
    body["version"] = "1.4.0";
    body["token"] = json::std(it->name);
    Json sites = Json::array();
    for (const QString &s : it->sites)
        sites.push_back(json::std(s));
    body["sites"] = std::move(sites);
    Json scopes = Json::array();
    for (const QString &s : it->scopes)
        scopes.push_back(json::std(s));
    body["scopes"] = std::move(scopes);
    Json limits = Json::object();
    // A limit that is not set is sent as null, so both keys are present in each answer.
    limits["maxVouchersPerRequest"] = it->maxVouchersPerRequest ? Json(*it->maxVouchersPerRequest) : Json();
    limits["maxValidityMinutes"] = it->maxValidityMinutes ? Json(*it->maxValidityMinutes) : Json();
    body["limits"] = std::move(limits);
    return json(200, body);
}
