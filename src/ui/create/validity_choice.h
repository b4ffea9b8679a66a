#pragma once

#include "output/voucher_labels.h"

#include <QVariantMap>

/** A validity choice as the create form and its presets sheet list it: { minutes, label }. */
inline QVariantMap validityChoice(const QString &language, int minutes) {
    return {{QStringLiteral("minutes"), minutes}, {QStringLiteral("label"), formatMinutes(language, minutes)}};
}
