#include "models/discovered.h"

#include <array>

bool Discovered::isLikelyController() const {
    static const std::array<QLatin1String, 12> hints = {
        QLatin1String("uctrl"), QLatin1String("udm"),      QLatin1String("udr"),       QLatin1String("uxg"),
        QLatin1String("ucg"),   QLatin1String("uck"),      QLatin1String("cloudkey"),  QLatin1String("cloud-key"),
        QLatin1String("unifios"), QLatin1String("console"), QLatin1String("dream"),    QLatin1String("gateway")};
    const QString text = (model.value_or(QString()) + QLatin1Char(' ') + name.value_or(QString())).toLower();
    for (const auto &hint : hints)
        if (text.contains(hint))
            return true;
    return false;
}
