#pragma once

#include <QString>

namespace corvane {

class UserDefaults;

// Split views keep their column widths under keys with this prefix. The application never
// restores widths saved by an earlier run, so they are cleared at launch.
QString splitViewFramesKeyPrefix();

// Removes every key that begins with the prefix, whatever follows it; other keys stay.
void clearSplitViewFrames(UserDefaults& defaults);

} // namespace corvane
