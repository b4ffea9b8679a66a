#include "models/discovered.h"

#include <QStringList>

bool Discovered::isLikelyController() const {
    if (consoleEcho)
        return true;
    static const QStringList markers{
        QStringLiteral("uctrl"),    QStringLiteral("udm"),       QStringLiteral("udr"),
        QStringLiteral("uxg"),      QStringLiteral("ucg"),       QStringLiteral("uck"),
        QStringLiteral("cloudkey"), QStringLiteral("cloud-key"), QStringLiteral("unifios"),
        QStringLiteral("console"),  QStringLiteral("dream"),     QStringLiteral("gateway"),
    };
    const QString haystack =
        (model.value_or(QString()) + QLatin1Char(' ') + name.value_or(QString())).toLower();
    for (const auto &marker : markers)
        if (haystack.contains(marker))
            return true;
    return false;
}

Discovered Discovered::mergedWith(const Discovered &later) const {
    // A console answers each request version separately, the first with a bare echo: what one
    // answer left out another may hold, so a missing field never erases one already read.
    Discovered merged = later;
    if (!merged.mac)
        merged.mac = mac;
    if (!merged.name)
        merged.name = name;
    if (!merged.model)
        merged.model = model;
    if (!merged.version)
        merged.version = version;
    merged.consoleEcho = consoleEcho || later.consoleEcho;
    return merged;
}
