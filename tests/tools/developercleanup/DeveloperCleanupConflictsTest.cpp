/*
 * Checks which running apps stand in the way of a cleanup and how they are named to the user.
 * Conflicting bundle identifiers are collected from a category and an optional place, matched
 * against the running ones, and a bundle identifier is turned into a readable name.
 */
#include "tools/developercleanup/DeveloperCleanupConflicts.h"

#include "platform/apps/ApplicationLocator.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using C = DeveloperCleanupCategory;

// The result is a union: the apps tied to the category, plus the owner of the place if the place
// has one. A category without apps and a place without an owner give an empty set.
TEST(DeveloperCleanupConflictsTest, ARowNamesItsRuleAppsAndItsOwner)
{
    const QSet<QString> xcode{QStringLiteral("com.apple.dt.Xcode")};
    EXPECT_EQ(conflictingBundleIdentifiers(C::xcodeCache, QStringLiteral("Library/Developer/CoreSimulator/Caches")),
              xcode + QSet<QString>{QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService")});
    // A place inside a catalogue folder takes that folder's owner; a look-alike sibling does not.
    EXPECT_TRUE(conflictingBundleIdentifiers(C::xcodeCache, QStringLiteral("Library/Developer/CoreSimulator/Caches/x"))
                    .contains(QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService")));
    // "CachesX" begins with the same characters as the catalogue folder but is a different folder,
    // so matching must stop at a path separator. A plain startsWith would wrongly add the owner.
    EXPECT_EQ(conflictingBundleIdentifiers(C::xcodeCache, QStringLiteral("Library/Developer/CoreSimulator/CachesX")),
              xcode);
    // With no place given, only the category's own apps remain.
    EXPECT_EQ(conflictingBundleIdentifiers(C::xcodeCache, std::nullopt), xcode);
    EXPECT_TRUE(conflictingBundleIdentifiers(C::packageDownloadCache, QStringLiteral(".npm/_cacache")).isEmpty());
}

TEST(DeveloperCleanupConflictsTest, TheFirstRunningAppIgnoresLetterCase)
{
    const QSet<QString> conflicts{QStringLiteral("com.apple.dt.Xcode"),
                                  QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService")};
    // The answer has the spelling from the conflict set, not that of the running app. In the next
    // case both run, and "com.apple.CoreSimulator…" wins because it sorts before "com.apple.dt…",
    // whatever the order of the arguments.
    EXPECT_EQ(firstRunningBundleIdentifier(conflicts, {QStringLiteral("COM.APPLE.DT.XCODE")}),
              QStringLiteral("com.apple.dt.Xcode"));
    // Ascending order decides when both run.
    EXPECT_EQ(firstRunningBundleIdentifier(conflicts,
                                           {QStringLiteral("com.apple.dt.Xcode"),
                                            QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService")}),
              QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService"));
    EXPECT_EQ(firstRunningBundleIdentifier(conflicts, {QStringLiteral("org.example.other")}), std::nullopt);
}

TEST(DeveloperCleanupConflictsTest, AppsAreNamedByTheirInstalledBundle)
{
    test::HomeFixture fixture;
    fixture.addApplication({QStringLiteral("Docker"), QStringLiteral("com.docker.docker")});
    // The locator is given only the fixture's folder, where Docker is the one app added. Xcode and
    // Simulator must therefore get their names without an installed bundle, and an identifier that
    // cannot be named falls back to "Its app".
    const ApplicationLocator locator({fixture.applicationsPath()});
    EXPECT_EQ(applicationName(QStringLiteral("com.apple.dt.Xcode"), locator), QStringLiteral("Xcode"));
    EXPECT_EQ(applicationName(QStringLiteral("com.apple.iphonesimulator"), locator), QStringLiteral("Simulator"));
    EXPECT_EQ(applicationName(QStringLiteral("com.docker.docker"), locator), QStringLiteral("Docker"));
    EXPECT_EQ(applicationName(QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService"), locator),
              QStringLiteral("Its app"));
}

} // namespace
} // namespace corvane
