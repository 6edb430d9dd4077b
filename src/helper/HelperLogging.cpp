#include "helper/HelperLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcHelperXpc, "HelperXPC")
CORVANE_LOGGING_CATEGORY(lcHelperMaintenance, "HelperMaintenance")

} // namespace corvane
