#pragma once

#include "models/wifi_network.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

struct ShareContext;

/**
 * The join sheet of one network: its join payload (computed once, when the network is set),
 * and sharing it as an image or a text, or copying its password.
 */
class WifiJoinModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /** The network as WifiNetworkListModel hands it out (id, name, password, guest, manual). */
    Q_PROPERTY(QVariantMap network READ networkMap WRITE setNetwork NOTIFY networkChanged)
    Q_PROPERTY(QString name READ name NOTIFY networkChanged)
    Q_PROPERTY(QString password READ password NOTIFY networkChanged)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY networkChanged)
    /** The WIFI: payload of the QR code; empty when the network has none. */
    Q_PROPERTY(QString qrData READ qrData NOTIFY networkChanged)
    /** "en" or "de": the language of the shared text and image. */
    Q_PROPERTY(QString language MEMBER m_language NOTIFY languageChanged)

  public:
    explicit WifiJoinModel(QObject *parent = nullptr);

    void classBegin() override {}
    /** Made by QML: follows the screens' language. */
    void componentComplete() override;

    QVariantMap networkMap() const { return m_map; }
    void setNetwork(const QVariantMap &map);
    const WifiNetwork &network() const { return m_network; }
    QString name() const { return m_network.name; }
    QString password() const { return m_network.password.value_or(QString()); }
    bool hasPassword() const { return m_network.password && !m_network.password->isEmpty(); }
    QString qrData() const { return m_qrData.value_or(QString()); }

    /** The join card as a PNG through the share sheet; `origin` is the button's scene rectangle. */
    Q_INVOKABLE void shareImage(const QRectF &origin = {});
    Q_INVOKABLE void shareText(const QRectF &origin = {});
    Q_INVOKABLE void copyPassword();

  Q_SIGNALS:
    void networkChanged();
    void languageChanged();

  private:
    ShareContext context(const QRectF &origin) const;

    QVariantMap m_map;
    WifiNetwork m_network;
    std::optional<QString> m_qrData;
    QString m_language = QStringLiteral("en");
};
