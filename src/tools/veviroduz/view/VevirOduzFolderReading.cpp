#include "tools/veviroduz/view/VevirOduzFolderReading.h"

#include <cerrno>

namespace corvane {

VevirOduzFolderReading vevirOduzFolderReadingAfter(qint32 errorCode)
{
    // A folder replaced by a file is gone as a folder too.
    if (errorCode == ENOENT || errorCode == ENOTDIR)
        return VevirOduzFolderReading::gone;
    return VevirOduzFolderReading::unreadable;
}

} // namespace corvane
