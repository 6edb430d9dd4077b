#pragma once

#include "ui/Fuzzle.h"

#include <QString>

namespace corvane {

// The application's icon and the stored settings that choose it.
namespace FuzzleAppIcon {

inline QString matchFuzzleKey()
{
    return QStringLiteral("appIcon.matchFuzzle");
}
inline QString lookKey()
{
    return QStringLiteral("appIcon.style");
}
inline QString fuzzleStyleKey()
{
    return ::corvane::fuzzleStyleKey();
}

// Whether a change of the key may change the icon.
bool isSettingKey(const QString& key);

// The icon the application ships with.
QString bundleIconPath();

// Installs the icon of every window of the application. There are no other icons to choose
// from and no mascot drawing here, so it is always the bundle's own; the desktop has no Dock
// tile to write. GUI thread.
void apply();

} // namespace FuzzleAppIcon

} // namespace corvane
