/*
 * Defines the logging category behind the disk index's own messages.
 */
#include "disk/DiskIndexLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcDiskIndex, "DiskIndex")

} // namespace corvane
