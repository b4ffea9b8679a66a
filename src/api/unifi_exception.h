/*
 * Two exception types carry a controller failure as separate fields plus a ready-made text. Each
 * constructor moves its arguments into the fields, then builds the text once through toString()
 * and keeps it as UTF-8 for what(). Neither type derives from the other, so a handler for
 * UnifiException does not catch a refused certificate.
 */
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

/** Kind of a controller failure, in declaration order. */
enum class UnifiErrorCode {
    unreachable,
    auth,
    http,
    login,
    noSession,
    noClassicSites,
    noWifiEndpoint,
    fromController,
};

/** The controller protocol's failure value. */
class UnifiException : public std::exception {
public:
    UnifiException(QString message, UnifiErrorCode code, std::optional<int> statusCode = std::nullopt,
                   std::optional<QString> detail = std::nullopt)
        : message(std::move(message)), statusCode(statusCode), code(code), detail(std::move(detail)),
          m_what(toString().toStdString()) {}

    QString message;
    std::optional<int> statusCode;
    UnifiErrorCode code;
    std::optional<QString> detail;

    /** "UnifiException(401): ..." with a status, "UnifiException: ..." without. */
    QString toString() const {
        /* The status is filled in before the message, so a "%1" inside the message survives: 401
           with "Use %1" gives "UnifiException(401): Use %1". */
        if (statusCode)
            return QStringLiteral("UnifiException(%1): %2").arg(*statusCode).arg(message);
        return QStringLiteral("UnifiException: ") + message;
    }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    /* Must stay declared after the fields toString() reads, as members initialise in declaration
       order. Later changes to those fields do not reach it. */
    std::string m_what;
};

/** A certificate refused because its fingerprint differs from the pinned one. */
class UnifiCertificateException : public std::exception {
public:
    UnifiCertificateException(QString host, QString expectedFingerprint, QString presentedFingerprint)
        : host(std::move(host)), expectedFingerprint(std::move(expectedFingerprint)),
          presentedFingerprint(std::move(presentedFingerprint)), m_what(toString().toStdString()) {}

    QString host;
    QString expectedFingerprint;
    QString presentedFingerprint;

    QString toString() const {
        /* Names the host alone; both fingerprints are available only from the fields. */
        return QStringLiteral("UnifiCertificateException: ") + host +
               QStringLiteral(" presented an unexpected certificate");
    }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};
