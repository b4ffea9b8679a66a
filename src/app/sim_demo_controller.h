#pragma once

#include "app/demo_controller.h"

namespace quorvel {

/** A demo controller over the simulator linked into this program (the demo module's, the tests'). */
std::unique_ptr<DemoController> makeSimDemoController();

} // namespace quorvel
