/*
 * Turns the map of one network into a WifiNetwork and its join payload, which the sheet shows,
 * shares or copies from. The payload is made when the network is set, so the displayed code and
 * the shared image use the same string.
 */
#include "ui/wifi/wifi_join_model.h"

#include "output/share.h"
#include "output/share_images.h"
#include "platform/file_export.h"
#include "state/providers.h"
#include "ui/common/app_context.h"

WifiJoinModel::WifiJoinModel(QObject *parent) : QObject(parent) {}

void WifiJoinModel::componentComplete() {
    if (AppContext *app = AppContext::of(this))
        app->followLanguage(this, [this](const QString &language) {
            if (language == m_language)
                return;
            m_language = language;
            Q_EMIT languageChanged();
        });
}

void WifiJoinModel::setNetwork(const QVariantMap &map) {
    m_map = map;
    WifiNetwork n;
    n.id = map.value(QStringLiteral("id")).toString();
    n.name = map.value(QStringLiteral("name")).toString();
    const QString password = map.value(QStringLiteral("password")).toString();
    // An empty password is kept as an absent one, so the payload function sees no password instead
    // of an empty string.
    if (!password.isEmpty())
        n.password = password;
    n.guest = map.value(QStringLiteral("guest")).toBool();
    n.manual = map.value(QStringLiteral("manual")).toBool();
    m_network = n;
    m_qrData = wifiJoinQrData(n.name, n.password);
    Q_EMIT networkChanged();
}

ShareContext WifiJoinModel::context(const QRectF &origin) const {
    ShareContext context;
    context.language = m_language;
    // The default origin is an empty rectangle and leaves the context's origin as it was.
    // toAlignedRect() rounds outwards: edges at 10.4 and 50.2 become 10 and 51.
    if (origin.width() > 0 && origin.height() > 0)
        context.origin = origin.toAlignedRect();
    if (AppContext *app = AppContext::of(this))
        context.sheet = app->container().read(shareSheetProvider).get();
    return context;
}

void WifiJoinModel::shareImage(const QRectF &origin) { shareWifiImage(context(origin), m_network, m_qrData); }

void WifiJoinModel::shareText(const QRectF &origin) { shareWifi(context(origin), m_network); }

void WifiJoinModel::copyPassword() {
    if (hasPassword())
        DesktopShareSheet::copyText(*m_network.password);
}
