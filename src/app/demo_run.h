#pragma once

#include "models/profile.h"
#include "state/providers.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class SimController;
class SettingsStore;

namespace quorvel {

class DemoController;

/**
 * The demo: a simulated controller inside the process on 127.0.0.1, one ready profile for it and
 * a scan that finds it. The controller starts when something first needs it (its profile or the
 * scan), and the application starts it right after the window's first frame at the latest, so
 * the window does not wait for it.
 */
class DemoRun : public std::enable_shared_from_this<DemoRun> {
  public:
    DemoRun();
    ~DemoRun();

    /**
     * Gives the simulated controller a single site with this many vouchers instead of its
     * two-site café (set before it starts): one site is selected on connecting.
     */
    void setVoucherCount(std::optional<int> count) { m_voucherCount = count; }

    /** The simulated controller's API key, known before it starts. */
    QString apiKey() const { return m_apiKey; }
    /**
     * Starts the simulated controller unless it runs (from the demo module, see DemoController).
     * Throws std::runtime_error when there is none or it cannot listen.
     */
    void start();
    /** The ready profile holding the simulated controller (starts it). */
    Profile profile();
    /** "127.0.0.1:<port>" (starts it). */
    QString host();
    /** The simulated controller (starts it); screenshots use it to stage failures. */
    SimController &simulator();

    /** The profile store, the given settings store and the scan of the demo. */
    std::vector<ProviderContainer::Override> overrides(std::shared_ptr<SettingsStore> settings);

  private:
    QString m_apiKey;
    std::unique_ptr<DemoController> m_sim;
    std::optional<Profile> m_profile;
    std::optional<int> m_voucherCount;
};

} // namespace quorvel
