#pragma once

#include <QString>
#include <QUrl>

/**
 * The product's fixed facts in one place: its names, its web site, the support address and the
 * maker named in the by-line and the copyright line. Everything that shows or links to one of
 * them reads it from here.
 */
namespace product {

inline constexpr char kName[] = "Quorvel";
inline constexpr char kDisplayName[] = "Quorvel for UniFi";
/** The web site's host; pages live under https:// + this. */
inline constexpr char kWebHost[] = "quorvel.app";
inline constexpr char kSupportEmail[] = "support@quorvel.app";
inline constexpr char kMakerName[] = "Quorvel Labs";
/** The first year of the copyright line. */
inline constexpr int kCopyrightYear = 2026;

inline QString name() { return QString::fromLatin1(kName); }
inline QString displayName() { return QString::fromLatin1(kDisplayName); }
inline QString makerName() { return QString::fromLatin1(kMakerName); }
inline QString supportEmail() { return QString::fromLatin1(kSupportEmail); }
inline QString webHost() { return QString::fromLatin1(kWebHost); }
inline QString websiteUrl() { return QStringLiteral("https://") + webHost(); }
/** A page of the web site, `path` starting with "/". */
inline QString pageUrl(const QString &path) { return websiteUrl() + path; }
inline QString howItWorksUrl() { return pageUrl(QStringLiteral("/how-it-works")); }
inline QString privacyUrl() { return pageUrl(QStringLiteral("/privacy")); }
/** A new mail to support with the product's display name as the subject. */
inline QString supportMailto() {
    return QStringLiteral("mailto:") + supportEmail() + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(displayName()));
}
inline QString copyrightLine() {
    return QStringLiteral("© %1 %2").arg(kCopyrightYear).arg(makerName());
}

} // namespace product
