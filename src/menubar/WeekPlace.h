#pragma once

#include "navigation/AppRoute.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace corvane {

// The eight places of the home folder whose size the weekly space log keeps. The order counts:
// places are measured in it, and growers of equal growth are listed in it.
enum class WeekPlace { xcodeBuilds, simulators, docker, downloads, caches, iPhoneBackups, messages, pictures };

std::span<const WeekPlace> allWeekPlaces();

// The stored value, the case's name.
QString toString(WeekPlace place);
// Exact match of a stored value; anything else gives none.
std::optional<WeekPlace> weekPlaceFromString(QStringView storedValue);

// Below the home folder: "Library/Caches".
QString weekPlaceRelativePath(WeekPlace place);
// The name shown: "Xcode builds".
QString weekPlaceTitle(WeekPlace place);
// The tool that cleans it.
AppRoute weekPlaceRoute(WeekPlace place);
// Only the developer folders may be read without Full Disk Access.
bool isMeasuredWithoutFullDiskAccess(WeekPlace place);

} // namespace corvane
