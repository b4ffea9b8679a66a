#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/**
 * The product's facts for the screens: names, version and build, the maker, the web pages and
 * the support address, the application's own licence and the licences of the libraries the
 * application ships with.
 */
class ProductInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString build READ build CONSTANT)
    Q_PROPERTY(QString makerName READ makerName CONSTANT)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    Q_PROPERTY(QString websiteUrl READ websiteUrl CONSTANT)
    Q_PROPERTY(QString howItWorksUrl READ howItWorksUrl CONSTANT)
    Q_PROPERTY(QString privacyUrl READ privacyUrl CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString supportMailto READ supportMailto CONSTANT)
    /** The application's own licence, shown above the libraries': { key, name, licence, text }. */
    Q_PROPERTY(QVariantMap ownLicence READ ownLicence CONSTANT)
    /** The libraries' licences, [{ key, name, licence, text }] in the order shown. */
    Q_PROPERTY(QVariantList licences READ licences CONSTANT)

  public:
    explicit ProductInfo(QObject *parent = nullptr);

    QString name() const;
    QString displayName() const;
    QString version() const;
    QString build() const;
    QString makerName() const;
    QString copyright() const;
    QString websiteUrl() const;
    QString howItWorksUrl() const;
    QString privacyUrl() const;
    QString supportEmail() const;
    QString supportMailto() const;
    QVariantMap ownLicence() const;
    QVariantList licences() const;
};
