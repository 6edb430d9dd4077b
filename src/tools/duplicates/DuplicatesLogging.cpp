/*
 * Defines the "Duplicates" logging category, which the matching header declares for its users.
 */
#include "tools/duplicates/DuplicatesLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(duplicatesLogger, "Duplicates")

} // namespace corvane
