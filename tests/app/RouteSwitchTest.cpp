/*
 * Checks two functions that turn app state into lists. routeTabGroup gets a flag and the selected
 * route and gives the tabs in order. largeOldFilesRoots gets the folders the user authorized and
 * gives the scan roots, with two fixed ones at the end. The second test runs against a fixture's
 * directory tree, so paths and bookmarks can be resolved without touching the real home.
 */
#include "app/shell/RouteSwitch.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/Bookmark.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "support/HomeFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The flag and the selection each suffice for the third tab: {false, appInstallers} gives 3 tabs,
// while {false, appLeftovers} gives 2. The first two tabs keep their places in each case.
TEST(RouteSwitchTest, TheInstallersTabShowsWhenSwitchedOnOrSelected)
{
    struct Case {
        bool showsInstallersTab;
        std::optional<AppRoute> selection;
        int tabs;
    };
    const Case cases[] = {
        {false, std::nullopt, 2}, {false, AppRoute::appLeftovers, 2},  {false, AppRoute::appInstallers, 3},
        {true, std::nullopt, 3},  {true, AppRoute::appUninstaller, 3},
    };
    for (const Case& c : cases) {
        const QList<RouteTab> tabs = routeTabGroup(c.showsInstallersTab, c.selection);
        // Fatal on purpose, because the at() calls below need the list to have this many entries.
        ASSERT_EQ(tabs.size(), c.tabs) << c.showsInstallersTab;
        EXPECT_EQ(tabs.at(0), (RouteTab{AppRoute::appUninstaller, QStringLiteral("Installed")}));
        EXPECT_EQ(tabs.at(1), (RouteTab{AppRoute::appLeftovers, QStringLiteral("Leftovers")}));
        if (c.tabs == 3) {
            EXPECT_EQ(tabs.at(2), (RouteTab{AppRoute::appInstallers, QStringLiteral("Installers")}));
        }
    }
}

TEST(RouteSwitchTest, LargeOldFilesGetsTheUsersFoldersThenTheTwoFixedOnes)
{
    test::HomeFixture fixture;
    const AppPaths paths(AppPaths::Locations{fixture.homePath(), fixture.path("data"), fixture.path("caches"), {}, {}});
    const SystemLocations system = SystemLocations::underRoot(fixture.rootPath());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const AuthorizedScanRoot chosen{QUuid::createUuid(), QStringLiteral("Projects"), QByteArray("bookmark"), true, now};

    // "/Users/Shared" is missing from the fixture at first: the root is handed over all the same.
    for (const bool sharedExists : {false, true}) {
        // The folder is created on the second pass and stays, so the missing case has to run
        // first.
        if (sharedExists)
            fixture.addDirectory(system.usersShared());
        for (const QList<AuthorizedScanRoot>& authorized :
             {QList<AuthorizedScanRoot>{}, QList<AuthorizedScanRoot>{chosen}}) {
            const QList<AuthorizedScanRoot> roots = largeOldFilesRoots(authorized, paths, system, now);
            // With nothing authorized there are 2 roots, with one authorized folder 3. The fixed
            // pair is therefore addressed from the end of the list.
            ASSERT_EQ(roots.size(), authorized.size() + 2);
            if (!authorized.isEmpty()) {
                EXPECT_EQ(roots.first(), chosen);
            }
            const AuthorizedScanRoot& personal = roots.at(roots.size() - 2);
            const AuthorizedScanRoot& shared = roots.last();
            EXPECT_EQ(personal.id, personalFilesRootID);
            EXPECT_EQ(personal.displayName, QStringLiteral("My Mac — Personal Files"));
            EXPECT_EQ(resolveBookmarkData(personal.bookmarkData)->path, fixture.homePath());
            EXPECT_EQ(shared.id, sharedFolderRootID);
            EXPECT_EQ(shared.displayName, QStringLiteral("Shared"));
            EXPECT_FALSE(shared.requiresSecurityScopedAccess);
            // The caller's time is stamped on the root, which is why an exact comparison holds.
            EXPECT_EQ(shared.addedAt, now);
            if (sharedExists) {
                EXPECT_EQ(resolveBookmarkData(shared.bookmarkData)->path, system.usersShared());
            } else {
                EXPECT_TRUE(shared.bookmarkData.isEmpty());
            }
        }
    }
}

} // namespace
