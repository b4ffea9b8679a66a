/*
 * Turns a host and an API key into requests to a controller, and failures into exceptions that can
 * be shown to the user. A request gets its address and headers here, passes through _send(), which
 * translates transport failures, and then through _ensureOk(), which judges the status. The
 * certificate pin is shared with the default transport, so a refusal noted there can be explained
 * here. A classic login, when set, serves as the second way to verify a controller.
 */
#include "api/unifi_client.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcProtocol, "quorvel.protocol", QtInfoMsg)

UnifiClient::UnifiClient(const QString &host, QString apiKey,
                         std::optional<std::shared_ptr<CertificatePin>> pin,
                         std::shared_ptr<HttpClient> client)
    : m_root(normalizeRoot(host)), m_base(normalizeBase(host)), m_apiKey(std::move(apiKey)),
      m_pin(pin && *pin ? *pin : std::make_shared<CertificatePin>()),
      m_client(client ? std::move(client) : _defaultClient(m_pin)) {}

UnifiClient::~UnifiClient() = default;

QUrl UnifiClient::normalizeRoot(const QString &host) {
    QString text = host.trimmed();
    // Without a scheme the address becomes https; plain http has to be written out.
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
        text.prepend(QLatin1String("https://"));
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    text.remove(trailingSlashes);
    QUrl url(text, QUrl::StrictMode);
    // Blank input has shrunk to "https:" by now and is refused for its missing host.
    if (!url.isValid() || url.host().isEmpty())
        throw FormatException(QStringLiteral("Invalid address: %1").arg(text));
    return url;
}

QUrl UnifiClient::normalizeBase(const QString &host) {
    return QUrl(normalizeRoot(host).toString() + QLatin1String("/proxy/network/integration/v1"));
}

std::shared_ptr<HttpClient> UnifiClient::_defaultClient(std::shared_ptr<CertificatePin> pin) {
    return std::make_shared<QtHttpClient>(std::move(pin));
}

// Joined as text, because resolving "/sites" against the base would discard the base's own path.
// The path must start with a slash.
QUrl UnifiClient::_uri(const QString &path) const {
    return QUrl(m_base.toString() + path);
}

// Here resolving is wanted: an absolute path replaces whatever path the root has.
QUrl UnifiClient::_resolve(const QString &absolutePath) const {
    return m_root.resolved(QUrl(absolutePath));
}

HttpHeaders UnifiClient::_headers() const {
    return {
        {QByteArrayLiteral("X-API-KEY"), m_apiKey.toUtf8()},
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
    };
}

QCoro::Task<HttpResponse> UnifiClient::_send(QByteArray method, QUrl url, HttpHeaders headers,
                                             QByteArray body) {
    // Method and path are logged, but not the headers, which hold the API key.
    qCDebug(lcProtocol) << method << url.path();
    std::optional<QString> failure;
    try {
        // The method and address are copied because they are logged again after the wait; headers
        // and body are no longer needed and are moved.
        HttpResponse response = co_await m_client->send(method, url, std::move(headers), std::move(body));
        qCDebug(lcProtocol) << method << url.path() << "->" << response.statusCode;
        co_return response;
    } catch (const HttpConnectionException &e) {
        // Copied because the exception ends with its handler, and the new one is thrown outside
        // it.
        failure = e.message;
    }
    qCDebug(lcProtocol) << method << url.path() << "failed:" << *failure;
    _connectionFailure(*failure);
}

// Throws on both paths, which is why _send() needs no return after calling it. The transport's
// error does not say that the pin refused the certificate; the flag in the pin does.
void UnifiClient::_connectionFailure(const QString &detail) const {
    if (m_pin->mismatch)
        throw UnifiCertificateException(m_root.host(), m_pin->pinnedFingerprint.value_or(QString()),
                                        m_pin->seenFingerprint.value_or(QString()));
    throw UnifiException(QStringLiteral("Cannot reach controller: ") + detail, UnifiErrorCode::unreachable,
                         std::nullopt, detail);
}

void UnifiClient::_ensureOk(const HttpResponse &response) {
    if (response.statusCode >= 200 && response.statusCode <= 299)
        return;
    // Statuses outside 200 to 299 count as failures, so a redirect throws as well.
    auto [message, code] = _errorMessage(response);
    throw UnifiException(message, code, response.statusCode);
}

std::pair<QString, UnifiErrorCode> UnifiClient::_errorMessage(const HttpResponse &response) {
    try {
        // The controller's own words come first, even for a 401; the status is interpreted only
        // when no message is found.
        if (auto message = answer::message(response.text().toUtf8()))
            return {*message, UnifiErrorCode::fromController};
    } catch (const FormatException &) {
        // An undecodable body carries no message of the controller's own.
    }
    // The classic API says what went wrong in "meta" ({"rc":"error","msg":"api.err.…"}).
    if (const std::optional<Json> body = json::parse(response.utf8());
        body && body->is_object() && body->contains("meta") && (*body)["meta"].is_object()) {
        // A blank message is passed over, so that the user gets the text for the status instead.
        if (auto msg = json::optTextAt((*body)["meta"], "msg"); msg && !msg->trimmed().isEmpty())
            return {*msg, UnifiErrorCode::fromController};
    }
    if (response.statusCode == 401 || response.statusCode == 403)
        return {QStringLiteral("Authentication failed \u2014 check the API key"), UnifiErrorCode::auth};
    return {QStringLiteral("Request failed (HTTP %1)").arg(response.statusCode), UnifiErrorCode::http};
}

QCoro::Task<void> UnifiClient::verify() {
    // Members are used again after the waits, so a client owned by a shared pointer keeps itself
    // alive until the end. For any other the lock gives null and the caller must see to it.
    const auto self = weak_from_this().lock();
    const bool classicLogin = m_classicUser && m_classicPassword;
    // The API is tried when there is a key, or when there is no classic login to try instead. An
    // empty key with a classic login goes straight to the login.
    if (!m_apiKey.isEmpty() || !classicLogin) {
        const HttpResponse response = co_await _send("GET", _uri(QStringLiteral("/sites")), _headers());
        // 404: a controller without the Network Integration API (self-hosted, or before 9.0).
        if (response.statusCode != 404 || !classicLogin) {
            // Also throws for a 404 without a classic login. A 401 ends here even with one: a
            // rejected key is reported, not bypassed.
            _ensureOk(response);
            m_classicOnly = false;
            co_return;
        }
    }
    // Dropped first, so that a failed login leaves no earlier session behind.
    m_classicSession.reset();
    m_classicSession = co_await _classicLogin(*m_classicUser, *m_classicPassword);
    m_classicOnly = true;
}

void UnifiClient::setClassicLogin(QString username, QString password) {
    username = username.trimmed();
    // Both parts are needed; one alone clears the login. The password is not trimmed, since blanks
    // may belong to it.
    if (username.isEmpty() || password.isEmpty()) {
        m_classicUser.reset();
        m_classicPassword.reset();
    } else {
        m_classicUser = std::move(username);
        m_classicPassword = std::move(password);
    }
    // A session opened with the previous login must not outlive it.
    m_classicSession.reset();
}

void UnifiClient::close() {
    try {
        m_client->close();
    } catch (...) {
        // Closing never fails.
    }
}

// Creates clients under shared ownership, which verify() relies on to keep itself alive.
ClientFactory defaultClientFactory() {
    return [](QString host, QString apiKey, std::optional<std::shared_ptr<CertificatePin>> pin) {
        return std::make_shared<UnifiClient>(host, std::move(apiKey), std::move(pin));
    };
}
