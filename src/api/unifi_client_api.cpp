// Network Integration API, classic session login and proxy probe of UnifiClient.
#include "api/answer_reader_p.h"
#include "api/off_thread.h"
#include "api/unifi_client.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <exception>

// ---- Lists in responses -------------------------------------------------------------------------

namespace {

/** Adds `key` to `set`; false when it was there already. */
bool insertNew(QSet<QString> &set, const QString &key) {
    const qsizetype before = set.size();
    set.insert(key);
    return set.size() != before;
}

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
    if (m_classicOnly)
        co_return co_await _classicSites();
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

QCoro::Task<VoucherList> UnifiClient::listVouchers(QString siteId) {
    const auto self = weak_from_this().lock();
    // The reader's parser and buffer serve every page of the list and are given back after it.
    const auto release = qScopeGuard([] { answer::releaseKeptMemory(); });
    if (m_classicOnly)
        co_return VoucherList(co_await _classicVouchers(siteId));
    const auto request = [this, &siteId](qint64 offset) {
        // One multi-argument arg(): a "%2" inside a site id stays as it is.
        const QUrl url = _uri(QStringLiteral("/sites/%1/hotspot/vouchers?limit=%2&offset=%3")
                                  .arg(siteId, QString::number(voucherPageSize), QString::number(offset)));
        return _send("GET", url, _headers());
    };
    // A page asked for before it was known to be needed: its answer (or failure) is dropped.
    const auto drop = [](QCoro::Task<HttpResponse> ahead) -> QCoro::Task<> {
        try {
            (void)co_await ahead;
        } catch (...) {
        }
    };
    // The list keeps its vouchers compactly and finds a repeated id through its own index; the
    // few without an id are told apart by their codes. Both travel with each page to the worker
    // thread that reads it, so the window's thread never handles the records one by one.
    struct Listing {
        VoucherList vouchers;
        QSet<QString> seenCodes;
        std::optional<qint64> total; // as the page announced it
        qsizetype pageSize = 0;
        bool added = false; // the page held a voucher not listed before
    };
    Listing listing;
    qint64 offset = 0;
    std::optional<qint64> total;
    HttpResponse response = co_await request(offset);
    for (;;) {
        // While this page is read on a worker thread, the next one is already asked for when the
        // controller's total says that there is one (full pages follow at offset + page size).
        std::optional<QCoro::Task<HttpResponse>> ahead;
        const qint64 aheadOffset = offset + voucherPageSize;
        if (total && aheadOffset < *total && listing.vouchers.size() + voucherPageSize < maxVouchers)
            ahead.emplace(request(aheadOffset));
        std::exception_ptr unreadable;
        try {
            listing = co_await quorvel::offThread(
                [response = std::move(response), listing = std::move(listing)]() mutable -> Listing {
                    _ensureOk(response);
                    listing.total.reset();
                    listing.pageSize = 0;
                    listing.added = false;
                    const QByteArray utf8 = response.utf8();
                    if (isBlank(utf8))
                        return std::move(listing);
                    const answer::VoucherPage page = answer::voucherPage(utf8);
                    listing.total = page.totalCount;
                    listing.pageSize = page.vouchers.size();
                    // Room for the whole list once its size is announced.
                    if (listing.vouchers.isEmpty() && page.totalCount)
                        listing.vouchers.reserve(qsizetype(std::clamp<qint64>(*page.totalCount, 0, maxVouchers)));
                    for (const Voucher &voucher : page.vouchers) {
                        // One voucher once: a server that ignores the paging answers every page
                        // with the same list.
                        bool isNew = false;
                        if (!voucher.id.isEmpty()) {
                            isNew = listing.vouchers.appendIfNew(voucher);
                        } else if (insertNew(listing.seenCodes, voucher.code)) {
                            listing.vouchers.append(voucher);
                            isNew = true;
                        }
                        listing.added = listing.added || isNew;
                    }
                    return std::move(listing);
                });
        } catch (...) {
            unreadable = std::current_exception();
        }
        if (unreadable) {
            if (ahead)
                co_await drop(std::move(*ahead));
            std::rethrow_exception(unreadable);
        }
        if (listing.total)
            total = listing.total;
        const qsizetype pageSize = listing.pageSize;
        if (pageSize < voucherPageSize || listing.vouchers.size() >= maxVouchers || !listing.added) {
            if (ahead)
                co_await drop(std::move(*ahead));
            break;
        }
        offset += qint64(pageSize);
        if (ahead && aheadOffset == offset) {
            response = co_await *ahead;
        } else {
            if (ahead)
                co_await drop(std::move(*ahead));
            response = co_await request(offset);
        }
    }
    VoucherList vouchers = std::move(listing.vouchers);
    if (vouchers.size() > maxVouchers)
        vouchers.truncate(maxVouchers);
    co_return vouchers;
}

QCoro::Task<QList<Voucher>> UnifiClient::createVoucher(QString siteId, CreateVoucherRequest request) {
    const auto self = weak_from_this().lock();
    if (m_classicOnly)
        co_return co_await _classicCreateVoucher(siteId, request);
    const QUrl url = _uri(QStringLiteral("/sites/%1/hotspot/vouchers").arg(siteId));
    const HttpResponse response = co_await _send("POST", url, _headers(), json::dump(request.toJson()));
    // The vouchers exist whatever the answer holds: an odd answer reads as none, and the caller
    // then finds them in the site's list instead of reporting a failure that invites a retry.
    co_return co_await quorvel::offThread([response] { return _decodeVouchers(response, false); });
}

QCoro::Task<void> UnifiClient::deleteVoucher(QString siteId, QString voucherId) {
    const auto self = weak_from_this().lock();
    if (m_classicOnly) {
        co_await _classicDeleteVoucher(siteId, voucherId);
        co_return;
    }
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

namespace {

/** The classic name of `site` among the controller's classic sites; the rules of `_classicSiteName`. */
QString classicSiteNameOf(const std::vector<answer::ClassicSite> &sites, const Site &site) {
    if (sites.empty())
        throw UnifiException(QStringLiteral("No classic sites available for this controller"),
                             UnifiErrorCode::noClassicSites);
    const answer::ClassicSite *picked = UnifiClient::_classicSiteOf(sites, site);
    // Another site's networks and passwords would be shown as this site's: better none.
    if (!picked)
        throw UnifiException(QStringLiteral("No classic site matches the site \u201c%1\u201d on this controller")
                                 .arg(site.name),
                             UnifiErrorCode::noClassicSites, std::nullopt, site.name);
    const QString name = picked->name.value_or(QString());
    return name.isEmpty() ? QStringLiteral("default") : name;
}

} // namespace

QCoro::Task<QList<WifiNetwork>> UnifiClient::listGuestWifi(Site site, std::optional<QString> password,
                                                           std::optional<QString> username) {
    const auto self = weak_from_this().lock();
    const QString user = username.value_or(QString()).trimmed();
    if (user.isEmpty() || !password || password->isEmpty())
        co_return co_await listWifiNetworks(site.id);

    QList<WifiNetwork> networks;
    if (m_classicUser == user && m_classicPassword == *password) {
        // The login this client holds: its session serves the WiFi list too, instead of a login
        // per load (and is logged in to again, once, when the controller forgot it).
        const HttpResponse sitesResponse = co_await _classicRequest("GET", QStringLiteral("/api/self/sites"));
        const std::vector<answer::ClassicSite> sites =
            co_await quorvel::offThread([sitesResponse] { return _decodeClassicSites(sitesResponse); });
        const QString siteName = classicSiteNameOf(sites, site);
        const HttpResponse response = co_await _classicRequest(
            "GET", QStringLiteral("/api/s/") + _classicSitePath(siteName) + QStringLiteral("/rest/wlanconf"));
        networks = co_await quorvel::offThread([response] { return _decodeWifiNetworks(response, true); });
    } else {
        const ClassicToken token = co_await _classicLogin(user, *password);
        const QString siteName = co_await _classicSiteName(token, site);
        networks = co_await _classicWlanConf(token, siteName);
    }
    std::stable_sort(networks.begin(), networks.end(),
                     [](const WifiNetwork &a, const WifiNetwork &b) { return a.guest && !b.guest; });
    co_return networks;
}

// ---- Classic session login ----------------------------------------------------------------------

namespace {

[[noreturn]] void loginRefused(int status) {
    throw UnifiException(QStringLiteral("Controller login failed \u2014 check the username/password"),
                         UnifiErrorCode::login, status);
}

} // namespace

QCoro::Task<HttpResponse> UnifiClient::_postLogin(ControllerKind kind, QString username, QString password) {
    Json body = Json::object();
    body["username"] = json::std(username);
    body["password"] = json::std(password);
    if (kind == ControllerKind::selfHosted)
        body["remember"] = false;
    const HttpHeaders headers{
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
    };
    const QString path =
        kind == ControllerKind::selfHosted ? QStringLiteral("/api/login") : QStringLiteral("/api/auth/login");
    co_return co_await _send("POST", _resolve(path), headers, json::dump(body));
}

UnifiClient::ClassicToken UnifiClient::_tokenOfLogin(ControllerKind kind, const HttpResponse &response) {
    const int status = response.statusCode;
    // Checked before the body is read: a refusal is a refusal whatever message comes with it. A
    // self-hosted controller refuses a wrong password with 400 ("api.err.Invalid").
    if (status == 401 || status == 403 || (kind == ControllerKind::selfHosted && status == 400))
        loginRefused(status);
    _ensureOk(response);

    std::optional<QString> cookies;
    if (auto header = response.header("set-cookie"))
        cookies = QString::fromLatin1(*header);
    const std::optional<QString> session = kind == ControllerKind::selfHosted
                                               ? _cookieFromSetCookie(cookies, QStringLiteral("unifises"))
                                               : _tokenFromSetCookie(cookies);
    if (!session)
        throw UnifiException(QStringLiteral("Controller login succeeded but no session cookie was returned"),
                             UnifiErrorCode::noSession);

    ClassicToken token{*session, std::nullopt, kind};
    if (kind == ControllerKind::selfHosted) {
        token.csrf = _cookieFromSetCookie(cookies, QStringLiteral("csrf_token"));
        if (!token.csrf) {
            if (auto updated = response.header("x-updated-csrf-token"))
                token.csrf = QString::fromLatin1(*updated);
            else if (auto csrf = response.header("x-csrf-token"))
                token.csrf = QString::fromLatin1(*csrf);
        }
    } else if (auto updated = response.header("x-updated-csrf-token")) {
        token.csrf = QString::fromLatin1(*updated);
    } else if (auto csrf = response.header("x-csrf-token")) {
        token.csrf = QString::fromLatin1(*csrf);
    } else {
        token.csrf = _csrfFromJwt(*session);
    }
    return token;
}

QCoro::Task<UnifiClient::ClassicToken> UnifiClient::_classicLogin(QString username, QString password) {
    // A known kind logs in at its own path; 404 there means the controller was replaced by one of
    // the other kind, which is then tried once.
    if (m_kind != ControllerKind::unknown) {
        const ControllerKind other =
            m_kind == ControllerKind::selfHosted ? ControllerKind::console : ControllerKind::selfHosted;
        const HttpResponse known = co_await _postLogin(m_kind, username, password);
        if (known.statusCode != 404) {
            ClassicToken token = _tokenOfLogin(m_kind, known);
            co_return token;
        }
        const HttpResponse response = co_await _postLogin(other, username, password);
        if (response.statusCode == 404)
            _ensureOk(response);
        ClassicToken token = _tokenOfLogin(other, response);
        m_kind = other;
        co_return token;
    }
    // A console answers "/api/auth/login"; a self-hosted controller answers it with 404, or in
    // recent versions with 401 whatever the password, and takes its login at "/api/login".
    const HttpResponse console = co_await _postLogin(ControllerKind::console, username, password);
    if (console.statusCode != 404 && console.statusCode != 401) {
        ClassicToken token = _tokenOfLogin(ControllerKind::console, console);
        m_kind = ControllerKind::console;
        co_return token;
    }
    const HttpResponse selfHosted = co_await _postLogin(ControllerKind::selfHosted, username, password);
    if (selfHosted.statusCode == 404) {
        // No self-hosted login: the console's refusal stands, or neither path exists.
        if (console.statusCode == 401)
            loginRefused(console.statusCode);
        _ensureOk(selfHosted);
    }
    ClassicToken token = _tokenOfLogin(ControllerKind::selfHosted, selfHosted);
    m_kind = ControllerKind::selfHosted;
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

std::optional<QString> UnifiClient::_cookieFromSetCookie(const std::optional<QString> &header, const QString &name) {
    if (!header || header->isEmpty())
        return std::nullopt;
    const QRegularExpression re(QStringLiteral(R"((?:^|[;,\s])%1=([^;,\s]+))")
                                    .arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = re.match(*header);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

HttpHeaders UnifiClient::_classicHeaders(const ClassicToken &token) {
    // A self-hosted controller keeps its CSRF token in a cookie of its own and, when strict,
    // compares it with the header.
    QByteArray cookie = token.kind == ControllerKind::selfHosted ? "unifises=" + token.session.toUtf8()
                                                                 : "TOKEN=" + token.session.toUtf8();
    if (token.kind == ControllerKind::selfHosted && token.csrf)
        cookie += "; csrf_token=" + token.csrf->toUtf8();
    HttpHeaders headers{
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Cookie"), cookie},
    };
    if (token.csrf)
        headers.append({QByteArrayLiteral("X-CSRF-Token"), token.csrf->toUtf8()});
    return headers;
}

HttpHeaders UnifiClient::_classicCommandHeaders(const ClassicToken &token) {
    HttpHeaders headers = _classicHeaders(token);
    headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    return headers;
}

QUrl UnifiClient::_classicUrl(const ClassicToken &token, const QString &path) const {
    return _resolve(token.kind == ControllerKind::selfHosted ? path : QStringLiteral("/proxy/network") + path);
}

QString UnifiClient::_classicSitePath(const QString &siteName) {
    // The name comes from the controller: encoded, it stays one segment of the path.
    return QString::fromLatin1(QUrl::toPercentEncoding(siteName));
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
    const HttpResponse response =
        co_await _send("GET", _classicUrl(token, QStringLiteral("/api/self/sites")), _classicHeaders(token));
    const std::vector<answer::ClassicSite> sites =
        co_await quorvel::offThread([response] { return _decodeClassicSites(response); });
    co_return classicSiteNameOf(sites, site);
}

QCoro::Task<QList<WifiNetwork>> UnifiClient::_classicWlanConf(ClassicToken token, QString siteName) {
    const QUrl url =
        _classicUrl(token, QStringLiteral("/api/s/") + _classicSitePath(siteName) + QStringLiteral("/rest/wlanconf"));
    const HttpResponse response = co_await _send("GET", url, _classicHeaders(token));
    co_return co_await quorvel::offThread([response] { return _decodeWifiNetworks(response, true); });
}

// ---- Sites and vouchers through the classic API ---------------------------------------------------

QCoro::Task<UnifiClient::ClassicToken> UnifiClient::_classicSession() {
    // A copy: QCoro's promise moves from an lvalue that is co_returned.
    if (m_classicSession)
        co_return ClassicToken(*m_classicSession);
    if (!m_classicUser || !m_classicPassword)
        throw UnifiException(QStringLiteral("Controller login failed \u2014 check the username/password"),
                             UnifiErrorCode::login);
    const ClassicToken token = co_await _classicLogin(*m_classicUser, *m_classicPassword);
    m_classicSession = token;
    co_return ClassicToken(token);
}

QCoro::Task<HttpResponse> UnifiClient::_classicRequest(QByteArray method, QString path, std::optional<Json> body) {
    const QByteArray payload = body ? json::dump(*body) : QByteArray();
    for (int attempt = 0;; ++attempt) {
        const ClassicToken token = co_await _classicSession();
        const HttpHeaders headers = body ? _classicCommandHeaders(token) : _classicHeaders(token);
        HttpResponse response = co_await _send(method, _classicUrl(token, path), headers, payload);
        // A session that ran out (or a restarted controller): log in again, once.
        if (response.statusCode != 401 || attempt > 0)
            co_return response;
        if (m_classicSession && m_classicSession->session == token.session)
            m_classicSession.reset();
    }
}

QCoro::Task<QList<Site>> UnifiClient::_classicSites() {
    const HttpResponse response = co_await _classicRequest("GET", QStringLiteral("/api/self/sites"));
    const std::vector<answer::ClassicSite> classic =
        co_await quorvel::offThread([response] { return _decodeClassicSites(response); });
    if (classic.empty())
        throw UnifiException(QStringLiteral("No classic sites available for this controller"),
                             UnifiErrorCode::noClassicSites);
    QList<Site> sites;
    for (const answer::ClassicSite &c : classic) {
        // The short name is what the classic paths use; the description is what people call it.
        const QString name = c.name && !c.name->isEmpty() ? *c.name : QStringLiteral("default");
        Site site;
        site.id = name;
        site.internalReference = name;
        site.name = c.desc && !c.desc->trimmed().isEmpty() ? *c.desc : name;
        sites.append(std::move(site));
        if (sites.size() >= maxSites)
            break;
    }
    co_return sites;
}

QCoro::Task<QList<Voucher>> UnifiClient::_classicVouchers(QString siteName) {
    const HttpResponse response = co_await _classicRequest(
        "GET", QStringLiteral("/api/s/") + _classicSitePath(siteName) + QStringLiteral("/stat/voucher"));
    QList<Voucher> vouchers = co_await quorvel::offThread([response] {
        _ensureOk(response);
        const QByteArray utf8 = response.utf8();
        return isBlank(utf8) ? QList<Voucher>() : answer::classicVouchers(utf8);
    });
    if (vouchers.size() > maxVouchers)
        vouchers.resize(maxVouchers);
    co_return vouchers;
}

Json UnifiClient::_classicCreateCommand(const CreateVoucherRequest &request) {
    Json command = Json::object();
    command["cmd"] = "create-voucher";
    command["n"] = request.count;
    command["expire"] = request.timeLimitMinutes;
    command["quota"] = request.authorizedGuestLimit;
    command["note"] = json::std(request.name);
    // rx is the guest's download, tx the upload.
    if (request.txRateLimitKbps)
        command["up"] = *request.txRateLimitKbps;
    if (request.rxRateLimitKbps)
        command["down"] = *request.rxRateLimitKbps;
    if (request.dataUsageLimitMBytes)
        command["bytes"] = *request.dataUsageLimitMBytes;
    return command;
}

QCoro::Task<QList<Voucher>> UnifiClient::_classicCreateVoucher(QString siteName, CreateVoucherRequest request) {
    const QString path = QStringLiteral("/api/s/") + _classicSitePath(siteName) + QStringLiteral("/cmd/hotspot");
    const HttpResponse response = co_await _classicRequest("POST", path, _classicCreateCommand(request));
    _ensureOk(response);
    // The answer holds only the creation time; the vouchers are those of the site made then. An
    // odd answer reads as none, and the caller finds them in the list (as for the Integration API).
    std::optional<qint64> created;
    try {
        created = answer::classicCreateTime(response.utf8());
    } catch (const FormatException &) {
    }
    if (!created)
        co_return QList<Voucher>();
    const QList<Voucher> all = co_await _classicVouchers(siteName);
    QList<Voucher> made;
    for (const Voucher &voucher : all) {
        if (voucher.createdAt && voucher.createdAt->toSecsSinceEpoch() == *created &&
            voucher.name.value_or(QString()).trimmed() == request.name.trimmed())
            made.append(voucher);
    }
    co_return made;
}

QCoro::Task<void> UnifiClient::_classicDeleteVoucher(QString siteName, QString voucherId) {
    Json command = Json::object();
    command["cmd"] = "delete-voucher";
    command["_id"] = json::std(voucherId);
    const HttpResponse response = co_await _classicRequest(
        "POST", QStringLiteral("/api/s/") + _classicSitePath(siteName) + QStringLiteral("/cmd/hotspot"), command);
    _ensureOk(response);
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
