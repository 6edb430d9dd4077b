/*
 * Checks the disk for each place of the plan's folder breakdowns and collects the prefixes that
 * pass one test: nothing is there, or an empty folder is. Both public functions share the loop and
 * differ only in the test they hand to it.
 */
#include "tools/developercleanup/DeveloperFolderPlacesGone.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"

#include <QLatin1Char>

namespace corvane {

namespace {

QSet<QString> placesWhere(const QString& home, const DeveloperCacheCleanPlan& plan, bool (*holds)(const char* path))
{
    QSet<QString> found;
    for (const DeveloperCleanupBreakdown& part : plan.folderBreakdowns) {
        const QString& prefix = part.relativePathPrefix;
        // An empty prefix would test the home folder itself, and a kept place was never the
        // clean's to remove.
        if (prefix.isEmpty() || plan.keptPrefixes.contains(prefix))
            continue;
        if (holds(pathBytes(home + QLatin1Char('/') + prefix).constData()))
            found.insert(prefix);
    }
    return found;
}

bool nothingAt(const char* path)
{
    return !somethingExistsAt(path);
}

} // namespace

QSet<QString> developerFolderPlacesGone(const QString& home, const DeveloperCacheCleanPlan& plan)
{
    return placesWhere(home, plan, &nothingAt);
}

QSet<QString> developerFolderPlacesEmptied(const QString& home, const DeveloperCacheCleanPlan& plan)
{
    return placesWhere(home, plan, &isEmptyDirectory);
}

} // namespace corvane
