#include "tools/developercleanup/DeveloperFolderCleanupService.h"

namespace corvane {

// Defined with the path rules, which read it too: the rules' library comes after the folder
// cleanup's on a link line.
const QList<DeveloperCleanupCategory>& DeveloperFolderCleanupService::folderCategories()
{
    static const QList<DeveloperCleanupCategory> categories{DeveloperCleanupCategory::xcodeDerivedData,
                                                            DeveloperCleanupCategory::xcodeCache,
                                                            DeveloperCleanupCategory::packageDownloadCache};
    return categories;
}

} // namespace corvane
