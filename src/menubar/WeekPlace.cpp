/*
 * One table gives each place its stored name, folder, title, cleaning tool and access rule. The
 * text lookups in both directions are built from it at compile time, while the other functions
 * index it by the enum's number. A new place needs an enumerator, a row at the same position and a
 * larger array size.
 */
#include "menubar/WeekPlace.h"

#include "platform/foundation/EnumText.h"

#include <array>

namespace corvane {

namespace {

struct WeekPlaceRow {
    WeekPlace place;
    // Written into the saved log, so changing one makes logs that hold the old text unreadable.
    const char16_t* storedValue;
    const char16_t* relativePath;
    const char16_t* title;
    AppRoute route;
    bool measuredWithoutFullDiskAccess;
};

// In declaration order, so a place's row is found by its number.
constexpr std::array<WeekPlaceRow, 8> weekPlaceRows{{
    {WeekPlace::xcodeBuilds, u"xcodeBuilds", u"Library/Developer/Xcode/DerivedData", u"Xcode builds",
     AppRoute::developerCleanup, true},
    {WeekPlace::simulators, u"simulators", u"Library/Developer/CoreSimulator", u"Simulators",
     AppRoute::developerCleanup, true},
    {WeekPlace::docker, u"docker", u"Library/Containers/com.docker.docker/Data", u"Docker", AppRoute::developerCleanup,
     false},
    {WeekPlace::downloads, u"downloads", u"Downloads", u"Downloads", AppRoute::largeOldFiles, false},
    {WeekPlace::caches, u"caches", u"Library/Caches", u"Caches", AppRoute::junkCleanup, false},
    {WeekPlace::iPhoneBackups, u"iPhoneBackups", u"Library/Application Support/MobileSync/Backup", u"iPhone backups",
     AppRoute::developerCleanup, false},
    {WeekPlace::messages, u"messages", u"Library/Messages/Attachments", u"Messages", AppRoute::largeOldFiles, false},
    {WeekPlace::pictures, u"pictures", u"Pictures", u"Pictures", AppRoute::similarPhotos, false},
}};

constexpr auto weekPlaceStoredValues = enumTexts(weekPlaceRows, &WeekPlaceRow::place, &WeekPlaceRow::storedValue);
constexpr auto weekPlaceValues = weekPlaceStoredValues.values();

const WeekPlaceRow& weekPlaceRowOf(WeekPlace place)
{
    // The number is the index: downloads is 3 and reads the fourth row. A row out of order would
    // give another place's folder and title without an error; at() throws only for a number past
    // the table.
    return weekPlaceRows.at(static_cast<std::size_t>(place));
}

} // namespace

std::span<const WeekPlace> allWeekPlaces()
{
    // The span looks at a constant that lives as long as the program, so a caller may keep it.
    return weekPlaceValues;
}

QString toString(WeekPlace place)
{
    return weekPlaceStoredValues.text(place);
}

std::optional<WeekPlace> weekPlaceFromString(QStringView storedValue)
{
    return weekPlaceStoredValues.value(storedValue);
}

QString weekPlaceRelativePath(WeekPlace place)
{
    return staticText(weekPlaceRowOf(place).relativePath);
}

QString weekPlaceTitle(WeekPlace place)
{
    return staticText(weekPlaceRowOf(place).title);
}

AppRoute weekPlaceRoute(WeekPlace place)
{
    return weekPlaceRowOf(place).route;
}

bool isMeasuredWithoutFullDiskAccess(WeekPlace place)
{
    return weekPlaceRowOf(place).measuredWithoutFullDiskAccess;
}

} // namespace corvane
