#pragma once

#include "api/unifi_client.h"
#include "models/profile.h"

#include <QStringList>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QWindow;
class ProviderContainer;
class RevererOdi;
class ShellModel;
class SettingsStore;

namespace quorvel {

struct Launch;
class DemoRun;

/**
 * A run staged for a picture rather than for use (the screenshot tool's): sample profiles or the
 * demo, stores in memory, no tray icon and no animations, and what it does once the screens are
 * up. The application module itself never stages.
 */
struct Staging {
    /** The settings the sample profiles or the demo start with; an empty store opens the introduction. */
    std::shared_ptr<SettingsStore> settings;
    /**
     * The one saved profile instead of the samples (without --demo): for a controller running on
     * this machine in a process of its own, as the memory benchmark measures the application.
     */
    std::optional<Profile> profile;
    /**
     * Called once the screens are in the window and it is shown (`demo` with --demo only); ends
     * the run through QCoreApplication::exit.
     */
    std::function<void(QQuickWindow *window, ShellModel &shell, DemoRun *demo)> begin;
};

/**
 * Starts compiling the screens on the loader thread of the launcher's engine (`launch.engine`),
 * so that the run finds them compiled; called on the window's thread, before the run.
 */
void prepareApplication(Launch &launch);

/**
 * The application module's run: the services, the QML engine and the screens in the launcher's
 * window, then the event loop; returns the exit code. With `staging`, the run is staged instead.
 */
int runApplication(Launch &launch, const Staging *staging = nullptr);

/**
 * Creates the QML module's main content in the window, filling it, above whatever the window
 * showed before (which is removed). Owned by the caller; delete it before the engine.
 */
QQuickItem *loadScreens(QQmlEngine &engine, QQuickWindow *window);

/** Shows the window (also from the tray or minimised), raises it and asks for the focus. */
void presentWindow(QWindow *window);

/**
 * What a later start handed over (see SingleInstance): the window comes to the front and each
 * share link among the arguments waits in the shell model for the paste dialog.
 */
void openForwarded(QQuickWindow *window, ShellModel *shell, const QStringList &arguments);

/**
 * Makes the services of a container reachable from the QML module of this engine: the app
 * context the screen models read, the `Shell` and `LockGate` singletons (the `Root` singleton is
 * `root` itself), and the root following the stored language choice. The shell model is a child
 * of the engine.
 */
ShellModel *installServices(QQmlEngine &engine, ProviderContainer &container, RevererOdi &root);

/**
 * A client factory for runs with sample data: clients for an address other than this machine's
 * own talk to a closed port on 127.0.0.1 instead, so sample controllers read as unreachable and
 * nothing is sent into the network.
 */
ClientFactory loopbackOnly(ClientFactory inner);

} // namespace quorvel
