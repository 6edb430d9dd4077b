/*
 * Checks how ownership of an application's files is decided and what a report says is still on
 * disk after a removal. The ownership tests build an index from application descriptors, give it
 * to a resolver and compare its answer for a path with exclusive, shared or the default value;
 * they create no files of their own. The residue tests lay out real folders below a temporary
 * root, since the verifier looks at the disk, and compare the counts, coverage and paths in its
 * report. Reading identifiers from paths and matching names are tested directly, without a
 * resolver or verifier object. Lists are compared with their order, so a changed sort order fails
 * here too.
 */
#include "UninstallerFixtures.h"

#include "support/TemporaryDirectory.h"
#include "tools/applications/ApplicationExclusivityResolver.h"
#include "tools/applications/ApplicationNamedPlaces.h"
#include "tools/applications/ApplicationResidueVerifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

using namespace uninstaller_fixtures;
using Evidence = ApplicationOwnershipEvidence;
using Category = ApplicationDataCategory;
using Level = ApplicationExclusivityLevel;

// An exclusive answer carries an empty set of other owners.
ApplicationExclusivity exclusive()
{
    return {Level::exclusive, {}};
}

// The set leaves out the application being asked about: with the owners com.a.app and com.b.app, a
// question from com.a.app expects just com.b.app here.
ApplicationExclusivity shared(QSet<QString> others)
{
    return {Level::shared, std::move(others)};
}

TEST(OwnershipTest, AnIdentifierClaimedByTwoApplicationsIsSharedForBoth)
{
    // A lists B's identifier as one of its own nested bundles.
    const InstalledApplicationDescriptor a = application(QStringLiteral("com.a.app"), {QStringLiteral("com.b.app")});
    const InstalledApplicationDescriptor b = application(QStringLiteral("com.b.app"));
    const InstalledApplicationOwnershipIndex index({a, b});
    // The claim runs one way. A's list of related identifiers adds A as an owner of com.b.app
    // beside B itself, while com.a.app keeps a single owner because B lists nothing.
    EXPECT_EQ(index.bundleOwners.value(QStringLiteral("com.b.app")),
              (QSet<QString>{QStringLiteral("com.a.app"), QStringLiteral("com.b.app")}));
    EXPECT_EQ(index.bundleOwners.value(QStringLiteral("com.a.app")), QSet<QString>{QStringLiteral("com.a.app")});

    const ApplicationExclusivityResolver resolver{index};
    const ApplicationFileCandidate preferences = candidate(library + QStringLiteral("/Preferences/com.b.app.plist"));
    const Evidence evidence = Evidence::exactBundleIdentifier(Category::preferences);
    // Path and evidence are the same in both calls and just the asking application changes. The
    // name com.b.app.plist loses its ending to give com.b.app, whose owners are A and B; taking
    // out the asker leaves the other one.
    EXPECT_EQ(resolver.resolve(preferences, evidence, a), shared({QStringLiteral("com.b.app")}));
    EXPECT_EQ(resolver.resolve(preferences, evidence, b), shared({QStringLiteral("com.a.app")}));
}

// Owners are told apart by bundle identifier and not by where the bundle lies. Both descriptors
// claim com.a.app and the group G, so each of those has the one owner com.a.app, and nobody is
// left once the asker is taken out. Counting by path would make a second copy block the removal of
// the data of both.
TEST(OwnershipTest, TwoInstalledCopiesOfOneApplicationAreOneOwner)
{
    InstalledApplicationDescriptor copy = application(QStringLiteral("com.a.app"), {}, {QStringLiteral("G")});
    InstalledApplicationDescriptor other = copy;
    other.bundleURL = home + QStringLiteral("/Applications/A.app");
    const ApplicationExclusivityResolver resolver{InstalledApplicationOwnershipIndex({copy, other})};

    EXPECT_EQ(resolver.resolve(candidate(library + QStringLiteral("/Caches/com.a.app")),
                               Evidence::exactBundleIdentifier(Category::cache), copy),
              exclusive());
    EXPECT_EQ(resolver.resolve(candidate(library + QStringLiteral("/Group Containers/G")),
                               Evidence::exactApplicationGroupIdentifier(), copy),
              exclusive());
}

// Runs a table of places through one resolver, with com.a.app asking about names that mostly
// belong to com.b.app. A result of shared shows that the name was read as an identifier or group
// of the other application; exclusive shows that no other owner was found for what was read.
TEST(OwnershipTest, ItemsResolveByTheNameTheirEvidenceReads)
{
    const InstalledApplicationDescriptor app = application(QStringLiteral("com.a.app"), {}, {QStringLiteral("G")});
    const InstalledApplicationDescriptor other =
        application(QStringLiteral("com.b.app"), {QStringLiteral("com.b.app.helper")}, {QStringLiteral("G")});
    const ApplicationExclusivityResolver resolver{InstalledApplicationOwnershipIndex({app, other})};
    // The helper's identifier resolves to this owner as well: the set names the application that
    // claims com.b.app.helper, not the helper.
    const QSet<QString> otherApp{QStringLiteral("com.b.app")};

    struct Case {
        const char* place; // below the Library
        Evidence evidence;
        // An empty pair of braces in the table stands for the default value, which is neither of
        // the two helpers' answers: the resolver has not decided.
        ApplicationExclusivity expected;
    };
    // For cookies and HTTP storage the ending .binarycookies may be there or not, so both
    // spellings reach com.b.app. Preferences, launch agents and saved state need theirs. In the
    // row with two group folders the answer is exclusive although G is shared with com.b.app,
    // which shows that H was looked up and not G. The last two rows use a cache path that
    // com.b.app owns: without evidence it stays undecided, and bundle evidence makes it exclusive
    // whatever the path says.
    const std::vector<Case> cases{
        {"Cookies/com.b.app.binarycookies", Evidence::exactBundleIdentifier(Category::cookies), shared(otherApp)},
        {"Cookies/com.b.app", Evidence::exactBundleIdentifier(Category::cookies), shared(otherApp)},
        {"HTTPStorages/com.b.app.helper", Evidence::exactBundleIdentifier(Category::httpStorage), shared(otherApp)},
        {"HTTPStorages/com.b.app.binarycookies", Evidence::exactBundleIdentifier(Category::httpStorage),
         shared(otherApp)},
        {"LaunchAgents/com.b.app.plist", Evidence::exactBundleIdentifier(Category::launchAgent), shared(otherApp)},
        {"Saved Application State/com.b.app.savedState", Evidence::exactBundleIdentifier(Category::savedState),
         shared(otherApp)},
        // Without the ending the name names no identifier, so nothing can be shared.
        {"Preferences/com.b.app", Evidence::exactBundleIdentifier(Category::preferences), exclusive()},
        {"Saved Application State/com.b.app", Evidence::exactBundleIdentifier(Category::savedState), exclusive()},
        // Suffixes are read case-sensitively.
        {"Preferences/com.b.app.PLIST", Evidence::exactBundleIdentifier(Category::preferences), exclusive()},
        // The evidence's place decides how the name is read: as a cache the ending stays.
        {"Preferences/com.b.app.plist", Evidence::exactBundleIdentifier(Category::cache), exclusive()},
        {"Caches/com.a.app", Evidence::exactBundleIdentifier(Category::cache), exclusive()},
        {"Caches/unknown.app", Evidence::exactBundleIdentifier(Category::cache), exclusive()},
        {"Application Scripts/G", Evidence::exactApplicationGroupIdentifier(), shared(otherApp)},
        {"Group Containers/G/Library/Application Scripts/H", Evidence::exactApplicationGroupIdentifier(), exclusive()},
        {"Group Containers", Evidence::exactApplicationGroupIdentifier(), {}},
        {"Caches/com.b.app", Evidence::none(), {}},
        {"Caches/com.b.app", Evidence::applicationBundle(), exclusive()},
    };
    for (const Case& c : cases) {
        const ApplicationFileCandidate place = candidate(library + QLatin1Char('/') + QString::fromUtf8(c.place));
        EXPECT_EQ(resolver.resolve(place, c.evidence, app), c.expected) << c.place;
    }
}

// A default-constructed resolver has no index to ask. An identifier or bundle match then still
// counts as exclusive, but a group may belong to several applications, so without an index its
// answer stays at the default. A missing index must not turn a group into something that looks
// exclusive.
TEST(OwnershipTest, WithoutAnIndexOnlyGroupEvidenceIsUndecided)
{
    const InstalledApplicationDescriptor app = application(QStringLiteral("com.a.app"), {}, {QStringLiteral("G")});
    const ApplicationExclusivityResolver resolver;
    EXPECT_EQ(resolver.resolve(candidate(library + QStringLiteral("/Group Containers/G")),
                               Evidence::exactApplicationGroupIdentifier(), app),
              ApplicationExclusivity{});
    EXPECT_EQ(resolver.resolve(candidate(library + QStringLiteral("/Caches/com.a.app")),
                               Evidence::exactBundleIdentifier(Category::cache), app),
              exclusive());
    EXPECT_EQ(resolver.resolve(candidate(app.bundleURL), Evidence::applicationBundle(), app), exclusive());
    EXPECT_EQ(resolver.resolve(candidate(library + QStringLiteral("/Caches/x")), Evidence::none(), app),
              ApplicationExclusivity{});
}

// Covers the two path readers on their own. Both answer with no value, rather than an empty name,
// when the path names no group or identifier, so that callers can tell the two apart.
TEST(OwnershipTest, GroupAndBundleIdentifiersAreReadFromPaths)
{
    using Resolver = ApplicationExclusivityResolver;
    // The name directly below the group folder counts, however deep the path goes on. Where
    // Application Scripts follows below Group Containers, the name after Application Scripts wins.
    // The row with dots comes down to /L/Group Containers/G/Application Scripts/H before it is
    // read, trailing slash included. A group folder with nothing below it gives no value, and the
    // folder names are compared with their case.
    const std::vector<std::pair<const char*, std::optional<QString>>> groups{
        {"/L/Group Containers/G", QStringLiteral("G")},
        {"/L/Group Containers/G/deeper/file", QStringLiteral("G")},
        {"/L/Group Containers/G/Application Scripts/H", QStringLiteral("H")},
        {"/L/Group Containers/G/./x/../Application Scripts/H/", QStringLiteral("H")},
        {"/L/Group Containers", std::nullopt},
        {"/L/G/Application Scripts", std::nullopt},
        {"/L/group containers/G", std::nullopt},
        {"/L/Caches/G", std::nullopt},
    };
    for (const auto& [path, expected] : groups)
        EXPECT_EQ(Resolver::applicationGroupIdentifier(QString::fromUtf8(path)), expected) << path;

    // One ending comes off at most, so ID.plist.plist gives ID.plist. The category picks the
    // ending: the same ID.plist that becomes ID under preferences stays whole under logs, where no
    // ending is expected.
    const std::vector<std::tuple<const char*, Category, std::optional<QString>>> identifiers{
        {"/L/Preferences/ID.plist", Category::preferences, QStringLiteral("ID")},
        {"/L/Preferences/ID.plist.plist", Category::preferences, QStringLiteral("ID.plist")},
        {"/L/Preferences/ID", Category::preferences, std::nullopt},
        {"/L/LaunchAgents/ID.plist", Category::launchAgent, QStringLiteral("ID")},
        {"/L/Saved Application State/ID.savedState", Category::savedState, QStringLiteral("ID")},
        {"/L/Saved Application State/ID.savedstate", Category::savedState, std::nullopt},
        {"/L/Cookies/ID.binarycookies", Category::cookies, QStringLiteral("ID")},
        {"/L/HTTPStorages/ID", Category::httpStorage, QStringLiteral("ID")},
        {"/L/Logs/ID.plist", Category::logs, QStringLiteral("ID.plist")},
    };
    for (const auto& [path, category, expected] : identifiers)
        EXPECT_EQ(Resolver::bundleIdentifier(QString::fromUtf8(path), category), expected) << path;
}

// Gives each test its own temporary root with a Library path and an application bundle on disk.
// The members are initialized in the order they are declared, and both libraryRoot and app use
// root, so root has to stay first.
class ResidueTest : public ::testing::Test {
protected:
    test::TemporaryDirectory root;
    QString libraryRoot = root.filePath(QStringLiteral("home/Library"));
    // The bundle folder is really created, so a test that doesn't remove it finds it among the
    // remaining places. The group G adds two places to the thirteen for the identifier.
    InstalledApplicationDescriptor app = [this] {
        InstalledApplicationDescriptor made = application(QStringLiteral("com.a.app"), {}, {QStringLiteral("G")});
        made.bundleURL = root.makeDirectory(QStringLiteral("Applications/A.app"));
        return made;
    }();

    // Makes an item as a review would hand it to the verifier. The path need not exist; several
    // tests pass places that are gone or that were never made in this form.
    OwnedApplicationItem item(const QString& url, Category category, Level exclusivity = Level::exclusive)
    {
        OwnedApplicationItem made =
            recommendedItem(candidate(url), category, Evidence::exactBundleIdentifier(category));
        made.exclusivity = exclusivity;
        return made;
    }
};

// Follows one removal through three reports: before it, after the data has gone and after the
// bundle has gone too. The items overlap with the places derived from the application, which must
// not make a place count or appear twice.
TEST_F(ResidueTest, ReportsWhatIsLeftOfEachPlaceOnce)
{
    const QString caches = root.makeDirectory(QStringLiteral("home/Library/Caches/com.a.app"));
    const QString sharedGroup = root.makeDirectory(QStringLiteral("home/Library/Group Containers/G"));
    const QString elsewhere = root.makeDirectory(QStringLiteral("elsewhere"));
    const QString scripts = libraryRoot + QStringLiteral("/Application Scripts/G");
    root.makeDirectory(QStringLiteral("home/Library/Application Scripts"));
    // The link needs its parent folder, made just above, and points at a folder that exists. It
    // stands at the place where the group's scripts are expected.
    ASSERT_TRUE(QFile::link(elsewhere, scripts));

    OwnedApplicationItem bundle = item(app.bundleURL, Category::application);
    // Marked as shared like the group container, but this one is a link. The report below still
    // looks at it and lists it, so a shared level alone does not take a link out of the
    // inspection.
    OwnedApplicationItem sharedLink = item(scripts, Category::applicationScripts, Level::shared);
    sharedLink.candidate.isSymbolicLink = true;
    sharedLink.candidate.containsSymbolicLink = true;
    const QList<OwnedApplicationItem> items{
        bundle,
        item(caches, Category::cache),
        item(sharedGroup, Category::groupContainer, Level::shared),
        sharedLink,
    };

    const ApplicationResidueReport before = ApplicationResidueVerifier{libraryRoot}.verify(app, items);
    // The bundle and thirteen places for the identifier and two for the group, less the shared
    // group container; the items repeat places already counted.
    EXPECT_EQ(before.inspectedLocationCount, 15);
    // Two items have the shared level and one is counted: the group container. The link is not.
    EXPECT_EQ(before.sharedItemCount, 1);
    // The order is that of the paths, not that of the items or of the derived places, where the
    // cache comes before the scripts.
    EXPECT_EQ(before.remainingVerifiedURLs, (QStringList{app.bundleURL, scripts, caches}));
    EXPECT_EQ(before.userLibraryCoverage, ApplicationResidueCoverage::inspected);
    EXPECT_EQ(before.systemLibraryCoverage, ApplicationResidueCoverage::unavailable);
    EXPECT_EQ(before.cloudDataCoverage, ApplicationResidueCoverage::excluded);

    // Removes the link itself; the folder it points to stays.
    ASSERT_TRUE(QFile::remove(scripts));
    ASSERT_TRUE(QDir(caches).removeRecursively());
    const ApplicationResidueReport afterData = ApplicationResidueVerifier{libraryRoot}.verify(app, items);
    // The shared group container is still on disk here and is not reported as left behind, because
    // it is not this application's to remove.
    EXPECT_EQ(afterData.remainingVerifiedURLs, QStringList{app.bundleURL});

    ASSERT_TRUE(QDir(app.bundleURL).removeRecursively());
    EXPECT_TRUE(ApplicationResidueVerifier{libraryRoot}.verify(app, items).remainingVerifiedURLs.isEmpty());
}

// Pins down when the report must admit that it could not judge the group containers: the
// application has no known group identifiers and the folder has an entry. With no folder or an
// empty one there is nothing to miss, and with known groups the places can be looked up.
TEST_F(ResidueTest, GroupContainersAreUnlookedAtOnlyWithoutGroupIdentifiersAndWithSomeThere)
{
    // A copy without groups; the fixture's app keeps G for the last case.
    InstalledApplicationDescriptor unsigned_ = app;
    unsigned_.applicationGroupIdentifiers.clear();
    const QString groupContainers = libraryRoot + QStringLiteral("/Group Containers");
    const struct {
        const char* name;
        const InstalledApplicationDescriptor* application;
        QStringList entries; // in Group Containers
        bool folder; // whether Group Containers exists
        ApplicationResidueCoverage coverage;
    } cases[] = {
        {"no Group Containers folder", &unsigned_, {}, false, ApplicationResidueCoverage::inspected},
        {"an empty Group Containers folder", &unsigned_, {}, true, ApplicationResidueCoverage::inspected},
        // Named by the maker's team, which only a code signature tells.
        {"a team's group container, no group identifiers",
         &unsigned_,
         {"ABCDE12345.com.a.shared"},
         true,
         ApplicationResidueCoverage::unavailable},
        {"a team's group container, the groups known",
         &app,
         {"ABCDE12345.com.a.shared"},
         true,
         ApplicationResidueCoverage::inspected},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears what the case before left, so that the folder exists just when this case asks for
        // it.
        QDir(groupContainers).removeRecursively();
        if (testCase.folder) {
            ASSERT_TRUE(QDir().mkpath(groupContainers));
        }
        for (const QString& entry : testCase.entries)
            ASSERT_TRUE(QDir().mkpath(groupContainers + u'/' + entry));
        const ApplicationResidueReport report = ApplicationResidueVerifier{libraryRoot}.verify(
            *testCase.application, {item(app.bundleURL, Category::application)});
        EXPECT_EQ(report.groupContainerCoverage, testCase.coverage);
        // The verifier may read the entries but must leave them where they are.
        for (const QString& entry : testCase.entries)
            EXPECT_TRUE(QFileInfo::exists(groupContainers + u'/' + entry)) << "only looked at";
    }
}

// An application that names some of its folders after itself rather than its identifier: they
// are never counted as looked at, nor among the places left behind, and never touched.
TEST_F(ResidueTest, LibraryEntriesCarryingOnlyTheNameAreToldApartAndLeftAlone)
{
    // The name and the identifier are chosen to differ: zoom.us is the name and us.zoom.xos the
    // identifier. Nothing that starts with the name can be mistaken for a place of the identifier.
    InstalledApplicationDescriptor zoom = application(QStringLiteral("us.zoom.xos"));
    zoom.bundleURL = root.makeDirectory(QStringLiteral("Applications/zoom.us.app"));
    zoom.displayName = QStringLiteral("zoom.us");
    // The rows with nameOnly set are what the report should list, four in all. The match ignores
    // case, as ZOOM.US.plist shows, and goes by the start of the name: zoominstall.log begins with
    // the first word zoom, while zoo.log falls one letter short. Entries are taken from directly
    // inside a data folder, so data.db in the first row is not listed, though its folder is.
    const struct {
        const char* path; // below the Library
        bool file;
        bool nameOnly;
    } entries[] = {
        {"Application Support/zoom.us/data.db", true, false},
        {"Application Support/zoom.us", false, true},
        {"Logs/zoom.us", false, true},
        {"Logs/zoominstall.log", true, true},
        {"Preferences/ZOOM.US.plist", true, true},
        {"Logs/.zoom.us.lock", true, false}, // hidden
        {"Logs/zoo.log", true, false},
        {"Application Support/Other/zoom.us", false, false}, // not an entry of the data folder
        {"Documents/zoom.us", false, false}, // not a data folder
        {"Caches/us.zoom.xos", false, false}, // tied by its identifier, looked at as such
    };
    // The first row already makes Application Support/zoom.us as a parent. Making it again in the
    // second row is fine, since mkpath succeeds for a folder that exists.
    for (const auto& entry : entries) {
        const QString path = libraryRoot + u'/' + QString::fromLatin1(entry.path);
        if (entry.file)
            root.writeFile(QStringLiteral("home/Library/") + QString::fromLatin1(entry.path), "x");
        else
            ASSERT_TRUE(QDir().mkpath(path));
    }
    // The removal took the bundle and left the cache; nothing it reviewed was the name's.
    ASSERT_TRUE(QDir(zoom.bundleURL).removeRecursively());
    const QString cache = libraryRoot + QStringLiteral("/Caches/us.zoom.xos");
    const ApplicationResidueReport report = ApplicationResidueVerifier{libraryRoot}.verify(
        zoom, {item(zoom.bundleURL, Category::application), item(cache, Category::cache)});

    QStringList expected;
    for (const auto& entry : entries) {
        if (entry.nameOnly)
            expected.append(libraryRoot + u'/' + QString::fromLatin1(entry.path));
    }
    // The table is in no particular order, and the report is expected in ascending path order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(report.nameOnlyPlaces, expected);
    EXPECT_EQ(report.remainingVerifiedURLs, QStringList{cache}) << "only places tied to it are left behind";
    // There are no groups here, so the sum has no group places. The cache item is one of the
    // thirteen and adds nothing.
    EXPECT_EQ(report.inspectedLocationCount, 1 + 13) << "the bundle and the places of its identifier";
    for (const auto& entry : entries)
        EXPECT_TRUE(QFileInfo::exists(libraryRoot + u'/' + QString::fromLatin1(entry.path))) << entry.path;

    // A reviewed item with that name is a place looked at, and a shared one is someone else's.
    const QString logs = libraryRoot + QStringLiteral("/Logs/zoom.us");
    const QString support = libraryRoot + QStringLiteral("/Application Support/zoom.us");
    // Both items lie at places that the first report listed by name alone. Once reviewed they
    // leave that list: the exclusive one moves to the remaining places, and the shared one is
    // simply no longer listed there.
    const ApplicationResidueReport reviewed = ApplicationResidueVerifier{libraryRoot}.verify(
        zoom, {item(logs, Category::logs), item(support, Category::applicationSupport, Level::shared)});
    EXPECT_FALSE(reviewed.nameOnlyPlaces.contains(logs));
    EXPECT_FALSE(reviewed.nameOnlyPlaces.contains(support));
    EXPECT_TRUE(reviewed.remainingVerifiedURLs.contains(logs));
}

// Tries names against two applications: one whose first words are long enough to stand alone, and
// one whose first word, Go, is not. For the second the whole name Go Music has to be at the start
// of the entry.
TEST(ApplicationNamedPlacesTest, ANameIsTheBundleOrDisplayNameOrItsFirstWordOfFourOrMore)
{
    InstalledApplicationDescriptor app = application(QStringLiteral("com.google.Chrome"));
    app.bundleURL = QStringLiteral("/Applications/Google Chrome.app");
    app.displayName = QStringLiteral("Chrome Browser");
    InstalledApplicationDescriptor go = application(QStringLiteral("com.example.go"));
    go.bundleURL = QStringLiteral("/Applications/Go Music.APP");
    go.displayName = QStringLiteral("Go Music");
    const struct {
        const InstalledApplicationDescriptor* application;
        const char* entry;
        bool carries;
    } cases[] = {
        {&app, "Google Chrome", true},
        {&app, "google", true}, // the bundle name's first word
        {&app, "Chrome Browser Helper.log", true},
        {&app, "chrome", true}, // the display name's first word
        {&app, "Goo", false},
        {&app, "com.google.Chrome", false}, // an identifier, which the places of identifiers cover
        {&go, "Go Music", true},
        {&go, "go music.plist", true}, // ".APP" comes off whatever its case
        {&go, "Gopher", false}, // "Go" is too short a word to stand for the application
        {&go, "Go", false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(
            application_named_places::carriesApplicationName(QString::fromUtf8(testCase.entry), *testCase.application),
            testCase.carries)
            << testCase.entry;
    }
    // One Unicode form of "é" in the bundle name, the other in the entry.
    InstalledApplicationDescriptor cafe = application(QStringLiteral("com.example.cafe"));
    // The bundle name holds a plain e followed by a combining accent, the entry a single capital
    // letter with its accent. They match only if both are brought to one Unicode form and compared
    // without case.
    cafe.bundleURL = QStringLiteral("/Applications/Cafe\u0301.app");
    // With no display name, the match has to come from the bundle name.
    cafe.displayName = QString();
    EXPECT_TRUE(application_named_places::carriesApplicationName(QStringLiteral("CAF\u00C9 Logs"), cafe));
}

// An item below a known place is a place of its own. The same path written with a closing dot, and
// a Library path with a trailing slash, must come down to the same places, or the count would
// grow.
TEST_F(ResidueTest, AnItemOutsideTheLibraryPlacesAddsOnePlace)
{
    // Making the subfolder also makes Caches/com.a.app, which is why that place is among the
    // remaining ones below.
    const QString extra = root.makeDirectory(QStringLiteral("home/Library/Caches/com.a.app/sub"));
    const QList<OwnedApplicationItem> items{item(extra, Category::cache),
                                            item(extra + QStringLiteral("/."), Category::cache)};
    const ApplicationResidueReport report =
        ApplicationResidueVerifier{libraryRoot + QStringLiteral("/")}.verify(app, items);
    // The bundle, then thirteen places for the identifier and two for the group, then the
    // subfolder once for its two spellings: 17.
    EXPECT_EQ(report.inspectedLocationCount, 1 + 15 + 1);
    // The bundle is listed although no item names it; the verifier takes it from the application.
    EXPECT_EQ(report.remainingVerifiedURLs,
              (QStringList{app.bundleURL, libraryRoot + QStringLiteral("/Caches/com.a.app"), extra}));
}

} // namespace
} // namespace corvane
