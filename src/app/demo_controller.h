#pragma once

#include <QString>

#include <functional>
#include <memory>

class SimController;

namespace quorvel {

/**
 * The demo's simulated controller as the application uses it. The simulator and the server
 * libraries it needs live in the demo module (libquorvel-demo.so), which only a demo run loads:
 * a run against real controllers never reads them.
 */
class DemoController {
  public:
    virtual ~DemoController() = default;

    virtual void setApiKey(const QString &key) = 0;
    /** A single site with this many vouchers instead of the two-site café (before `start`). */
    virtual void seedSingleSite(int vouchers) = 0;
    /** Listens on 127.0.0.1 and returns the port; throws std::runtime_error when it cannot. */
    virtual quint16 start() = 0;
    virtual QString fingerprint() const = 0;
    virtual QString classicUsername() const = 0;
    virtual QString classicPassword() const = 0;
    /** The simulator itself, for runs staged for a picture (faults, addresses). */
    virtual SimController &simulator() = 0;
};

/** Makes a demo controller, or null when none can be made. */
using DemoControllerFactory = std::function<std::unique_ptr<DemoController>()>;

/**
 * The demo controllers from now on: by default from the demo module, looked for in the modules'
 * folder and beside the program; programs and tests that link the simulator give their own.
 */
void setDemoControllerFactory(DemoControllerFactory factory);
/** A demo controller from the factory; null (with a warning) when the module cannot be loaded. */
std::unique_ptr<DemoController> makeDemoController();

/** The demo module's entry, by this name: a new controller the caller owns. */
using MakeDemoControllerEntry = DemoController *(*)();
inline constexpr char kMakeDemoControllerSymbol[] = "quorvel_make_demo_controller";

} // namespace quorvel
