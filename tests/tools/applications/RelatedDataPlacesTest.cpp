/*
 * Checks the list of Library places that the locator derives from an application's identifiers and
 * groups. The tests pass descriptors to it and compare paths, categories and folder flags, first
 * as whole counts and then place by place; they create nothing on disk. Order matters throughout:
 * places come identifier by identifier, with the group places after them. The last two tests cover
 * input that must not add places, namely repeated names and identifiers that are not plain folder
 * names.
 */
#include "UninstallerFixtures.h"

#include "tools/applications/ApplicationRelatedDataLocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

using namespace uninstaller_fixtures;

// The places below the Library, without its path.
QStringList relativePlaces(const QList<ApplicationRelatedDataLocation>& locations)
{
    // A place outside the Library is reported but does not stop the loop, so the returned list
    // always has as many entries as the input and indexes into one fit the other.
    QStringList places;
    for (const ApplicationRelatedDataLocation& location : locations) {
        EXPECT_TRUE(location.url.startsWith(library + QLatin1Char('/'))) << location.url.toStdString();
        // The extra one skips the slash after the Library path.
        places.append(location.url.mid(library.size() + 1));
    }
    return places;
}

// Three identifiers and one group give 3 * 13 + 2 = 41 places. The identifiers come in ascending
// order, so com.c.app is last although it is the application's own.
TEST(RelatedDataPlacesTest, ThirteenPlacesPerIdentifierThenTwoPerGroup)
{
    const ApplicationRelatedDataLocator locator{library};
    const QList<ApplicationRelatedDataLocation> locations = locator.locations(application(
        QStringLiteral("com.c.app"), {QStringLiteral("com.b.x"), QStringLiteral("com.a.y")}, {QStringLiteral("G")}));
    const QStringList places = relativePlaces(locations);

    // Stops the test on a mismatch, because the indexes below reach up to 40.
    ASSERT_EQ(places.size(), 41);
    EXPECT_EQ(places.first(), QStringLiteral("Application Support/com.a.y"));
    // Each identifier fills a block of thirteen, so the blocks begin at 0, 13 and 26 and the
    // group's places at 39.
    EXPECT_EQ(places.at(13), QStringLiteral("Application Support/com.b.x"));
    EXPECT_EQ(places.at(26), QStringLiteral("Application Support/com.c.app"));
    EXPECT_EQ(places.at(39), QStringLiteral("Group Containers/G"));
    EXPECT_EQ(places.at(40), QStringLiteral("Application Scripts/G"));
    EXPECT_EQ(locations.at(39).category, ApplicationDataCategory::groupContainer);
    EXPECT_EQ(locations.at(40).category, ApplicationDataCategory::applicationScripts);
}

// Spells out one block in full. HTTP storage and cookies have two places each, a folder and a
// .binarycookies file, which is how eleven categories make thirteen places.
TEST(RelatedDataPlacesTest, EachIdentifierGetsTheLibraryPlacesInOrder)
{
    const ApplicationRelatedDataLocator locator{library};
    const QList<ApplicationRelatedDataLocation> locations = locator.locations(application(QStringLiteral("ID")));

    struct Expected {
        const char* place;
        ApplicationDataCategory category;
        bool isDirectory;
    };
    const std::vector<Expected> expected{
        {"Application Support/ID", ApplicationDataCategory::applicationSupport, true},
        {"Caches/ID", ApplicationDataCategory::cache, true},
        {"Containers/ID", ApplicationDataCategory::container, true},
        {"Preferences/ID.plist", ApplicationDataCategory::preferences, false},
        {"Saved Application State/ID.savedState", ApplicationDataCategory::savedState, true},
        {"WebKit/ID", ApplicationDataCategory::webKit, true},
        {"HTTPStorages/ID", ApplicationDataCategory::httpStorage, true},
        {"HTTPStorages/ID.binarycookies", ApplicationDataCategory::httpStorage, false},
        {"Cookies/ID.binarycookies", ApplicationDataCategory::cookies, false},
        {"Cookies/ID", ApplicationDataCategory::cookies, true},
        {"Logs/ID", ApplicationDataCategory::logs, true},
        {"Application Scripts/ID", ApplicationDataCategory::applicationScripts, true},
        {"LaunchAgents/ID.plist", ApplicationDataCategory::launchAgent, false},
    };
    // The sizes must agree before the loop, which reads both lists by the same index.
    ASSERT_EQ(locations.size(), qsizetype(expected.size()));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ApplicationRelatedDataLocation& location = locations.at(qsizetype(index));
        EXPECT_EQ(location.url, library + QLatin1Char('/') + QString::fromUtf8(expected[index].place));
        EXPECT_EQ(location.category, expected[index].category) << expected[index].place;
        EXPECT_EQ(location.isDirectory, expected[index].isDirectory) << expected[index].place;
    }
}

// The repeated identifier adds no second block. The group adds two places, of which Application
// Scripts/com.a.app is already in the identifier's block, so the total is 13 + 2 - 1 = 14.
TEST(RelatedDataPlacesTest, APlaceNamedTwiceIsListedOnceAtItsFirstOccurrence)
{
    // The identifier is repeated among the related ones and is also a group.
    const ApplicationRelatedDataLocator locator{library + QStringLiteral("/")};
    const QList<ApplicationRelatedDataLocation> locations = locator.locations(
        application(QStringLiteral("com.a.app"), {QStringLiteral("com.a.app")}, {QStringLiteral("com.a.app")}));
    const QStringList places = relativePlaces(locations);

    ASSERT_EQ(places.size(), 14);
    EXPECT_EQ(places.count(QStringLiteral("Application Scripts/com.a.app")), 1);
    EXPECT_EQ(locations.at(places.indexOf(QStringLiteral("Application Scripts/com.a.app"))).category,
              ApplicationDataCategory::applicationScripts);
    // The kept scripts place stays inside the identifier's block, which leaves the group container
    // alone at the end.
    EXPECT_EQ(places.last(), QStringLiteral("Group Containers/com.a.app"));
}

// Joined to Library/Caches, ../../Documents would lead to the Documents folder beside the Library,
// and the group ../Keychains would lead to Library/Keychains. A group named with a single dot
// would stand for the whole Group Containers folder.
TEST(RelatedDataPlacesTest, IdentifiersThatAreNotSingleNamesNameNoPlace)
{
    // Identifiers come from the bundle: one that climbs out of its Library folder must not make
    // the Documents folder a place of the application.
    const ApplicationRelatedDataLocator locator{library};
    const QList<ApplicationRelatedDataLocation> locations = locator.locations(
        application(QStringLiteral("com.a.app"), {QStringLiteral("../../Documents"), QStringLiteral(".."), QString()},
                    {QStringLiteral("../Keychains"), QStringLiteral(".")}));
    const QStringList places = relativePlaces(locations);

    // Just the block of com.a.app is left. The bad identifiers and groups are dropped without an
    // error and without taking the good identifier with them.
    EXPECT_EQ(places.size(), 13);
    // A place either ends with the identifier or has an ending such as .plist after it.
    for (const QString& place : places)
        EXPECT_TRUE(place.endsWith(QStringLiteral("com.a.app")) || place.contains(QStringLiteral("com.a.app.")))
            << place.toStdString();
}

} // namespace
} // namespace corvane
