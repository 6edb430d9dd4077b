/*
 * Defines the category under which AI clutter messages are logged.
 */
#include "tools/aiclutter/AIClutterLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(aiClutterLogger, "AIClutter")

} // namespace corvane
