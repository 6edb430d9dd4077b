/*
 * Defines the logging category that the uninstall code writes its warnings to.
 */
#include "tools/applications/UninstallLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcUninstall, "uninstall")

} // namespace corvane
