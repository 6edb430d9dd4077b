/*
 * Defines the logging category the header declares for the junk summary lines.
 */
#include "tools/junk/JunkCleanupLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(junkPerformanceLogger, "JunkCleanupPerformance")

} // namespace corvane
