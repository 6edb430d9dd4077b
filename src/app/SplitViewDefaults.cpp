/*
 * Drops stored split-view widths by passing one shared key prefix to the defaults store's bulk
 * removal.
 */
#include "app/SplitViewDefaults.h"

#include "platform/foundation/UserDefaults.h"

namespace corvane {

QString splitViewFramesKeyPrefix()
{
    return QStringLiteral("NSSplitView Subview Frames");
}

void clearSplitViewFrames(UserDefaults& defaults)
{
    defaults.removeValues(splitViewFramesKeyPrefix());
}

} // namespace corvane
