/*
 * Hashes a certificate, notes the hash and compares it with the optional pin.
 */
#include "api/certificate_pin.h"

#include <QCryptographicHash>

bool CertificatePin::accept(const QSslCertificate &certificate) {
    return acceptFingerprint(fingerprintOf(certificate));
}

bool CertificatePin::acceptFingerprint(const QString &fingerprint) {
    // Stored before the decision, so that a refused fingerprint can be reported as well as an
    // accepted one.
    seenFingerprint = fingerprint;
    if (!pinnedFingerprint || *pinnedFingerprint == fingerprint)
        return true;
    mismatch = true;
    return false;
}

QString CertificatePin::fingerprintOf(const QSslCertificate &certificate) {
    return QString::fromLatin1(
        QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex());
}
