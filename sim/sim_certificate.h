#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

/** A self-signed certificate for 127.0.0.1 and localhost with its private key, made in memory. */
struct SimCertificate {
    QSslCertificate certificate;
    QSslKey key;

    /** Lower-case hexadecimal SHA-256 of the certificate's DER encoding. */
    QString fingerprint() const;

    /** A fresh P-256 key and certificate; throws std::runtime_error when OpenSSL fails. */
    static SimCertificate
    generate(const QString &commonName = QStringLiteral("Quorvel Simulated Controller"));
};
