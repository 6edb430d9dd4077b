/*
 * Defines the lcStorage logging category, which the state store's database handling uses.
 */
#include "storage/StorageLogging.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcStorage, "Storage")

} // namespace corvane
