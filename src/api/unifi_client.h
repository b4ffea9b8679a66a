#pragma once

#include "api/answer_reader.h"
#include "api/certificate_pin.h"
#include "api/http_client.h"
#include "api/unifi_exception.h"
#include "models/controller_kind.h"
#include "models/create_voucher_request.h"
#include "models/json.h"
#include "models/proxy_info.h"
#include "models/site.h"
#include "models/voucher.h"
#include "models/voucher_list.h"
#include "models/wifi_network.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/**
 * The one object through which the application talks to a controller or to a proxy service in
 * front of one; one client per connection. With an API key it is stateless between requests. A
 * controller without the Network Integration API is used through the classic API with an
 * administrator's login (`setClassicLogin`): the client then holds that session while it lives.
 */
class UnifiClient : public std::enable_shared_from_this<UnifiClient> {
  public:
    /**
     * `host` as typed by the user. Without `client` the default HTTP client is used, whose
     * certificate decision is the pin's (a fresh, unpinned pin when none is given).
     */
    UnifiClient(const QString &host, QString apiKey,
                std::optional<std::shared_ptr<CertificatePin>> pin = std::nullopt,
                std::shared_ptr<HttpClient> client = nullptr);
    ~UnifiClient();

    UnifiClient(const UnifiClient &) = delete;
    UnifiClient &operator=(const UnifiClient &) = delete;

    /** Trimmed, "https://" added when no scheme is given, trailing slashes removed. */
    static QUrl normalizeRoot(const QString &host);
    /** The root address followed by "/proxy/network/integration/v1". */
    static QUrl normalizeBase(const QString &host);
    /** The HTTP client used when none is injected. */
    static std::shared_ptr<HttpClient> _defaultClient(std::shared_ptr<CertificatePin> pin);

    const QUrl &rootUrl() const { return m_root; }
    const QUrl &baseUrl() const { return m_base; }
    const std::shared_ptr<CertificatePin> &pin() const { return m_pin; }

    /**
     * Checks address and key with one request for the site list. With a classic login set, a
     * controller without the Network Integration API (or a client without an API key) is
     * checked by logging in instead, and the client goes on through the classic API.
     */
    QCoro::Task<void> verify();

    /** The administrator's login for a controller without the Network Integration API. */
    void setClassicLogin(QString username, QString password);
    /** Whether sites and vouchers go through the classic API (found by `verify`). */
    bool classicOnly() const { return m_classicOnly; }
    /** The kind found by the last classic login, or the one given; `unknown` before either. */
    ControllerKind controllerKind() const { return m_kind; }
    /** The kind remembered from an earlier connection: the login goes straight to its path. */
    void setControllerKind(ControllerKind kind) { m_kind = kind; }
    void close();

    QCoro::Task<QList<Site>> listSites();
    /** Pages of 1000 in order, each voucher once, never more than 10,000 vouchers. */
    QCoro::Task<VoucherList> listVouchers(QString siteId);
    QCoro::Task<QList<Voucher>> createVoucher(QString siteId, CreateVoucherRequest request);
    QCoro::Task<void> deleteVoucher(QString siteId, QString voucherId);
    QCoro::Task<QList<WifiNetwork>> listWifiNetworks(QString siteId);
    /**
     * With a user name and password the classic login path (which yields passwords) for the
     * classic site that is `site`, else listWifiNetworks of the site's id.
     */
    QCoro::Task<QList<WifiNetwork>> listGuestWifi(Site site, std::optional<QString> password = std::nullopt,
                                                  std::optional<QString> username = std::nullopt);
    /** The proxy service's description, or nothing; never fails. */
    QCoro::Task<std::optional<ProxyInfo>> probeProxy();

    /** Session of a classic login. */
    struct ClassicToken {
        QString session;
        std::optional<QString> csrf;
        /** Which login gave it: the cookie it travels in and where the classic API is. */
        ControllerKind kind = ControllerKind::console;
    };

    // Shared request frame (public for tests; not for callers).
    QUrl _uri(const QString &path) const;
    /** An absolute path resolved against the root address: a path in the root is replaced. */
    QUrl _resolve(const QString &absolutePath) const;
    HttpHeaders _headers() const;
    QCoro::Task<HttpResponse> _send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body = {});
    /** Throws what a connection error becomes: a certificate refusal or `unreachable`. */
    [[noreturn]] void _connectionFailure(const QString &detail) const;
    static void _ensureOk(const HttpResponse &response);
    static std::pair<QString, UnifiErrorCode> _errorMessage(const HttpResponse &response);

    // Answers read straight into records (answer_reader.h). Each checks the status first
    // (`_ensureOk`); a blank body is an empty answer; a malformed one throws FormatException.
    /**
     * The vouchers of a voucher page or creation answer. A non-empty list without a single object
     * throws FormatException, unless `requireObjects` is false.
     */
    static QList<Voucher> _decodeVouchers(const HttpResponse &response, bool requireObjects = true);
    /** The sites of a site page and the total it announces. */
    static answer::SitePage _decodeSitePage(const HttpResponse &response);
    /** The networks of a WiFi list; with `skipDisabled` those whose "enabled" is false are left out. */
    static QList<WifiNetwork> _decodeWifiNetworks(const HttpResponse &response, bool skipDisabled = false);
    static std::vector<answer::ClassicSite> _decodeClassicSites(const HttpResponse &response);

    // The same answers as JSON values (unifi_client_json.cpp).
    /** The JSON objects of a 2xx answer: a bare array or the list member of an object. */
    static std::vector<Json> _decodeList(const HttpResponse &response, bool requireObjects = true);
    /** "data", else "vouchers", else the first array member; absent when there is none. */
    static const Json *_listField(const Json &object);
    /** The body of a 2xx answer as JSON; a blank body is absent, malformed JSON throws FormatException. */
    static std::optional<Json> _decodeBody(const HttpResponse &response);
    /**
     * The object elements of an array, or of the object's list member. A non-empty list without a
     * single object throws FormatException, unless `requireObjects` is false.
     */
    static std::vector<Json> _objectsOf(Json value, bool requireObjects = true);

    static std::optional<QString> _tokenFromSetCookie(const std::optional<QString> &header);
    /** The value of the cookie `name` in a Set-Cookie header text (several joined by commas). */
    static std::optional<QString> _cookieFromSetCookie(const std::optional<QString> &header, const QString &name);
    /** A classic API path ("/api/...") where the token's kind of controller serves it. */
    QUrl _classicUrl(const ClassicToken &token, const QString &path) const;
    /** The classic headers of a command with a JSON body. */
    static HttpHeaders _classicCommandHeaders(const ClassicToken &token);
    static std::optional<QString> _csrfFromJwt(const QString &token);
    static HttpHeaders _classicHeaders(const ClassicToken &token);
    QCoro::Task<ClassicToken> _classicLogin(QString username, QString password);
    /**
     * The classic name of `site`: the classic site whose name is the site's internal reference,
     * else whose description is the site's name, else whose id, name or description is the
     * site's id (any case). Without a match a controller's only classic site is taken; with
     * several it fails with `noClassicSites` (the site's name as detail) rather than guess.
     */
    QCoro::Task<QString> _classicSiteName(ClassicToken token, Site site);
    /** The classic site object of `site` among `sites`, or null; the rules of `_classicSiteName`. */
    static const answer::ClassicSite *_classicSiteOf(const std::vector<answer::ClassicSite> &sites,
                                                     const Site &site);
    static const Json *_classicSiteOf(const std::vector<Json> &sites, const Site &site);
    QCoro::Task<QList<WifiNetwork>> _classicWlanConf(ClassicToken token, QString siteName);

    // The classic API for sites and vouchers, on the session of the classic login.
    /** The held session, else a fresh login with the classic login set on the client. */
    QCoro::Task<ClassicToken> _classicSession();
    /**
     * One request on the held session; a session the controller no longer knows (401) is
     * replaced by a fresh login once.
     */
    QCoro::Task<HttpResponse> _classicRequest(QByteArray method, QString path, std::optional<Json> body = std::nullopt);
    QCoro::Task<QList<Site>> _classicSites();
    QCoro::Task<QList<Voucher>> _classicVouchers(QString siteName);
    QCoro::Task<QList<Voucher>> _classicCreateVoucher(QString siteName, CreateVoucherRequest request);
    QCoro::Task<void> _classicDeleteVoucher(QString siteName, QString voucherId);
    /** The body of the classic voucher creation command. */
    static Json _classicCreateCommand(const CreateVoucherRequest &request);
    /** The site's segment of a classic path: the short name, percent-encoded. */
    static QString _classicSitePath(const QString &siteName);
    static constexpr int voucherPageSize = 1000;
    static constexpr int maxVouchers = 10000;
    static constexpr int sitePageSize = 200;
    /** The most sites listed, whatever the server announces as its total. */
    static constexpr int maxSites = 10000;

  private:
    /** A login at one path of the two kinds; the answer as it came. */
    QCoro::Task<HttpResponse> _postLogin(ControllerKind kind, QString username, QString password);
    /** The session of a successful login answer of `kind`, or the failure it means. */
    static ClassicToken _tokenOfLogin(ControllerKind kind, const HttpResponse &response);

    QUrl m_root;
    QUrl m_base;
    QString m_apiKey;
    std::optional<QString> m_classicUser;
    std::optional<QString> m_classicPassword;
    std::optional<ClassicToken> m_classicSession;
    ControllerKind m_kind = ControllerKind::unknown;
    bool m_classicOnly = false;
    std::shared_ptr<CertificatePin> m_pin;
    std::shared_ptr<HttpClient> m_client;
};

/** Makes a client from the address text, the API key and an optional pin. */
using ClientFactory = std::function<std::shared_ptr<UnifiClient>(
    QString host, QString apiKey, std::optional<std::shared_ptr<CertificatePin>> pin)>;

/** The factory that makes real clients with the default HTTP client. */
ClientFactory defaultClientFactory();
