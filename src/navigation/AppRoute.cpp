/*
 * One compile-time table holds the texts and badge colour of every route, and all the lookups here
 * come from it. Conversion between a route and its stored text goes through storedValues, made
 * from two of the table's columns. Titles, symbols and colours are read from the row at the
 * route's number, so the table and the enum must keep the same order.
 */
#include "navigation/AppRoute.h"

#include "platform/foundation/EnumText.h"

#include <array>

namespace corvane {

namespace {

// The texts are pointers to literals so that the whole table can be constexpr; a QString is made
// from them only when one is asked for.
struct RouteRow {
    AppRoute route;
    const char16_t* storedValue;
    const char16_t* title;
    const char16_t* systemImage;
    std::optional<LFFolderColor> folderColor;
};

constexpr auto none = std::nullopt;

// In declaration order, so a route's row is found by its number.
constexpr std::array<RouteRow, 21> routeRows{{
    {AppRoute::smartScan, u"smartScan", u"Smart Scan", u"vivuvars", none},
    {AppRoute::status, u"status", u"Status", u"waveform.path.ecg", none},
    {AppRoute::macHealth, u"macHealth", u"Mac Health", u"checkmark.shield", none},
    {AppRoute::tuneUp, u"tuneUp", u"Tune-up", u"gauge.with.needle", LFFolderColor::amber},
    {AppRoute::appUpdater, u"appUpdater", u"Updates", u"arrow.triangle.2.circlepath", none},
    {AppRoute::appLeftovers, u"appLeftovers", u"App Leftovers", u"questionmark.app.dashed", none},
    {AppRoute::appInstallers, u"appInstallers", u"Installers", u"arrow.down.to.line", none},
    {AppRoute::applicationPermissions, u"applicationPermissions", u"App Permissions", u"lock", none},
    {AppRoute::backgroundItems, u"backgroundItems", u"Background Items", u"gearshape.arrow.triangle.2.circlepath",
     none},
    {AppRoute::loginItems, u"loginItems", u"Startup Items", u"power", none},
    {AppRoute::vevirOduz, u"vevirOduz", u"Space Map", u"chart.pie", none},
    {AppRoute::largeOldFiles, u"largeOldFiles", u"Large & Old Files", u"clock", LFFolderColor::teal},
    {AppRoute::duplicateFinder, u"duplicateFinder", u"Duplicates", u"plus.square.on.square", LFFolderColor::coral},
    {AppRoute::similarPhotos, u"similarPhotos", u"Similar Photos", u"photo.on.rectangle", LFFolderColor::green},
    {AppRoute::screenshotFinder, u"screenshotFinder", u"Screenshots", u"viewfinder", none},
    {AppRoute::appUninstaller, u"appUninstaller", u"Applications", u"square.grid.2x2", LFFolderColor::purple},
    {AppRoute::performance, u"performance", u"Performance", u"gauge.with.dots.needle.67percent", none},
    {AppRoute::junkCleanup, u"junkCleanup", u"System Junk", u"trash", LFFolderColor::orange},
    {AppRoute::aiClutter, u"aiClutter", u"AI Clutter", u"vivuvar", LFFolderColor::pink},
    {AppRoute::developerCleanup, u"developerCleanup", u"Developer Files", u"chevron.left.forwardslash.chevron.right",
     LFFolderColor::blue},
    {AppRoute::settings, u"settings", u"Settings", u"slider.horizontal.3", none},
}};

// Both directions of the conversion use these pairs, so toString() and appRouteFromString() cannot
// drift apart.
constexpr auto storedValues = enumTexts(routeRows, &RouteRow::route, &RouteRow::storedValue);
// A constant at namespace scope, so the span that allAppRoutes() hands out stays valid for the
// whole run.
constexpr auto allRoutes = storedValues.values();

const RouteRow& rowOf(AppRoute route)
{
    // tuneUp is number 3 and finds the fourth row. at() throws for a number past the end but
    // cannot notice swapped rows: a route inserted in only one of the two lists would shift the
    // titles of those after it.
    return routeRows.at(static_cast<std::size_t>(route));
}

} // namespace

std::span<const AppRoute> allAppRoutes()
{
    return allRoutes;
}

QString toString(AppRoute route)
{
    return storedValues.text(route);
}

std::optional<AppRoute> appRouteFromString(QStringView storedValue)
{
    return storedValues.value(storedValue);
}

QString routeTitle(AppRoute route)
{
    // No length is passed, so the text is read up to the literal's closing null.
    return QString::fromUtf16(rowOf(route).title);
}

QString routeSystemImage(AppRoute route)
{
    return QString::fromUtf16(rowOf(route).systemImage);
}

std::optional<LFFolderColor> routeFolderColor(AppRoute route)
{
    return rowOf(route).folderColor;
}

} // namespace corvane
