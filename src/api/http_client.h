#pragma once

#include "models/format_exception.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringDecoder>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

class CertificatePin;
class QNetworkAccessManager;

/** Request or response headers in the order they are sent or received. */
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;


/** No HTTP exchange took place (socket error, TLS handshake failure, malformed or oversized answer). */
class HttpConnectionException : public std::runtime_error {
  public:
    enum class Kind { socket, handshake, protocol };
    HttpConnectionException(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), kind(kind), message(message) {}
    Kind kind;
    QString message;
};

/** A complete HTTP answer, whatever its status. */
struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;

    /** The header's value (name compared without regard to case), repeated headers joined by ", ". */
    std::optional<QByteArray> header(QByteArrayView name) const;

    /**
     * The body as text: UTF-8 for "application/json" without a charset, the named charset when it
     * is known, Latin-1 otherwise. Bytes invalid in that charset throw FormatException.
     */
    QString text() const;

    /**
     * The body as UTF-8 for a JSON reader: unchanged when the charset rule gives UTF-8 (the reader
     * rejects invalid sequences itself), else text() re-encoded.
     */
    QByteArray utf8() const;

  private:
    /** The charset rule's decoder for this response. */
    QStringDecoder decoder() const;
};

/** The transport under a controller client; injectable so that tests and the demo can replace it. */
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    /** Completes with any status; throws HttpConnectionException when no exchange took place. */
    virtual QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers,
                                           QByteArray body) = 0;
    /** Ends pooled connections; the client is not used afterwards. */
    virtual void close() = 0;
};

/** Limits of the default HTTP client. */
struct HttpClientOptions {
    /** Gives up when connecting or when no data moved for this long. */
    int timeoutMs = 10000;
    /**
     * Gives up when a GET request (a list: sites, vouchers, WiFi networks) has not completed after
     * this long, however steadily data arrives.
     */
    int listDeadlineMs = 60000;
    /** The same for every other request (creating, deleting, logging in). */
    int deadlineMs = 20000;
    /** An answer larger than this fails instead of filling memory. */
    qint64 maxBodyBytes = qint64(64) * 1024 * 1024;
};

/**
 * HTTP over QNetworkAccessManager. A server certificate that the platform rejects is accepted only
 * when the pin accepts it; one the platform trusts never reaches the pin.
 */
class QtHttpClient final : public HttpClient {
  public:
    explicit QtHttpClient(std::shared_ptr<CertificatePin> pin, HttpClientOptions options = {});
    ~QtHttpClient() override;

    QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers,
                                   QByteArray body) override;
    void close() override;

  private:
    std::shared_ptr<CertificatePin> m_pin;
    HttpClientOptions m_options;
    std::shared_ptr<QNetworkAccessManager> m_manager;
};
