/*
 * Holds the one definition of lcCleanup behind the declaration sources include.
 */
#include "cleanup/CleanupLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcCleanup, "cleanup")

} // namespace corvane
