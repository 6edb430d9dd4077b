/*
 * Defines the single lcUpdates object that the header's declaration refers to.
 */
#include "selfupdate/UpdateLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcUpdates, "Updates")

} // namespace corvane
