/*
 * Adapts a simulator held by value to the DemoController interface: each call goes straight to
 * that one object, so key, seeded data and server state share its lifetime.
 */
#include "app/sim_demo_controller.h"

#include "sim_controller.h"

#include <algorithm>

namespace quorvel {

namespace {

class SimDemoController final : public DemoController {
  public:
    void setApiKey(const QString &key) override { m_sim.setApiKey(key); }
    // A negative count is raised to zero, so -5 seeds the same as 0.
    void seedSingleSite(int vouchers) override { m_sim.seed(1, std::max(0, vouchers)); }
    quint16 start() override { return m_sim.start(); }
    QString fingerprint() const override { return m_sim.fingerprint(); }
    QString classicUsername() const override { return m_sim.classicUsername(); }
    QString classicPassword() const override { return m_sim.classicPassword(); }
    // The reference points into this object and dangles once the controller is destroyed.
    SimController &simulator() override { return m_sim; }

  private:
    SimController m_sim;
};

} // namespace

std::unique_ptr<DemoController> makeSimDemoController() { return std::make_unique<SimDemoController>(); }

} // namespace quorvel
