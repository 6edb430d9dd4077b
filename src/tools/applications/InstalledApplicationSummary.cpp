/*
 * Recomputes a row's key from its bundle path at each call.
 */
#include "tools/applications/InstalledApplicationSummary.h"

#include "cleanup/StandardizedPath.h"

namespace corvane {

QString InstalledApplicationSummary::id() const
{
    return standardizedPath(application.bundleURL);
}

} // namespace corvane
