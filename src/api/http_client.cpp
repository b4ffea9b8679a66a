/*
 * Sends one HTTP request per call over a shared network manager and returns a complete answer or
 * throws a connection exception. While the coroutine waits, handlers on the reply consult the
 * certificate pin, watch the size and enforce a deadline; they stop a request by setting a flag
 * and aborting it. After the wait the flags are read first and the reply's own error last. The
 * response type then picks a charset from the content type for those who read the body.
 */
#include "api/http_client.h"

#include "api/certificate_pin.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QPointer>
#include <QTimer>

#include <QCoroNetworkReply>

namespace {

/** Set on a reply that `close()` ended. */
constexpr char kClosedProperty[] = "quorvelClosed";

// Disconnects first, because the handlers refer to locals of send() that are gone by then.
// Deletion is deferred, since the coroutine may be resumed from within one of the reply's own
// signals.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const {
        if (reply) {
            reply->disconnect();
            reply->deleteLater();
        }
    }
};

/** Whether the reply ended without a complete HTTP exchange. */
bool isTransportFailure(QNetworkReply::NetworkError error, bool hasStatus) {
    if (!hasStatus)
        return true;
    if (error == QNetworkReply::NoError)
        return false;
    // A 404 is reported as error 203 and so remains an ordinary answer. A connection the server
    // closed early is error 2 and fails even when a status had already arrived.
    const int e = int(error);
    // 1-99 network layer, 101-199 proxy, 301-399 protocol; 201-299 and 401-499 are HTTP statuses.
    // Qt reports HTTP 400 as ProtocolInvalidOperationError, which is an ordinary answer too.
    if (e < 200)
        return true;
    return e >= 300 && e < 400 && error != QNetworkReply::ProtocolInvalidOperationError;
}

// Meant for errors that isTransportFailure() accepted. The handshake is tested by name because its
// number lies in the network range and would otherwise come out as a socket error; proxy errors
// do.
HttpConnectionException::Kind kindOf(QNetworkReply::NetworkError error) {
    if (error == QNetworkReply::SslHandshakeFailedError)
        return HttpConnectionException::Kind::handshake;
    if (int(error) >= 300 && int(error) < 400)
        return HttpConnectionException::Kind::protocol;
    return HttpConnectionException::Kind::socket;
}

} // namespace

std::optional<QByteArray> HttpResponse::header(QByteArrayView name) const {
    std::optional<QByteArray> value;
    for (const auto &[key, v] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Two headers with the values "a" and "b" give "a, b". An absent header stays distinct
        // from one with an empty value.
        if (value)
            value->append(", ").append(v);
        else
            value = v;
    }
    return value;
}

QStringDecoder HttpResponse::decoder() const {
    QByteArray mime;
    QByteArray charset;
    if (const auto contentType = header("content-type")) {
        // From `text/html; charset="UTF-8"` come the type "text/html" and, once the quotes are
        // off, the charset "UTF-8". If charset is given more than once, the last one counts.
        const QList<QByteArray> parts = contentType->split(';');
        mime = parts.value(0).trimmed().toLower();
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray param = parts[i].trimmed();
            if (param.toLower().startsWith("charset=")) {
                charset = param.mid(8).trimmed();
                if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                    charset = charset.mid(1, charset.size() - 2);
            }
        }
    }
    // The body is decoded in one piece, so a sequence cut off at its end is an error instead of
    // waiting for more bytes.
    constexpr auto flags = QStringDecoder::Flag::Stateless;
    if (!charset.isEmpty()) {
        QStringDecoder named(charset.constData(), flags);
        if (named.isValid())
            return named;
    }
    // A charset that was named but is unknown leads to Latin-1 even for JSON.
    if (charset.isEmpty() && mime == "application/json")
        return QStringDecoder(QStringDecoder::Utf8, flags);
    return QStringDecoder(QStringDecoder::Latin1, flags);
}

QString HttpResponse::text() const {
    QStringDecoder d = decoder();
    // The conversion happens with this assignment; the error state means nothing before it.
    QString result = d.decode(body);
    if (d.hasError())
        throw FormatException(
            QStringLiteral("Invalid %1 bytes in the response").arg(QString::fromLatin1(d.name())));
    return result;
}

QByteArray HttpResponse::utf8() const {
    const QStringDecoder d = decoder();
    if (QByteArrayView(d.name()).compare("UTF-8", Qt::CaseInsensitive) == 0)
        return body;
    // Unlike the branch above, this one can throw FormatException.
    return text().toUtf8();
}

QtHttpClient::QtHttpClient(std::shared_ptr<CertificatePin> pin, HttpClientOptions options)
    : m_pin(std::move(pin)), m_options(options), m_manager(std::make_shared<QNetworkAccessManager>()) {
    m_manager->setTransferTimeout(m_options.timeoutMs);
}

QtHttpClient::~QtHttpClient() = default;

void QtHttpClient::close() {
    if (!m_manager)
        return;
    // Reads still under way end now, as failures, instead of holding their connection (and
    // whoever waits for them) until the server answers or the time-out passes. Changes (create,
    // revoke) run to their end: the controller may have made them already.
    const QList<QPointer<QNetworkReply>> inFlight = [this] {
        QList<QPointer<QNetworkReply>> replies;
        for (QNetworkReply *reply : m_manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
            if (reply->isRunning() && reply->operation() == QNetworkAccessManager::GetOperation)
                replies << reply;
        return replies;
    }();
    // Aborting may resume waiting code at once, and that code can end other replies. The list is
    // therefore complete before the first abort, and its guarded pointers turn null when a reply
    // is deleted.
    for (const QPointer<QNetworkReply> &reply : inFlight) {
        if (!reply)
            continue;
        // Set before the abort, because send() may resume inside it and read the property.
        reply->setProperty(kClosedProperty, true);
        reply->abort();
    }
    m_manager->clearConnectionCache();
}

// The parameters are taken by value, so they last through the wait whatever the caller does with
// its own.
QCoro::Task<HttpResponse> QtHttpClient::send(QByteArray method, QUrl url, HttpHeaders headers,
                                             QByteArray body) {
    QNetworkRequest request(url);
    // Uncompressed answers only: the size cap then bounds what is held in memory.
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // Stateless: no cookie jar, no redirects carrying the key elsewhere, plain HTTP/1.1.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(m_options.timeoutMs);

    // The manager outlives this request even if the client is dropped meanwhile.
    const std::shared_ptr<QNetworkAccessManager> manager = m_manager;
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    // get() also marks the reply as a read, which is how close() tells it from a change.
    // deleteResource() cannot carry a body, so a DELETE with one goes out as a custom request.
    if (method == "GET")
        reply.reset(manager->get(request));
    else if (method == "DELETE" && body.isEmpty())
        reply.reset(manager->deleteResource(request));
    else
        reply.reset(manager->sendCustomRequest(request, method, body));

    QNetworkReply *r = reply.get();
    // The handler's own copy keeps the pin alive if the client goes away during the request.
    const std::shared_ptr<CertificatePin> pin = m_pin;
    QObject::connect(r, &QNetworkReply::sslErrors, r, [r, pin](const QList<QSslError> &errors) {
        QSslCertificate certificate = r->sslConfiguration().peerCertificate();
        // The peer certificate may not be available yet at this point; then the first one named by
        // an error is used. Without a certificate or a pin the errors stand and the handshake
        // fails.
        for (qsizetype i = 0; certificate.isNull() && i < errors.size(); ++i)
            certificate = errors[i].certificate();
        if (pin && !certificate.isNull() && pin->accept(certificate))
            r->ignoreSslErrors(errors);
    });

    bool tooLarge = false;
    const qint64 cap = m_options.maxBodyBytes;
    // An answer of exactly the limit passes, one byte more aborts. The flag is set first because
    // the abort may resume the coroutine at once.
    auto checkSize = [r, cap, &tooLarge](qint64 received) {
        if (!tooLarge && received > cap) {
            tooLarge = true;
            r->abort();
        }
    };
    // An announced length over the limit fails the request before its body is loaded. Answers
    // without a length are caught by the progress count below.
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [r, checkSize] {
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            checkSize(length.toLongLong());
    });
    QObject::connect(r, &QNetworkReply::downloadProgress, r,
                     [checkSize](qint64 received, qint64) { checkSize(received); });

    // The transfer time-out only notices silence; a server that drips a byte now and then is
    // stopped by an overall deadline.
    bool deadlinePassed = false;
    const int deadlineMs = method == "GET" ? m_options.listDeadlineMs : m_options.deadlineMs;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, r, [r, &deadlinePassed] {
        deadlinePassed = true;
        r->abort();
    });
    deadline.start(deadlineMs);

    // Resumes when the reply has finished, also after an error or abort; nothing is thrown here,
    // so the outcome is sorted out below.
    co_await r;
    deadline.stop();

    // Every abort leaves the same cancelled error. The flags must be tested before the general
    // check, or an oversized answer would be reported as a time-out.
    if (tooLarge)
        throw HttpConnectionException(HttpConnectionException::Kind::protocol,
                                      QStringLiteral("Response larger than %1 bytes").arg(cap));
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (deadlinePassed)
        throw HttpConnectionException(HttpConnectionException::Kind::socket,
                                      QStringLiteral("Connection timed out after %1 ms").arg(deadlineMs));
    if (r->property(kClosedProperty).toBool())
        throw HttpConnectionException(HttpConnectionException::Kind::socket, QStringLiteral("Connection closed"));
    if (isTransportFailure(r->error(), status.isValid())) {
        // Only the time-outs cancel a request here.
        const QString message =
            r->error() == QNetworkReply::OperationCanceledError
                ? QStringLiteral("Connection timed out after %1 ms without data").arg(m_options.timeoutMs)
                : r->errorString();
        throw HttpConnectionException(kindOf(r->error()), message);
    }

    HttpResponse response;
    // Any status arrives here, including 302, since redirects are not followed, and 500; judging
    // it is left to the caller.
    response.statusCode = status.toInt();
    response.headers = r->rawHeaderPairs();
    response.body = r->readAll();
    co_return response;
}
