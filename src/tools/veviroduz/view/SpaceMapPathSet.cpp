/*
 * Climbs from a path to its top folder, looking up each folder on the way.
 */
#include "tools/veviroduz/view/SpaceMapPathSet.h"

namespace corvane {

bool SpaceMapPathSet::holdsFolderAbove(const QString& path) const
{
    if (paths_.isEmpty())
        return false;
    QStringView folder(path);
    // "a/b/c" looks up "a/b", then "a"; without a slash past index 0 the climb ends.
    for (qsizetype slash = folder.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = folder.lastIndexOf(QLatin1Char('/'))) {
        folder = folder.first(slash);
        if (paths_.contains(folder.toString()))
            return true;
    }
    return false;
}

} // namespace corvane
