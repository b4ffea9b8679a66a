#pragma once

#include <QSslCertificate>
#include <QString>

#include <optional>

/**
 * Trust-on-first-use decision for one connection attempt: accepts any certificate while no
 * fingerprint is pinned, else only the pinned one. Remembers the last fingerprint it decided on.
 */
class CertificatePin {
  public:
    explicit CertificatePin(std::optional<QString> pinnedFingerprint = std::nullopt)
        : pinnedFingerprint(std::move(pinnedFingerprint)) {}

    const std::optional<QString> pinnedFingerprint;
    /** Fingerprint of the last certificate this pin decided on. */
    std::optional<QString> seenFingerprint;
    /** Set, never cleared, once a certificate was refused for not matching the pinned fingerprint. */
    bool mismatch = false;

    bool accept(const QSslCertificate &certificate);
    /** Exact, case-sensitive comparison: an upper-case pin never matches. */
    bool acceptFingerprint(const QString &fingerprint);

    /** Lower-case hexadecimal SHA-256 of the certificate's DER encoding (64 characters). */
    static QString fingerprintOf(const QSslCertificate &certificate);
};
