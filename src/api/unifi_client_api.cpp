// Network Integration API, classic session login and proxy probe of UnifiClient.
#include "api/off_thread.h"
#include "api/unifi_client.h"
#include "models/json_reader.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

// ---- Lists in responses -------------------------------------------------------------------------

std::optional<Json> UnifiClient::_decodeBody(const HttpResponse &response) {
    _ensureOk(response);
    const QByteArray utf8 = response.utf8();
    if (utf8.trimmed().isEmpty())
        return std::nullopt;
    return json::read(utf8);
}

const Json *UnifiClient::_listField(const Json &object) {
    if (!object.is_object())
        return nullptr;
    for (const char *key : {"data", "vouchers"}) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_array())
            return &*it;
    }
    for (const auto &member : object.items()) {
        if (member.value().is_array())
            return &member.value();
    }
    return nullptr;
}

std::vector<Json> UnifiClient::_objectsOf(Json value, bool requireObjects) {
    Json *list = &value;
    if (value.is_object()) {
        list = const_cast<Json *>(_listField(value));
        if (!list)
            return {};
    }
    std::vector<Json> out;
    if (!list->is_array())
        return out;
    out.reserve(list->size());
    for (Json &element : *list) {
        if (element.is_object())
            out.push_back(std::move(element));
    }
    // Stray values beside records are dropped, but a list of nothing but other values is not a
    // list of records: reading it as empty would show a broken answer as an empty site.
    if (requireObjects && out.empty() && !list->empty())
        throw FormatException(QStringLiteral("The answer's list holds no objects"));
    return out;
}

std::vector<Json> UnifiClient::_decodeList(const HttpResponse &response, bool requireObjects) {
    auto body = _decodeBody(response);
    if (!body)
        return {};
    return _objectsOf(std::move(*body), requireObjects);
}

// ---- Sites and vouchers -------------------------------------------------------------------------

// Every answer is read into records on a worker thread (quorvel::offThread): a page of 1,000
// vouchers takes long enough to read that the window would stop drawing meanwhile. What a list
// gathers across pages lives in a shared object that one page at a time works on.

QCoro::Task<QList<Site>> UnifiClient::listSites() {
    const auto self = weak_from_this().lock();
    struct Gathered {
        QList<Site> sites;
        QSet<QString> seen;
    };
    struct Page {
        qint64 size = 0;
        bool added = false;
        std::optional<qint64> totalCount;
        bool blank = false;
    };
    const auto gathered = std::make_shared<Gathered>();
    qint64 offset = 0;
    for (;;) {
        const QUrl url = _uri(QStringLiteral("/sites?offset=%1&limit=%2").arg(offset).arg(sitePageSize));
        const HttpResponse response = co_await _send("GET", url, _headers());
        const Page page = co_await quorvel::offThread([response, gathered, offset] {
            Page read;
            auto body = _decodeBody(response);
            if (!body) {
                read.blank = true;
                return read;
            }
            read.totalCount = body->is_object() ? json::integerAt(*body, "totalCount") : std::nullopt;
            const std::vector<Json> objects = _objectsOf(std::move(*body));
            read.size = qint64(objects.size());
            for (const Json &object : objects) {
                Site site = Site::fromJson(object);
                const QString key = site.id + QChar(0x1f) + site.name;
                if (gathered->seen.contains(key) && offset > 0)
                    continue;
                gathered->seen.insert(key);
                gathered->sites.append(std::move(site));
                read.added = true;
            }
            return read;
        });
        if (page.blank)
            break;
        offset += page.size;
        // A short page, the announced total, or a page of nothing new (a server that ignores
        // the paging parameters) ends the list; so does the cap, whatever a server announces.
        if (page.size < sitePageSize || !page.added || gathered->sites.size() >= maxSites)
            break;
        if (page.totalCount && offset >= *page.totalCount)
            break;
    }
    QList<Site> sites = std::move(gathered->sites);
    if (sites.size() > maxSites)
        sites.resize(maxSites);
    co_return sites;
}

QCoro::Task<QList<Voucher>> UnifiClient::listVouchers(QString siteId) {
    const auto self = weak_from_this().lock();
    struct Gathered {
        QList<Voucher> vouchers;
        QSet<QString> seen;
    };
    struct Page {
        qsizetype size = 0;
        bool added = false;
    };
    const auto gathered = std::make_shared<Gathered>();
    qint64 offset = 0;
    for (;;) {
        // One multi-argument arg(): a "%2" inside a site id stays as it is.
        const QUrl url = _uri(QStringLiteral("/sites/%1/hotspot/vouchers?limit=%2&offset=%3")
                                  .arg(siteId, QString::number(voucherPageSize), QString::number(offset)));
        const HttpResponse response = co_await _send("GET", url, _headers());
        const Page page = co_await quorvel::offThread([response, gathered] {
            const std::vector<Json> objects = _decodeList(response);
            Page read;
            read.size = qsizetype(objects.size());
            for (const Json &object : objects) {
                Voucher voucher = Voucher::fromJson(object);
                // One voucher once: a server that ignores the paging answers every page with the same list.
                const QString key = voucher.id.isEmpty() ? QStringLiteral("code:") + voucher.code : voucher.id;
                if (gathered->seen.contains(key))
                    continue;
                gathered->seen.insert(key);
                gathered->vouchers.append(std::move(voucher));
                read.added = true;
            }
            return read;
        });
        if (page.size < voucherPageSize || gathered->vouchers.size() >= maxVouchers || !page.added)
            break;
        offset += qint64(page.size);
    }
    QList<Voucher> vouchers = std::move(gathered->vouchers);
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
    co_return co_await quorvel::offThread([response] {
        QList<Voucher> vouchers;
        for (const Json &object : _decodeList(response, false))
            vouchers.append(Voucher::fromJson(object));
        return vouchers;
    });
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
            co_return co_await quorvel::offThread([response] {
                QList<WifiNetwork> networks;
                for (const Json &object : _decodeList(response))
                    networks.append(WifiNetwork::fromJson(object));
                return networks;
            });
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
    const auto value = json::parse(text);
    if (!value || !value->is_object())
        return std::nullopt;
    return json::optTextAt(*value, "csrfToken");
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

const Json *UnifiClient::_classicSiteOf(const std::vector<Json> &sites, const Site &site) {
    const auto firstWhere = [&](const auto &matches) -> const Json * {
        for (const Json &candidate : sites)
            if (matches(candidate))
                return &candidate;
        return nullptr;
    };
    // The Network Integration API's id is not the classic one: its internal reference is the
    // classic site's name, its name the classic description.
    if (site.internalReference) {
        if (const Json *found = firstWhere([&](const Json &candidate) {
                return json::optTextAt(candidate, "name") == site.internalReference;
            }))
            return found;
    }
    if (!site.name.isEmpty()) {
        if (const Json *found = firstWhere([&](const Json &candidate) {
                return json::optTextAt(candidate, "desc") == std::optional<QString>(site.name);
            }))
            return found;
    }
    const QString wanted = site.id.toLower();
    if (!wanted.isEmpty()) {
        if (const Json *found = firstWhere([&](const Json &candidate) {
                static const char *const keys[] = {"_id", "name", "desc"};
                return std::any_of(std::begin(keys), std::end(keys), [&](const char *key) {
                    const auto value = json::optTextAt(candidate, key);
                    return value && value->toLower() == wanted;
                });
            }))
            return found;
    }
    return sites.size() == 1 ? &sites.front() : nullptr;
}

QCoro::Task<QString> UnifiClient::_classicSiteName(ClassicToken token, Site site) {
    const HttpResponse response = co_await _send(
        "GET", _resolve(QStringLiteral("/proxy/network/api/self/sites")), _classicHeaders(token));
    co_return co_await quorvel::offThread([response, site] {
        const std::vector<Json> sites = _decodeList(response);
        if (sites.empty())
            throw UnifiException(QStringLiteral("No classic sites available for this controller"),
                                 UnifiErrorCode::noClassicSites);
        const Json *picked = _classicSiteOf(sites, site);
        // Another site's networks and passwords would be shown as this site's: better none.
        if (!picked)
            throw UnifiException(QStringLiteral("No classic site matches the site \u201c%1\u201d on this controller")
                                     .arg(site.name),
                                 UnifiErrorCode::noClassicSites, std::nullopt, site.name);
        const QString name = json::optTextAt(*picked, "name").value_or(QString());
        return name.isEmpty() ? QStringLiteral("default") : name;
    });
}

QCoro::Task<QList<WifiNetwork>> UnifiClient::_classicWlanConf(ClassicToken token, QString siteName) {
    const QUrl url =
        _resolve(QStringLiteral("/proxy/network/api/s/") + siteName + QStringLiteral("/rest/wlanconf"));
    const HttpResponse response = co_await _send("GET", url, _classicHeaders(token));
    co_return co_await quorvel::offThread([response] {
        QList<WifiNetwork> networks;
        for (const Json &object : _decodeList(response)) {
            const auto enabled = object.find("enabled");
            if (enabled != object.end() && enabled->is_boolean() && !enabled->get<bool>())
                continue;
            networks.append(WifiNetwork::fromJson(object));
        }
        return networks;
    });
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
        const auto body = json::parse(response->text());
        if (!body || !body->is_object())
            co_return std::nullopt;
        co_return ProxyInfo::fromJson(*body);
    } catch (...) {
        co_return std::nullopt;
    }
}
