#pragma once

#include "models/json.h"

#include <QMetaType>
#include <QString>

#include <optional>

/** A site of a controller. */
struct Site {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    QString id;
    QString name;
    /**
     * The controller's short name of the site ("default", "a1b2c3d4"), which the classic API
     * uses as the site's name; absent on controllers that do not report it.
     */
    std::optional<QString> internalReference;

    static Site fromJson(const Json &json);
    QString toString() const { return QStringLiteral("Site(") + name + QStringLiteral(", ") + id + QLatin1Char(')'); }
    friend bool operator==(const Site &, const Site &) = default;
};
Q_DECLARE_METATYPE(Site)
