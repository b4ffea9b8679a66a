/*
 * Supplies the product's facts by forwarding to the product namespace, with version and build
 * compiled in as literals. The application's own licence and the libraries' licences take the same
 * path: resourceText() reads the embedded text and licenceEntry() packs it into a map, so a screen
 * can show both kinds alike. Nothing is cached, so each read of a licence property opens its
 * resources again.
 */
#include "ui/settings/product_info.h"

#include "platform/product.h"

#include <QFile>

#ifndef QUORVEL_BUILD
// Stands in when the build defines no identifier; it has to stay a quoted literal, since build()
// hands it to QStringLiteral.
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

namespace {

// Reads the whole resource as UTF-8. A path that cannot be opened gives an empty string, with no
// error reported, so callers still produce their entry.
QString resourceText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The one place that spells the four map keys. Screens look the values up by these names, so a
// changed key here must be changed there too.
QVariantMap licenceEntry(const QString &key, const QString &name, const QString &licence,
                         const QString &text) {
    return QVariantMap{{QStringLiteral("key"), key},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("licence"), licence},
                       {QStringLiteral("text"), text}};
}

/** The notice the licence asks a program to show, above the licence's own text: legal text, in
 *  English like the libraries' notices. One line a paragraph; the page wraps it. */
constexpr char kOwnLicenceNotice[] =
    "This program is free software: you can redistribute it and/or modify it under the terms of the "
    "GNU General Public License as published by the Free Software Foundation, either version 3 of the "
    "License, or (at your option) any later version.\n"
    "\n"
    "This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without "
    "even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU "
    "General Public License below for more details.\n"
    "\n";

} // namespace

QVariantMap ProductInfo::ownLicence() const {
    // The licence text is LICENSES/GPL-3.0-or-later.txt of the source tree, embedded as it is.
    const QString text = product::name() + QStringLiteral("\n") + product::copyrightLine() +
                         QStringLiteral("\n\n") + QString::fromLatin1(kOwnLicenceNotice) +
                         resourceText(QStringLiteral(":/licenses/GPL-3.0-or-later.txt"));
    return licenceEntry(QStringLiteral("quorvel"), product::name(), QStringLiteral("GPL-3.0-or-later"), text);
}

QVariantList ProductInfo::licences() const {
    struct Entry {
        const char *key;
        const char *name;
        const char *licence;
    };
    // The order of the rows is the order of the returned list. A new library needs a row here and
    // a resource named after its key, as "qt" goes with ":/licenses/qt.txt".
    static const Entry entries[] = {
        {"qt", "Qt 6", "LGPL-3.0 (Qt HTTP Server: GPL-3.0)"},
        {"qcoro", "QCoro", "MIT"},
        {"qtkeychain", "qtkeychain", "BSD-2-Clause"},
        {"nlohmann-json", "nlohmann/json", "MIT"},
        {"qrcodegen", "QR Code generator (qrcodegen)", "MIT"},
    };
    QVariantList list;
    for (const Entry &e : entries) {
        // The key goes in as Latin-1, so it must stay plain ASCII to match the resource name.
        const QString text = resourceText(QStringLiteral(":/licenses/%1.txt").arg(QLatin1String(e.key)));
        list.append(licenceEntry(QString::fromLatin1(e.key), QString::fromUtf8(e.name),
                                 QString::fromLatin1(e.licence), text));
    }
    return list;
}
