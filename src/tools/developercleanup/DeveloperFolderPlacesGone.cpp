#include "tools/developercleanup/DeveloperFolderPlacesGone.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"

#include <QLatin1Char>

namespace corvane {

QSet<QString> developerFolderPlacesGone(const QString& home, const DeveloperCacheCleanPlan& plan)
{
    QSet<QString> gone;
    for (const DeveloperCleanupBreakdown& part : plan.folderBreakdowns) {
        const QString& prefix = part.relativePathPrefix;
        if (prefix.isEmpty() || plan.keptPrefixes.contains(prefix))
            continue;
        if (!somethingExistsAt(pathBytes(home + QLatin1Char('/') + prefix).constData()))
            gone.insert(prefix);
    }
    return gone;
}

} // namespace corvane
