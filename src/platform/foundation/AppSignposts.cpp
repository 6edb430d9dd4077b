/*
 * Holds the one definition of each shared category that the header only declares.
 */
#include "platform/foundation/AppSignposts.h"

#include "platform/foundation/Logging.h"

namespace corvane {

CORVANE_LOGGING_CATEGORY(scanSignposter, "Scan")
CORVANE_LOGGING_CATEGORY(fingerprintSignposter, "Fingerprinting")
CORVANE_LOGGING_CATEGORY(persistenceSignposter, "Persistence")

} // namespace corvane
