#include "models/discovered.h"

#include <QStringList>

bool Discovered::isLikelyController() const {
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
