#include "platform/apps/RunningBundleIdentifiers.h"

#include "platform/apps/RunningApplications.h"
#include "platform/system/ProcessTable.h"

namespace corvane {

std::optional<QSet<QString>> readRunningBundleIdentifiers()
{
    // This process is always listed when the table can be read at all.
    if (listProcessIdentifiers().isEmpty())
        return std::nullopt;
    QSet<QString> identifiers;
    for (const RunningApplication& application : listRunningApplications()) {
        if (application.bundleIdentifier)
            identifiers.insert(*application.bundleIdentifier);
    }
    return identifiers;
}

} // namespace corvane
