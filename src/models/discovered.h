#pragma once

#include <QString>

#include <optional>

/** A device that answered the discovery broadcast. */
struct Discovered {
    QString address;
    std::optional<QString> mac;
    std::optional<QString> name;
    std::optional<QString> model;
    std::optional<QString> version;
    /**
     * The device answered with the bare four-byte echo by which consoles answer the first request
     * version: a controller, whatever else it reports.
     */
    bool consoleEcho = false;

    /** The name, else the model, else the address. */
    QString label() const { return name ? *name : model ? *model : address; }
    bool isLikelyController() const;
    /** This record with the fields of a later answer from the same address laid over it. */
    Discovered mergedWith(const Discovered &later) const;
    QString toString() const { return QStringLiteral("Discovered(") + label() + QStringLiteral(" @ ") + address + QLatin1Char(')'); }

    friend bool operator==(const Discovered &, const Discovered &) = default;
};
