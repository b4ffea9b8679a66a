#pragma once

#include "api/unifi_client.h"

#include <QStringList>

class QQmlEngine;
class QQuickWindow;
class QWindow;
class ProviderContainer;
class RevererOdi;
class AppBridge;

namespace quorvel {

/** Start-up: prepares the application and its window, runs the root, returns the exit code. */
int runApplication(int argc, char *argv[]);

/** Shows the window (also from the tray or minimised), raises it and asks for the focus. */
void presentWindow(QWindow *window);

/**
 * What a later start handed over (see SingleInstance): the window comes to the front and each
 * share link among the arguments waits in the bridge for the paste dialog.
 */
void openForwarded(QQuickWindow *window, AppBridge *bridge, const QStringList &arguments);

/** Size 1180 × 820, minimum 720 × 560, title, normal state, centred on its screen. */
void applyWindowOptions(QQuickWindow *window);

/**
 * Makes the services of a container reachable from the QML module of this engine: the
 * singletons `App` (the controller), `Root` and `Bridge`. The bridge belongs to the engine's
 * caller and must outlive the engine's QML objects.
 */
AppBridge *installServices(QQmlEngine &engine, ProviderContainer &container, RevererOdi &root);

/**
 * A client factory for runs with sample data: clients for an address other than this machine's
 * own talk to a closed port on 127.0.0.1 instead, so sample controllers read as unreachable and
 * nothing is sent into the network.
 */
ClientFactory loopbackOnly(ClientFactory inner);

} // namespace quorvel
