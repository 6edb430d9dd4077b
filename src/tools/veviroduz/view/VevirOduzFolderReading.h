#pragma once

#include <QtGlobal>

namespace corvane {

// What the disk said of the folder on screen the last time it was listed.
enum class VevirOduzFolderReading {
    pending, // not listed from the disk yet: the map's sub-folders alone, or nothing
    read, // listed: the rows are the folder as it is now
    unreadable, // the listing was refused or failed
    gone, // nothing is at the folder's place any more
};

// The case a failed listing's errno stands for.
VevirOduzFolderReading vevirOduzFolderReadingAfter(qint32 errorCode);

} // namespace corvane
