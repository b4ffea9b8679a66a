/*
 * Answers questions about the product by forwarding each call to a function of the product
 * namespace, while version and build are literals fixed at compile time. The object keeps no
 * values, so a getter works its answer out again on each call. The licence list joins a static
 * table with texts read from the embedded resources.
 */
#include "ui/product_info.h"

#include "platform/product.h"

#include <QFile>

#ifndef QUORVEL_BUILD
// Used when the build passes no identifier. QUORVEL_VERSION has no such fallback here, and both
// must expand to quoted literals because QStringLiteral takes nothing else.
#define QUORVEL_BUILD "local"
#endif

ProductInfo::ProductInfo(QObject *parent) : QObject(parent) {}

QString ProductInfo::name() const { return product::name(); }
QString ProductInfo::displayName() const { return product::displayName(); }
QString ProductInfo::version() const { return QStringLiteral(QUORVEL_VERSION); }
QString ProductInfo::build() const { return QStringLiteral(QUORVEL_BUILD); }
QString ProductInfo::makerName() const { return product::makerName(); }
QString ProductInfo::copyright() const { return product::copyrightLine(); }
QString ProductInfo::websiteUrl() const { return product::websiteUrl(); }
QString ProductInfo::howItWorksUrl() const { return product::howItWorksUrl(); }
QString ProductInfo::privacyUrl() const { return product::privacyUrl(); }
QString ProductInfo::supportEmail() const { return product::supportEmail(); }
QString ProductInfo::supportMailto() const { return product::supportMailto(); }

QVariantList ProductInfo::licences() const {
    struct Entry {
        const char *key;
        const char *name;
        const char *licence;
    };
    // The key is also the resource's file name: "qcoro" is read from ":/licenses/qcoro.txt", so
    // renaming one means renaming the other.
    static const Entry entries[] = {
        {"qt", "Qt 6", "LGPL-3.0 (Qt HTTP Server: GPL-3.0)"},
        {"qcoro", "QCoro", "MIT"},
        {"qtkeychain", "qtkeychain", "BSD-2-Clause"},
        {"nlohmann-json", "nlohmann/json", "MIT"},
        {"qrcodegen", "QR Code generator (qrcodegen)", "MIT"},
    };
    QVariantList list;
    for (const Entry &e : entries) {
        QFile file(QStringLiteral(":/licenses/%1.txt").arg(QLatin1String(e.key)));
        // A resource that cannot be opened leaves the text empty, but the library is still listed.
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        list.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(e.key)},
                                {QStringLiteral("name"), QString::fromUtf8(e.name)},
                                {QStringLiteral("licence"), QString::fromLatin1(e.licence)},
                                {QStringLiteral("text"), text}});
    }
    return list;
}
