#pragma once

#include "api/unifi_client.h"

#include <QStringList>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QWindow;
class ProviderContainer;
class RevererOdi;
class AppBridge;

namespace quorvel {

struct Launch;

/**
 * The application module's run: the services, the QML engine and the screens in the launcher's
 * window, then the event loop; returns the exit code.
 */
int runApplication(Launch &launch);

/**
 * Creates the QML module's main content in the window, filling it, above whatever the window
 * showed before (which is removed). Owned by the caller; delete it before the engine.
 */
QQuickItem *loadScreens(QQmlEngine &engine, QQuickWindow *window);

/** Shows the window (also from the tray or minimised), raises it and asks for the focus. */
void presentWindow(QWindow *window);

/**
 * What a later start handed over (see SingleInstance): the window comes to the front and each
 * share link among the arguments waits in the bridge for the paste dialog.
 */
void openForwarded(QQuickWindow *window, AppBridge *bridge, const QStringList &arguments);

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
