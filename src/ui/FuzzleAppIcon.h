#pragma once

#include "ui/Fuzzle.h"

#include <QString>

namespace corvane {

struct AppIconTargets;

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

// Installs what the settings say. With the mascot icon off, that is the stored ready-made
// choice: the window icon is set, the Dock icon files are rewritten and the change is posted,
// at every launch. With it on, the windows keep the bundle's icon until the mascot icon is
// drawn. GUI thread.
void apply();
void apply(const AppIconTargets& targets);

} // namespace FuzzleAppIcon

} // namespace corvane
