// The demo module: the simulated controller and its server libraries, loaded by a demo run only.
#include "app/sim_demo_controller.h"

extern "C" Q_DECL_EXPORT quorvel::DemoController *quorvel_make_demo_controller() {
    return quorvel::makeSimDemoController().release();
}
