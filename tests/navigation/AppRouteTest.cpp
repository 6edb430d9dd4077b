/*
 * Pins the route list and the sidebar sections to fixed tables. One row per route gives its stored
 * value, title, symbol, folder color and section, and is compared with the lookup functions by
 * position. Sections are checked whole, then with sets of hidden routes, where identities and
 * route counts show which sections survive. The two halves meet in a helper that finds a route's
 * section by searching the section list, so moving a route between sections means changing both
 * tables.
 */
#include "navigation/AppRoute.h"
#include "navigation/NavigationSection.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct RouteCase {
    AppRoute route;
    const char* storedValue;
    const char* title;
    const char* systemImage;
    std::optional<LFFolderColor> folderColor;
    const char* section; // "" for the untitled first section, nullptr for none
};

// Rows stand in the order of allAppRoutes(), because the test compares by index. Five rows have a
// null section; the other 16 match the 1 + 3 + 5 + 4 + 3 routes of the five sections. A new route
// needs its row at the same position.
const RouteCase routeCases[] = {
    {AppRoute::smartScan, "smartScan", "Smart Scan", "vivuvars", std::nullopt, ""},
    {AppRoute::status, "status", "Status", "waveform.path.ecg", std::nullopt, "Your Mac"},
    {AppRoute::macHealth, "macHealth", "Mac Health", "checkmark.shield", std::nullopt, "Your Mac"},
    {AppRoute::tuneUp, "tuneUp", "Tune-up", "gauge.with.needle", LFFolderColor::amber, "Your Mac"},
    {AppRoute::appUpdater, "appUpdater", "Updates", "arrow.triangle.2.circlepath", std::nullopt, "Apps"},
    {AppRoute::appLeftovers, "appLeftovers", "App Leftovers", "questionmark.app.dashed", std::nullopt, nullptr},
    {AppRoute::appInstallers, "appInstallers", "Installers", "arrow.down.to.line", std::nullopt, nullptr},
    {AppRoute::applicationPermissions, "applicationPermissions", "App Permissions", "lock", std::nullopt, "Apps"},
    {AppRoute::backgroundItems, "backgroundItems", "Background Items", "gearshape.arrow.triangle.2.circlepath",
     std::nullopt, nullptr},
    {AppRoute::loginItems, "loginItems", "Startup Items", "power", std::nullopt, "Apps"},
    {AppRoute::vevirOduz, "vevirOduz", "Space Map", "chart.pie", std::nullopt, "Space"},
    {AppRoute::largeOldFiles, "largeOldFiles", "Large & Old Files", "clock", LFFolderColor::teal, "Space"},
    {AppRoute::duplicateFinder, "duplicateFinder", "Duplicates", "plus.square.on.square", LFFolderColor::coral,
     "Space"},
    {AppRoute::similarPhotos, "similarPhotos", "Similar Photos", "photo.on.rectangle", LFFolderColor::green, "Space"},
    {AppRoute::screenshotFinder, "screenshotFinder", "Screenshots", "viewfinder", std::nullopt, "Space"},
    {AppRoute::appUninstaller, "appUninstaller", "Applications", "square.grid.2x2", LFFolderColor::purple, "Apps"},
    {AppRoute::performance, "performance", "Performance", "gauge.with.dots.needle.67percent", std::nullopt, nullptr},
    {AppRoute::junkCleanup, "junkCleanup", "System Junk", "trash", LFFolderColor::orange, "Clean"},
    {AppRoute::aiClutter, "aiClutter", "AI Clutter", "vivuvar", LFFolderColor::pink, "Clean"},
    {AppRoute::developerCleanup, "developerCleanup", "Developer Files", "chevron.left.forwardslash.chevron.right",
     LFFolderColor::blue, "Clean"},
    {AppRoute::settings, "settings", "Settings", "slider.horizontal.3", std::nullopt, nullptr},
};

// The section a route is shown in, by title ("" untitled), or none.
std::optional<QString> sectionOf(AppRoute route)
{
    // Goes through the list with nothing hidden and returns the first section that holds the
    // route. An untitled section gives an empty string, which keeps it apart from nullopt for a
    // route in no section.
    for (const NavigationSection& section : NavigationSection::sections()) {
        if (section.routes.contains(route))
            return section.title.value_or(QString());
    }
    return std::nullopt;
}

TEST(AppRoute, TwentyOneRoutesInDeclarationOrderWithTheirColumns)
{
    const auto routes = allAppRoutes();
    // Stops here if the sizes differ, since the loop indexes the table by route position and would
    // read past its end when there are more routes.
    ASSERT_EQ(routes.size(), std::size(routeCases));
    for (std::size_t index = 0; index < routes.size(); ++index) {
        const RouteCase& c = routeCases[index];
        SCOPED_TRACE(c.storedValue);
        EXPECT_EQ(routes[index], c.route);
        EXPECT_EQ(toString(c.route), QString::fromUtf8(c.storedValue));
        EXPECT_EQ(appRouteFromString(QString::fromUtf8(c.storedValue)), c.route);
        EXPECT_EQ(routeTitle(c.route), QString::fromUtf8(c.title));
        EXPECT_EQ(routeSystemImage(c.route), QString::fromUtf8(c.systemImage));
        EXPECT_EQ(routeFolderColor(c.route), c.folderColor);
        // The null test has to come first: fromUtf8(nullptr) gives a null QString, which compares
        // equal to an empty one, so a route in no section would look like one in the untitled
        // section.
        const std::optional<QString> expectedSection =
            c.section ? std::optional(QString::fromUtf8(c.section)) : std::nullopt;
        EXPECT_EQ(sectionOf(c.route), expectedSection);
    }
}

TEST(AppRoute, OnlyExactStoredValuesDecode)
{
    // Matching is exact in case, spaces and length: a title such as Smart Scan does not decode,
    // and neither does setting, which lacks the last letter of settings.
    for (const char* text :
         {"SmartScan", "smartscan", "JUNKCLEANUP", "", " status", "status ", "Smart Scan", "setting"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(appRouteFromString(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(NavigationSection, AllSectionsInOrder)
{
    const QList<NavigationSection> sections = NavigationSection::sections();
    const QList<NavigationSection> expected{
        {std::nullopt, {AppRoute::smartScan}},
        {QStringLiteral("Clean"), {AppRoute::junkCleanup, AppRoute::developerCleanup, AppRoute::aiClutter}},
        {QStringLiteral("Space"),
         {AppRoute::vevirOduz, AppRoute::largeOldFiles, AppRoute::duplicateFinder, AppRoute::similarPhotos,
          AppRoute::screenshotFinder}},
        {QStringLiteral("Apps"),
         {AppRoute::appUninstaller, AppRoute::appUpdater, AppRoute::loginItems, AppRoute::applicationPermissions}},
        {QStringLiteral("Your Mac"), {AppRoute::macHealth, AppRoute::tuneUp, AppRoute::status}},
    };
    EXPECT_EQ(sections, expected);

    QStringList identities;
    for (const NavigationSection& section : sections)
        identities.append(section.identity());
    // The first identity comes from the section's single route, as it has no title; the others are
    // the titles.
    EXPECT_EQ(identities, (QStringList{"smartScan", "Clean", "Space", "Apps", "Your Mac"}));
}

TEST(NavigationSection, UntitledIdentityJoinsStoredValues)
{
    // Stored values are joined in route order with nothing between them.
    const NavigationSection section{std::nullopt, {AppRoute::status, AppRoute::tuneUp}};
    EXPECT_EQ(section.identity(), QStringLiteral("statustuneUp"));
}

TEST(NavigationSection, HidingRoutes)
{
    // A section whose routes are all hidden disappears, while one that keeps some stays under the
    // same identity: hiding aiClutter takes Clean from 3 routes to 2. Hiding settings changes
    // nothing, since no section holds it.
    const struct {
        const char* name;
        QSet<AppRoute> hiding;
        QStringList identities;
        QList<qsizetype> counts;
    } cases[] = {
        {"nothing hidden", {}, {"smartScan", "Clean", "Space", "Apps", "Your Mac"}, {1, 3, 5, 4, 3}},
        {"whole Clean section",
         {AppRoute::junkCleanup, AppRoute::developerCleanup, AppRoute::aiClutter},
         {"smartScan", "Space", "Apps", "Your Mac"},
         {1, 5, 4, 3}},
        {"only AI Clutter",
         {AppRoute::aiClutter},
         {"smartScan", "Clean", "Space", "Apps", "Your Mac"},
         {1, 2, 5, 4, 3}},
        {"route in no section",
         {AppRoute::settings},
         {"smartScan", "Clean", "Space", "Apps", "Your Mac"},
         {1, 3, 5, 4, 3}},
        {"untitled section", {AppRoute::smartScan}, {"Clean", "Space", "Apps", "Your Mac"}, {3, 5, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList identities;
        QList<qsizetype> counts;
        for (const NavigationSection& section : NavigationSection::sections(c.hiding)) {
            identities.append(section.identity());
            counts.append(section.routes.size());
            // The counts alone would pass if the wrong route were dropped, so the remaining ones
            // are compared with the hidden set too.
            for (const AppRoute route : section.routes)
                EXPECT_FALSE(c.hiding.contains(route));
        }
        EXPECT_EQ(identities, c.identities);
        EXPECT_EQ(counts, c.counts);
    }
}

TEST(NavigationSection, HiddenRoutesKeepTheOrderOfTheRest)
{
    const QList<NavigationSection> sections =
        NavigationSection::sections({AppRoute::largeOldFiles, AppRoute::similarPhotos});
    ASSERT_EQ(sections.size(), 5);
    // Space stays at index 2 because no section vanished; its five routes less two keep their
    // relative order.
    EXPECT_EQ(sections[2].routes,
              (QList<AppRoute>{AppRoute::vevirOduz, AppRoute::duplicateFinder, AppRoute::screenshotFinder}));
}

} // namespace
