#pragma once
// The saved profile the walk tests connect with: one controller, the simulated one.
#include "api/unifi_client.h"
#include "models/profile.h"
#include "sim_controller.h"

#include <QUrl>

/** The simulated controller's address as a person types it: host and port. */
inline QString hostOf(const SimController &sim) { return QUrl(sim.url()).authority(); }

/** "Cafe Nord" (p1) with its one controller "Front desk", the simulated one, active. */
inline Profile profileFor(const SimController &sim, const QString &apiKey) {
    SavedController c;
    c.host = hostOf(sim);
    c.id = UnifiClient::normalizeBase(c.host).toString();
    c.name = QStringLiteral("Front desk");
    c.apiKey = apiKey;
    c.certFingerprint = sim.fingerprint();
    Profile p;
    p.id = QStringLiteral("p1");
    p.name = QStringLiteral("Cafe Nord");
    p.controllers = {c};
    p.activeControllerId = c.id;
    return p;
}

inline Profile profileFor(const SimController &sim) { return profileFor(sim, sim.apiKey()); }
