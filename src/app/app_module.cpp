// The application module: what the launcher loads once its window is on screen.
#include "app/application.h"
#include "app/launch.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void quorvel_prepare_application(quorvel::Launch *launch) {
    quorvel::prepareApplication(*launch);
}

extern "C" Q_DECL_EXPORT int quorvel_run_application(quorvel::Launch *launch) {
    return quorvel::runApplication(*launch);
}
