#pragma once

#include "models/saved_controller.h"

#include <QList>

/** A named group of controllers, for example those of one venue. */
struct Profile {
    QString id;
    QString name;
    QList<SavedController> controllers;
    std::optional<QString> activeControllerId;
    std::optional<QDateTime> lastUsedAt;

    /** A new empty profile; its id is "p" + the current time in microseconds in base 36. */
    static Profile create(const QString &name);
    /** "p" + microseconds in base 36 (0-9, a-z). */
    static QString idFor(qint64 microsSinceEpoch);

    /** The controller named by activeControllerId, else the first; absent without controllers. */
    std::optional<SavedController> activeController() const;
    bool contains(const QString &controllerId) const;
    /** Replaces the first controller of the same id in place, or appends it. */
    Profile withController(const SavedController &controller) const;
    /** Drops every controller of that id; clears activeControllerId when it was that id. */
    Profile withoutController(const QString &controllerId) const;

    struct Changes {
        std::optional<QString> activeControllerId;
        std::optional<QString> clearActiveIf;
        std::optional<QList<SavedController>> controllers;
        std::optional<QDateTime> lastUsedAt;
        std::optional<QString> name;
    };
    /** The id is always kept; see Changes for what each member does. */
    Profile copyWith(const Changes &changes) const;

    Json toJson() const;
    static Profile fromJson(const Json &json);

    /** Equal on id, name, activeControllerId, lastUsedAt and the controllers element by element. */
    friend bool operator==(const Profile &, const Profile &) = default;
};

size_t qHash(const Profile &p, size_t seed = 0);
