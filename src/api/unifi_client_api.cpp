// Network Integration API, classic session login and proxy probe of UnifiClient.
#include "api/off_thread.h"
#include "api/unifi_client.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

// ---- Lists in responses -------------------------------------------------------------------------

namespace {

/** A body of nothing but white space (as QByteArray::trimmed sees it) is an empty answer. */
bool isBlank(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
}

} // namespace

QList<Voucher> UnifiClient::_decodeVouchers(const HttpResponse &response, bool requireObjects) {
    _ensureOk(response);
    const QByteArray utf8 = response.utf8();
    if (isBlank(utf8))
        return {};
    return answer::vouchers(utf8, requireObjects);
}

answer::SitePage UnifiClient::_decodeSitePage(const HttpResponse &response) {
    _ensureOk(response);
    const QByteArray utf8 = response.utf8();
    if (isBlank(utf8))
        return {};
    return answer::sites(utf8);
}

QList<WifiNetwork> UnifiClient::_decodeWifiNetworks(const HttpResponse &response, bool skipDisabled) {
    _ensureOk(response);
    const QByteArray utf8 = response.utf8();
    if (isBlank(utf8))
        return {};
    return answer::wifiNetworks(utf8, skipDisabled);
}

std::vector<answer::ClassicSite> UnifiClient::_decodeClassicSites(const HttpResponse &response) {
    _ensureOk(response);
    const QByteArray utf8 = response.utf8();
    if (isBlank(utf8))
        return {};
    return answer::classicSites(utf8);
}

// ---- Sites and vouchers -------------------------------------------------------------------------

QCoro::Task<QList<Site>> UnifiClient::listSites() {
    const auto self = weak_from_this().lock();
    QList<Site> sites;
    QSet<QString> seen;
    qint64 offset = 0;
    for (;;) {
        const QUrl url = _uri(QStringLiteral("/sites?offset=%1&limit=%2").arg(offset).arg(sitePageSize));
        const HttpResponse response = co_await _send("GET", url, _headers());
        // Answers are read on a worker thread (quorvel::offThread): a long page would otherwise
        // hold up the window's drawing while it is read.
        answer::SitePage body = co_await quorvel::offThread([response] { return _decodeSitePage(response); });
        const std::optional<qint64> totalCount = body.totalCount;
        QList<Site> &page = body.sites;

        bool added = false;
        for (Site &site : page) {
            const QString key = site.id + QChar(0x1f) + site.name;
            if (seen.contains(key) && offset > 0)
                continue;
            seen.insert(key);
            sites.append(std::move(site));
            added = true;
        }
        offset += qint64(page.size());
        // A short page, the announced total, or a page of nothing new (a server that ignores
        // the paging parameters) ends the list; so does the cap, whatever a server announces.
        if (qint64(page.size()) < sitePageSize || !added || sites.size() >= maxSites)
            break;
        if (totalCount && offset >= *totalCount)
            break;
    }
    if (sites.size() > maxSites)
        sites.resize(maxSites);
    co_return sites;
}

QCoro::Task<QList<Voucher>> UnifiClient::listVouchers(QString siteId) {
    const auto self = weak_from_this().lock();
    QList<Voucher> vouchers;
    QSet<QString> seen;
    qint64 offset = 0;
    for (;;) {
        // One multi-argument arg(): a "%2" inside a site id stays as it is.
        const QUrl url = _uri(QStringLiteral("/sites/%1/hotspot/vouchers?limit=%2&offset=%3")
                                  .arg(siteId, QString::number(voucherPageSize), QString::number(offset)));
        const HttpResponse response = co_await _send("GET", url, _headers());
        QList<Voucher> page = co_await quorvel::offThread([response] { return _decodeVouchers(response); });
        bool added = false;
        for (Voucher &voucher : page) {
            // One voucher once: a server that ignores the paging answers every page with the same list.
            const QString key = voucher.id.isEmpty() ? QStringLiteral("code:") + voucher.code : voucher.id;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            vouchers.append(std::move(voucher));
            added = true;
        }
        if (qsizetype(page.size()) < voucherPageSize || vouchers.size() >= maxVouchers || !added)
            break;
        offset += qint64(page.size());
    }
    if (vouchers.size() > maxVouchers)
        vouchers.resize(maxVouchers);
    co_return vouchers;
}

QCoro::Task<QList<Voucher>> UnifiClient::createVoucher(QString siteId, CreateVoucherRequest request) {
    const auto self = weak_from_this().lock();
    const QUrl url = _uri(QStringLiteral("/sites/%1/hotspot/vouchers").arg(siteId));
    const HttpResponse response = co_await _send("POST", url, _headers(), json::dump(request.toJson()));
    // The vouchers exist whatever the answer holds: an odd answer reads as none, and the caller
    // then finds them in the site's list instead of reporting a failure that invites a retry.
    co_return co_await quorvel::offThread([response] { return _decodeVouchers(response, false); });
}

QCoro::Task<void> UnifiClient::deleteVoucher(QString siteId, QString voucherId) {
    const auto self = weak_from_this().lock();
    const QUrl url = _uri(QStringLiteral("/sites/%1/hotspot/vouchers/%2").arg(siteId, voucherId));
    const HttpResponse response = co_await _send("DELETE", url, _headers());
    _ensureOk(response);
}

// ---- WiFi networks ------------------------------------------------------------------------------

QCoro::Task<QList<WifiNetwork>> UnifiClient::listWifiNetworks(QString siteId) {
    const auto self = weak_from_this().lock();
    static const char *const candidates[] = {"wifi/broadcasts", "wlans",         "wifi",
                                             "networks",        "wifi/networks", "wlan-configs"};
    QStringList tried;
    for (const char *candidate : candidates) {
        const QUrl url = _uri(QStringLiteral("/sites/%1/%2").arg(siteId, QLatin1String(candidate)));
        const HttpResponse response = co_await _send("GET", url, _headers());
        if (response.statusCode >= 200 && response.statusCode <= 299) {
            co_return co_await quorvel::offThread([response] { return _decodeWifiNetworks(response); });
        }
        if (response.statusCode != 404)
            _ensureOk(response);
        tried.append(QLatin1String(candidate) + QStringLiteral("\u2192%1").arg(response.statusCode));
    }
    const QString list = tried.join(QStringLiteral(", "));
    throw UnifiException(QStringLiteral("No WiFi list endpoint on this controller (tried: ") + list +
                             QLatin1Char(')'),
                         UnifiErrorCode::noWifiEndpoint, std::nullopt, list);
}

QCoro::Task<QList<WifiNetwork>> UnifiClient::listGuestWifi(Site site, std::optional<QString> password,
                                                           std::optional<QString> username) {
    const auto self = weak_from_this().lock();
    const QString user = username.value_or(QString()).trimmed();
    if (user.isEmpty() || !password || password->isEmpty())
        co_return co_await listWifiNetworks(site.id);

    const ClassicToken token = co_await _classicLogin(user, *password);
    const QString siteName = co_await _classicSiteName(token, site);
    QList<WifiNetwork> networks = co_await _classicWlanConf(token, siteName);
    std::stable_sort(networks.begin(), networks.end(),
                     [](const WifiNetwork &a, const WifiNetwork &b) { return a.guest && !b.guest; });
    co_return networks;
}

// ---- Classic session login ----------------------------------------------------------------------

QCoro::Task<UnifiClient::ClassicToken> UnifiClient::_classicLogin(QString username, QString password) {
    Json body = Json::object();
    body["username"] = json::std(username);
    body["password"] = json::std(password);
    const HttpHeaders headers{
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
    };
    const HttpResponse response =
        co_await _send("POST", _resolve(QStringLiteral("/api/auth/login")), headers, json::dump(body));
    if (response.statusCode == 401 || response.statusCode == 403)
        throw UnifiException(QStringLiteral("Controller login failed \u2014 check the username/password"),
                             UnifiErrorCode::login, response.statusCode);
    _ensureOk(response);

    std::optional<QString> cookies;
    if (auto header = response.header("set-cookie"))
        cookies = QString::fromLatin1(*header);
    const std::optional<QString> session = _tokenFromSetCookie(cookies);
    if (!session)
        throw UnifiException(QStringLiteral("Controller login succeeded but no session cookie was returned"),
                             UnifiErrorCode::noSession);

    ClassicToken token{*session, std::nullopt};
    if (auto updated = response.header("x-updated-csrf-token"))
        token.csrf = QString::fromLatin1(*updated);
    else if (auto csrf = response.header("x-csrf-token"))
        token.csrf = QString::fromLatin1(*csrf);
    else
        token.csrf = _csrfFromJwt(*session);
    co_return token;
}

std::optional<QString> UnifiClient::_tokenFromSetCookie(const std::optional<QString> &header) {
    if (!header || header->isEmpty())
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral(R"((?:^|[;,\s])TOKEN=([^;,\s]+))"));
    const QRegularExpressionMatch match = re.match(*header);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> UnifiClient::_csrfFromJwt(const QString &token) {
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    QByteArray payload = parts[1].toLatin1();
    payload.replace('-', '+').replace('_', '/');
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    try {
        return answer::csrfToken(text.toUtf8());
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

HttpHeaders UnifiClient::_classicHeaders(const ClassicToken &token) {
    HttpHeaders headers{
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Cookie"), "TOKEN=" + token.session.toUtf8()},
    };
    if (token.csrf)
        headers.append({QByteArrayLiteral("X-CSRF-Token"), token.csrf->toUtf8()});
    return headers;
}

namespace {

std::optional<QString> classicMember(const Json &site, const char *key) { return json::optTextAt(site, key); }
std::optional<QString> classicMember(const answer::ClassicSite &site, const char *key) { return site.member(key); }

template <typename ClassicSite>
const ClassicSite *classicSiteOf(const std::vector<ClassicSite> &sites, const Site &site) {
    const auto firstWhere = [&](const auto &matches) -> const ClassicSite * {
        for (const ClassicSite &candidate : sites)
            if (matches(candidate))
                return &candidate;
        return nullptr;
    };
    // The Network Integration API's id is not the classic one: its internal reference is the
    // classic site's name, its name the classic description.
    if (site.internalReference) {
        if (const ClassicSite *found = firstWhere([&](const ClassicSite &candidate) {
                return classicMember(candidate, "name") == site.internalReference;
            }))
            return found;
    }
    if (!site.name.isEmpty()) {
        if (const ClassicSite *found = firstWhere([&](const ClassicSite &candidate) {
                return classicMember(candidate, "desc") == std::optional<QString>(site.name);
            }))
            return found;
    }
    const QString wanted = site.id.toLower();
    if (!wanted.isEmpty()) {
        if (const ClassicSite *found = firstWhere([&](const ClassicSite &candidate) {
                static const char *const keys[] = {"_id", "name", "desc"};
                return std::any_of(std::begin(keys), std::end(keys), [&](const char *key) {
                    const auto value = classicMember(candidate, key);
                    return value && value->toLower() == wanted;
                });
            }))
            return found;
    }
    return sites.size() == 1 ? &sites.front() : nullptr;
}

} // namespace

const Json *UnifiClient::_classicSiteOf(const std::vector<Json> &sites, const Site &site) {
    return classicSiteOf(sites, site);
}

const answer::ClassicSite *UnifiClient::_classicSiteOf(const std::vector<answer::ClassicSite> &sites,
                                                       const Site &site) {
    return classicSiteOf(sites, site);
}

QCoro::Task<QString> UnifiClient::_classicSiteName(ClassicToken token, Site site) {
    const HttpResponse response = co_await _send(
        "GET", _resolve(QStringLiteral("/proxy/network/api/self/sites")), _classicHeaders(token));
    const std::vector<answer::ClassicSite> sites =
        co_await quorvel::offThread([response] { return _decodeClassicSites(response); });
    if (sites.empty())
        throw UnifiException(QStringLiteral("No classic sites available for this controller"),
                             UnifiErrorCode::noClassicSites);
    const answer::ClassicSite *picked = _classicSiteOf(sites, site);
    // Another site's networks and passwords would be shown as this site's: better none.
    if (!picked)
        throw UnifiException(QStringLiteral("No classic site matches the site \u201c%1\u201d on this controller")
                                 .arg(site.name),
                             UnifiErrorCode::noClassicSites, std::nullopt, site.name);
    const QString name = picked->name.value_or(QString());
    co_return name.isEmpty() ? QStringLiteral("default") : name;
}

QCoro::Task<QList<WifiNetwork>> UnifiClient::_classicWlanConf(ClassicToken token, QString siteName) {
    const QUrl url =
        _resolve(QStringLiteral("/proxy/network/api/s/") + siteName + QStringLiteral("/rest/wlanconf"));
    const HttpResponse response = co_await _send("GET", url, _classicHeaders(token));
    co_return co_await quorvel::offThread([response] { return _decodeWifiNetworks(response, true); });
}

// ---- Proxy service ------------------------------------------------------------------------------

QCoro::Task<std::optional<ProxyInfo>> UnifiClient::probeProxy() {
    const auto self = weak_from_this().lock();
    std::optional<HttpResponse> response;
    try {
        response = co_await m_client->send("GET", _resolve(QStringLiteral("/proxy/info")), _headers(), {});
    } catch (...) {
        co_return std::nullopt;
    }
    if (response->statusCode < 200 || response->statusCode > 299)
        co_return std::nullopt;
    try {
        co_return answer::proxyInfo(response->text().toUtf8());
    } catch (...) {
        co_return std::nullopt;
    }
}
