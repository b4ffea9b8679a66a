#pragma once

#include "sim_certificate.h"

#include "models/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QTcpSocket;
class SimHttpServer;

using SimHeaders = QList<QPair<QByteArray, QByteArray>>;

/** One request as the simulated controller received it. */
struct SimRequest {
    QByteArray method;
    QString path;
    QString query;
    SimHeaders headers;
    QByteArray body;

    /** Header value by case-insensitive name; absent when not sent. */
    std::optional<QByteArray> header(QByteArrayView name) const;
};

/**
 * A scripted misbehaviour for requests to one path. With `status` 0 the ordinary answer is sent
 * (after `delayMs`); otherwise `status`, `headers` and `body` replace it.
 */
struct SimFault {
    int status = 0;
    QByteArray body;
    QByteArray contentType = "application/json";
    SimHeaders headers;
    int delayMs = 0;
    /** Close the connection without answering. */
    bool drop = false;
    /** Answer 200 with a body that never ends. */
    bool endless = false;
    /** Send the head and part of the body, then nothing more. */
    bool stall = false;
    /** Answer 200 with a long body, one byte every `dripMs` (stops by itself after a few thousand). */
    int dripMs = 0;
    /** How many matching requests it applies to; -1 for all. */
    int times = -1;
    /** Only this method; empty for any. */
    QByteArray method;

    static SimFault answer(int status, QByteArray body = {}, QByteArray contentType = "application/json") {
        SimFault f;
        f.status = status;
        f.body = std::move(body);
        f.contentType = std::move(contentType);
        return f;
    }
};

/** A token handed out by the simulated proxy service. */
struct SimProxyToken {
    QString token;
    QString name;
    QStringList sites{QStringLiteral("*")};
    QStringList scopes;
    std::optional<int> maxVouchersPerRequest;
    std::optional<int> maxValidityMinutes;
};

/**
 * A controller over real HTTPS on 127.0.0.1 with a self-signed certificate made at start:
 * the Network Integration API (sites, vouchers, WiFi lists), the classic login with its site
 * and WiFi configuration lists, and optionally the proxy service description. Records every
 * request, can swap its certificate and inject faults per path. Lives on the thread that made it.
 */
class SimController : public QObject {
    Q_OBJECT
  public:
    /** Answer of voucher creation. */
    enum class CreateMode { codes, emptyList, withoutCodes };
    /** Which CSRF headers the classic login answers with (the token's payload always carries one). */
    enum class CsrfHeaders { none, csrf, updated, both };
    /**
     * What the controller is: a console with the Network Integration API; a console whose Network
     * application predates it (classic API only); or a self-hosted Network application, which logs
     * in at "/api/login", serves the classic API at the root and has nothing under "/proxy".
     */
    enum class Kind { console, classicOnly, selfHosted };

    static inline const QStringList wifiCandidates{
        QStringLiteral("wifi/broadcasts"), QStringLiteral("wlans"),         QStringLiteral("wifi"),
        QStringLiteral("networks"),        QStringLiteral("wifi/networks"), QStringLiteral("wlan-configs")};

    /** Seeds a café with the sites "Default" and "Terrace"; API key and admin password are random. */
    explicit SimController(QObject *parent = nullptr);
    ~SimController() override;

    /** Listens on 127.0.0.1 (0: any free port); returns the port. Throws std::runtime_error on failure. */
    quint16 start(quint16 port = 0);
    void stop();
    bool isRunning() const;
    quint16 port() const { return m_port; }
    /** "https://127.0.0.1:<port>" */
    QString url() const;
    QString fingerprint() const { return m_certificate.fingerprint(); }
    QSslCertificate certificate() const { return m_certificate.certificate; }
    /** Serves a new self-signed certificate from now on and closes open connections; returns its fingerprint.
     */
    QString swapCertificate();

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key) { m_apiKey = key; }
    /** The message of 401 answers; absent sends the error shape without "message". */
    void setUnauthorizedMessage(std::optional<QString> message) {
        m_unauthorizedMessage = std::move(message);
    }

    // ---- Data ----
    /** Replaces all data by a venue with `siteCount` sites and `vouchersPerSite` vouchers each. */
    void seed(int siteCount = 2, int vouchersPerSite = 40);
    /** Adds a site (integration form: id, internalReference, name) with no vouchers and no WiFi. */
    void addSite(const QString &id, const QString &name, const QString &internalReference = {});
    void clearSites();
    QStringList siteIds() const;
    /** Replaces a site's vouchers by `count` generated ones (deterministic for a given seed). */
    void generateVouchers(const QString &siteId, int count, quint32 seed = 7);
    void setVouchers(const QString &siteId, std::vector<Json> vouchers);
    const std::vector<Json> &vouchers(const QString &siteId) const;
    /** A site's WiFi configurations in the classic form (_id, name, enabled, is_guest, x_passphrase). */
    void setWifiNetworks(const QString &siteId, std::vector<Json> wlanConfs);
    /** Which WiFi list candidates exist; all others answer 404. */
    void setWifiEndpoints(const QStringList &paths) { m_wifiEndpoints = paths; }
    void setCreateMode(CreateMode mode) { m_createMode = mode; }
    /** Answers the site list without paging (everything, no paging members). */
    void setSitesIgnorePaging(bool ignore) { m_sitesIgnorePaging = ignore; }
    /** Answers every voucher page with the whole list, whatever its offset and limit. */
    void setVouchersIgnorePaging(bool ignore) { m_vouchersIgnorePaging = ignore; }
    /**
     * Answers every site page with `limit` sites never seen before and a huge totalCount, as a
     * broken server that lies about its total would.
     */
    void setSitesEndless(bool endless) { m_sitesEndless = endless; }

    void setKind(Kind kind) { m_kind = kind; }
    Kind kind() const { return m_kind; }
    /** The kind of a command-line name ("console", "classic-only", "self-hosted"). */
    static std::optional<Kind> kindFromName(const QString &name);

    // ---- Classic login ----
    QString classicUsername() const { return m_classicUser; }
    QString classicPassword() const { return m_classicPassword; }
    void setClassicCredentials(const QString &username, const QString &password);
    void setCsrfHeaders(CsrfHeaders mode) { m_csrfHeaders = mode; }
    /** Forgets every classic session, as a restarted controller does. */
    void endSessions() { m_sessions.clear(); }

    // ---- Proxy service ----
    /** In proxy mode "/proxy/info" answers and only proxy tokens are accepted, with their scopes enforced. */
    void setProxyMode(bool enabled) { m_proxyMode = enabled; }
    void addProxyToken(const SimProxyToken &token) { m_proxyTokens.insert(token.token, token); }
    void clearProxyTokens() { m_proxyTokens.clear(); }

    // ---- Faults and log ----
    /** `path` is matched exactly, or as a prefix when it ends in "*". */
    void injectFault(const QString &path, const SimFault &fault);
    void clearFaults() { m_faults.clear(); }
    QList<SimRequest> requestLog() const { return m_log; }
    /** Logged requests whose path starts with `prefix`. */
    QList<SimRequest> requests(const QString &prefix) const;
    void clearRequestLog() { m_log.clear(); }

  Q_SIGNALS:
    void requestReceived(const SimRequest &request);

  private:
    friend class SimHttpServer;
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        SimHeaders headers;
    };
    struct Site {
        Json integration;
        Json classic;
        std::vector<Json> vouchers;
        std::vector<Json> wlanConfs;
    };

    bool handle(const QHttpServerRequest &request, QTcpSocket *socket);
    void applyFault(const SimFault &fault, const SimRequest &request, QTcpSocket *socket);
    void answer(const SimRequest &request, QTcpSocket *socket);
    Reply route(const SimRequest &request);
    Reply integration(const SimRequest &request, const QStringList &segments);
    /** A classic API request; `path` without the "/proxy/network" of a console. */
    Reply classic(const SimRequest &request, const QString &path);
    Reply classicVouchers(Site &site);
    Reply classicHotspotCommand(const SimRequest &request, Site &site);
    Reply selfHostedLogin(const SimRequest &request);
    Reply proxyInfo(const SimRequest &request);
    Reply login(const SimRequest &request);
    Site *findSite(const QString &id);
    std::optional<QString> sessionOf(const SimRequest &request) const;
    Json makeVoucher(const QString &name, qint64 minutes, qint64 guestLimit, const QDateTime &created);
    QString newCode();
    QByteArray makeJwt(const QString &csrf) const;

    static Reply json(int status, const Json &body, SimHeaders headers = {});
    static Reply error(int status, const std::optional<QString> &message);
    static void write(QTcpSocket *socket, const Reply &reply);
    static void writeEndless(QTcpSocket *socket);
    static void writeDrip(QTcpSocket *socket, int intervalMs);

    std::unique_ptr<SimHttpServer> m_server;
    quint16 m_port = 0;
    SimCertificate m_certificate;
    QString m_apiKey;
    std::optional<QString> m_unauthorizedMessage;
    std::vector<Site> m_sites;
    QStringList m_wifiEndpoints{QStringLiteral("wifi/broadcasts")};
    CreateMode m_createMode = CreateMode::codes;
    bool m_sitesIgnorePaging = false;
    bool m_vouchersIgnorePaging = false;
    bool m_sitesEndless = false;
    QString m_classicUser;
    QString m_classicPassword;
    CsrfHeaders m_csrfHeaders = CsrfHeaders::none;
    Kind m_kind = Kind::console;
    QHash<QString, QString> m_sessions; // session token -> CSRF token
    QByteArray m_jwtSecret;
    bool m_proxyMode = false;
    QHash<QString, SimProxyToken> m_proxyTokens;
    QList<QPair<QString, SimFault>> m_faults;
    QList<SimRequest> m_log;
    QList<QPointer<QTcpSocket>> m_sockets;
    QSet<QString> m_codes;
    quint64 m_codeState = 0x9e3779b97f4a7c15ULL;
};
