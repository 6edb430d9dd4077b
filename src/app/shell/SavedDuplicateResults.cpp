#include "app/shell/SavedDuplicateResults.h"

#include "platform/foundation/AppPaths.h"

#include <QDir>
#include <QFile>

namespace corvane {

void removeSavedDuplicateResults(const AppPaths& paths)
{
    // Removing the name never follows a link, and a folder of that name is left alone.
    QFile::remove(QDir(paths.applicationSupport()).filePath(QStringLiteral("DuplicateFinderResults.json")));
}

} // namespace corvane
