/*
 * Forwards bar and text requests to the CompilingFolder functions, which do the work.
 */
#include "tools/developer/screens/view/CompilingFolderArt.h"

#include "tools/developer/screens/CompilingFolderTag.h"
#include "ui/quick/QmlByteCount.h"

namespace corvane {

double CompilingFolderArt::barFill(double fraction) const
{
    return CompilingFolder::barFill(fraction);
}

QString CompilingFolderArt::clearedText(double freedBytes) const
{
    // QML passes numbers as doubles, so the size is turned into a byte count first.
    return CompilingFolder::clearedText(byteCountFromQml(freedBytes));
}

} // namespace corvane
