/*
 * Tests the last label without regard to case: "a.INVALID." matches, "notinvalid" does not.
 */
#include "platform/foundation/NoSiteHost.h"

namespace corvane {

bool isNoSiteHost(const QString& host)
{
    const QString lower = host.toLower();
    return lower == QLatin1String("invalid") || lower.endsWith(QLatin1String(".invalid"))
        || lower.endsWith(QLatin1String(".invalid."));
}

} // namespace corvane
