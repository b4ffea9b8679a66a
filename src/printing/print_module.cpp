#include "platform/print_service.h"

/** The entry of the print module, resolved by the application when it first prints. */
extern "C" Q_DECL_EXPORT PrintService *quorvel_create_print_service() { return new DesktopPrintService; }
