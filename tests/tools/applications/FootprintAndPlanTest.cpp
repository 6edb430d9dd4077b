/*
 * Checks the way from a path to an uninstall plan. A resolver turns a candidate's path into
 * ownership evidence, the footprint calculator keeps the owned candidates as ordered items, and a
 * plan is made from a footprint and a set of item ids. The plan judges the items again, so one
 * turned to shared after the calculation is still refused. The calculator tests work on made-up
 * paths, while PlanTest creates bundle folders below a temporary root, because making a plan looks
 * for the bundle on disk. A refusal is a thrown planning error whose case tells which check
 * failed.
 */
#include "UninstallerFixtures.h"

#include "platform/foundation/SystemLocations.h"
#include "support/TemporaryDirectory.h"
#include "tools/applications/ApplicationFootprint.h"
#include "tools/applications/ApplicationFootprintCalculator.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"
#include "tools/applications/DeterministicApplicationOwnershipResolver.h"
#include "tools/applications/InstalledApplicationOwnershipIndex.h"
#include "tools/applications/SafeUninstallCandidate.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

using namespace uninstaller_fixtures;
using Evidence = ApplicationOwnershipEvidence;
using Category = ApplicationDataCategory;
using PlanningError = ApplicationUninstallPlanningError;

TEST(FootprintAndPlanTest, EvidenceComesFromTheBundleOrAnExactNameAfterTheLastLibrary)
{
    // The helper identifier counts like the main one: Containers/com.a.helper gives container
    // evidence. The group G gives group evidence only, and only below the two folders that hold
    // groups.
    const InstalledApplicationDescriptor app =
        application(QStringLiteral("com.a.app"), {QStringLiteral("com.a.helper")}, {QStringLiteral("G")});
    struct Case {
        QString path;
        Evidence expected;
    };
    // Rows built with this share the library folder and differ in what follows it. The rows
    // written out in full test places that do not start there.
    const auto place = [](const char* relative) { return library + QLatin1Char('/') + QString::fromUtf8(relative); };
    // What follows the last Library folder decides. Containers/com.a.app/Data/Library/Caches/other
    // is read as Caches/other and so belongs to nobody, although it lies inside the application's
    // own container. A name must match exactly, with its case and with the ending its folder asks
    // for: Preferences needs .plist, HTTPStorages and Cookies take the bare name or
    // .binarycookies. Caches/com.a.app/sub/file still counts as cache, but nothing below an entry
    // of Cookies or LaunchAgents does.
    const std::vector<Case> cases{
        {app.bundleURL, Evidence::applicationBundle()},
        {app.bundleURL + QStringLiteral("/"), Evidence::applicationBundle()},
        {place("Containers/com.a.helper"), Evidence::exactBundleIdentifier(Category::container)},
        {place("Containers/com.a.app/Data/Library/Caches/other"), Evidence::none()},
        {QStringLiteral("/Volumes/B/Library/Containers/other/Data/Library/Caches/com.a.app"),
         Evidence::exactBundleIdentifier(Category::cache)},
        {place("Group Containers/G"), Evidence::exactApplicationGroupIdentifier()},
        {place("Group Containers/com.a.app"), Evidence::none()},
        {place("Caches/com.a.app/sub/file"), Evidence::exactBundleIdentifier(Category::cache)},
        {place("Caches/COM.A.APP"), Evidence::none()},
        {place("Application Support/com.a.app"), Evidence::exactBundleIdentifier(Category::applicationSupport)},
        {place("Preferences/com.a.app.plist"), Evidence::exactBundleIdentifier(Category::preferences)},
        {place("Preferences/ByHost/com.a.app.plist"), Evidence::none()},
        {place("Preferences/com.a.app"), Evidence::none()},
        {place("Saved Application State/com.a.app.savedState"), Evidence::exactBundleIdentifier(Category::savedState)},
        {place("WebKit/com.a.app"), Evidence::exactBundleIdentifier(Category::webKit)},
        {place("HTTPStorages/com.a.app"), Evidence::exactBundleIdentifier(Category::httpStorage)},
        {place("HTTPStorages/com.a.app.binarycookies"), Evidence::exactBundleIdentifier(Category::httpStorage)},
        {place("Cookies/com.a.app"), Evidence::exactBundleIdentifier(Category::cookies)},
        {place("Cookies/com.a.app.binarycookies"), Evidence::exactBundleIdentifier(Category::cookies)},
        {place("Cookies/com.a.app/inside"), Evidence::none()},
        {place("Logs/com.a.app"), Evidence::exactBundleIdentifier(Category::logs)},
        {place("Application Scripts/com.a.app"), Evidence::exactBundleIdentifier(Category::applicationScripts)},
        {place("Application Scripts/G"), Evidence::exactApplicationGroupIdentifier()},
        {place("LaunchAgents/com.a.app.plist"), Evidence::exactBundleIdentifier(Category::launchAgent)},
        {place("LaunchAgents/com.a.app.plist/x"), Evidence::none()},
        {place("Caches"), Evidence::none()},
        {QStringLiteral("/opt/Caches/com.a.app"), Evidence::none()},
        {place("Unknown/com.a.app"), Evidence::none()},
    };
    const DeterministicApplicationOwnershipResolver resolver;
    // The path is printed with a mismatch, and the loop goes on, so one run shows all the rows
    // that fail.
    for (const Case& c : cases)
        EXPECT_EQ(resolver.evidence(candidate(c.path), app), c.expected) << c.path.toStdString();
}

// Six candidates go in and three items come out. The link standing in for the container, the cache
// with a link inside and the unowned cache are dropped. A link inside is accepted for the
// container and the group container.
TEST(FootprintAndPlanTest, FootprintKeepsOwnedPlacesOnceWithTheirLinksJudgedByPlace)
{
    const InstalledApplicationDescriptor app = application(QStringLiteral("com.a.app"), {}, {QStringLiteral("G")});
    const ApplicationFileCandidate bundle = candidate(app.bundleURL, 1000);
    // The first flag says that the place itself is a link, the second that a link is found in it.
    const ApplicationFileCandidate containerWithLinks =
        linkCandidate(library + QStringLiteral("/Containers/com.a.app"), false, true);
    const ApplicationFileCandidate containerThatIsALink =
        linkCandidate(library + QStringLiteral("/Containers/com.a.app"), true, true);
    const ApplicationFileCandidate groupWithLinks =
        linkCandidate(library + QStringLiteral("/Group Containers/G"), false, true);
    const ApplicationFileCandidate cachesWithALink =
        linkCandidate(library + QStringLiteral("/Caches/com.a.app"), false, true);
    const ApplicationFileCandidate unowned = candidate(library + QStringLiteral("/Caches/other"), 5);

    // The input is nearly the reverse of the expected order, so the calculator must sort. The
    // container that is a link also comes before the real one with the same path. It has to be
    // dropped before duplicates are, or the real container would be lost as the second of two.
    const ApplicationFootprint footprint = ApplicationFootprintCalculator().calculate(
        app, {containerThatIsALink, unowned, cachesWithALink, groupWithLinks, containerWithLinks, bundle},
        std::nullopt);
    QStringList ids;
    for (const OwnedApplicationItem& item : footprint.items)
        ids.append(item.id());
    // Ids are compared and not paths, because the two container candidates have the same path and
    // only the id tells which one was kept.
    EXPECT_EQ(ids, (QStringList{bundle.id, containerWithLinks.id, groupWithLinks.id}));
    EXPECT_EQ(footprint.items.at(0).category, Category::application);
    EXPECT_EQ(footprint.items.at(2).category, Category::groupContainer);
    // No listing of installed applications: a group cannot be decided, the rest is exclusive.
    EXPECT_EQ(footprint.items.at(2).exclusivity, ApplicationExclusivityLevel::unknown);
    // Unknown exclusivity does not remove the item from the footprint; it only moves it from
    // recommended to needing review.
    EXPECT_EQ(footprint.items.at(2).reviewStatus(), ApplicationItemReviewStatus::needsReview);
    EXPECT_EQ(footprint.items.at(1).reviewStatus(), ApplicationItemReviewStatus::recommended);
    for (const OwnedApplicationItem& item : footprint.items)
        EXPECT_EQ(item.removalSupport, ApplicationRemovalSupport::supported);
    // The three dropped candidates leave no advisory behind.
    EXPECT_TRUE(footprint.advisories.isEmpty());
}

// Five candidates of 10 bytes describe three places. The first candidate seen for a place stays
// and later ones are dropped, so a place is not counted twice in the sizes.
TEST(FootprintAndPlanTest, OnePlaceReachedByTwoPathsIsOneItem)
{
    const InstalledApplicationDescriptor app = application(QStringLiteral("com.a.app"));
    ApplicationFileCandidate first = candidate(library + QStringLiteral("/Caches/com.a.app"), 10);
    ApplicationFileCandidate second = candidate(library + QStringLiteral("/Application Support/com.a.app"), 10);
    ApplicationFileCandidate third = candidate(library + QStringLiteral("/Logs/com.a.app"), 10);
    // The loop goes over pointers because the three variables themselves must change; a loop over
    // values would set the identifier on copies.
    for (ApplicationFileCandidate* each : {&first, &second, &third})
        each->volumeIdentifier = QStringLiteral("2049");
    // All three are on the same volume, so the file identifier alone decides: the two with 77 are
    // one place in spite of different paths and categories, and 78 is another.
    first.fileResourceIdentifier = QStringLiteral("77");
    second.fileResourceIdentifier = QStringLiteral("77");
    third.fileResourceIdentifier = QStringLiteral("78");
    // Without identifiers the standardized path tells places apart.
    const ApplicationFileCandidate samePath = candidate(library + QStringLiteral("/WebKit/com.a.app"), 10);
    // The dot segment and the trailing slash disappear when the path is standardized, which leaves
    // the same path as above.
    const ApplicationFileCandidate samePathAgain = candidate(library + QStringLiteral("/WebKit/./com.a.app/"), 10);

    const ApplicationFootprint footprint =
        ApplicationFootprintCalculator().calculate(app, {first, second, third, samePath, samePathAgain}, std::nullopt);
    QStringList ids;
    for (const OwnedApplicationItem& item : footprint.items)
        ids.append(item.id());
    // The Caches path was given before the Application Support path, so it is the one that stays
    // for file 77.
    EXPECT_EQ(ids, (QStringList{first.id, third.id, samePath.id}));
    // Three places of 10 bytes; counting all five candidates would give 50.
    EXPECT_EQ(footprint.allocatedSize, 30);
}

// Category comes first in the order, then the path within a category. The numbers in names are
// compared as numbers: app2 stands before app10, while a plain text comparison would put app10
// first.
TEST(FootprintAndPlanTest, ItemsFollowTheStandardOrderAndAreSummedPerCategory)
{
    const InstalledApplicationDescriptor app =
        application(QStringLiteral("com.a.app"), {QStringLiteral("com.a.app2"), QStringLiteral("com.a.app10")});
    ApplicationFileCandidate cache10 = candidate(library + QStringLiteral("/Caches/com.a.app10"), 300);
    // This is the one candidate whose logical and allocated sizes differ, so the sums below show
    // which of the two was added up.
    cache10.logicalSize = 250;
    const ApplicationFileCandidate cache2 = candidate(library + QStringLiteral("/Caches/com.a.app2"), 200);
    const ApplicationFileCandidate logs = candidate(library + QStringLiteral("/Logs/com.a.app"), 40);

    const ApplicationFootprint footprint =
        ApplicationFootprintCalculator().calculate(app, {cache10, logs, cache2}, std::nullopt);
    QStringList paths;
    for (const OwnedApplicationItem& item : footprint.items)
        paths.append(item.candidate.url);
    EXPECT_EQ(paths, (QStringList{cache2.url, cache10.url, logs.url}));
    // Logical sizes are 250 + 200 + 40 = 490, allocated sizes 300 + 200 + 40 = 540.
    EXPECT_EQ(footprint.logicalSize, 490);
    EXPECT_EQ(footprint.allocatedSize, 540);
    // The sums per category use the allocated size: the caches give 300 + 200 = 500, where logical
    // sizes would give 450.
    EXPECT_EQ(footprint.bytesByCategory, (QMap<Category, qint64>{{Category::cache, 500}, {Category::logs, 40}}));

    // A category without items has no entry in the map, not an entry of zero.
    const ApplicationFootprint cachesOnly = ApplicationFootprintCalculator().calculate(app, {cache10, cache2}, {});
    EXPECT_EQ(cachesOnly.bytesByCategory, (QMap<Category, qint64>{{Category::cache, cachesOnly.allocatedSize}}));
}

TEST(FootprintAndPlanTest, AGroupAnotherApplicationDeclaresIsShared)
{
    const InstalledApplicationDescriptor app = application(QStringLiteral("com.a.app"), {}, {QStringLiteral("G")});
    const InstalledApplicationDescriptor other = application(QStringLiteral("com.b.app"), {}, {QStringLiteral("G")});
    const ApplicationFileCandidate scripts = candidate(library + QStringLiteral("/Application Scripts/G"), 8);
    const ApplicationFileCandidate cookies =
        candidate(library + QStringLiteral("/HTTPStorages/com.a.app.binarycookies"), 4);

    // The index lists the examined application too, as a full listing would. It must not count as
    // a second user of its own group, so only com.b.app is reported as a reference below.
    const ApplicationFootprint footprint = ApplicationFootprintCalculator().calculate(
        app, {scripts, cookies}, InstalledApplicationOwnershipIndex({app, other}));
    // The items are read by position below, so a wrong count has to end the test here.
    ASSERT_EQ(footprint.items.size(), 2);
    const OwnedApplicationItem& group = footprint.items.at(0);
    EXPECT_EQ(group.evidence, Evidence::exactApplicationGroupIdentifier());
    // A group's folder below Application Scripts is filed under group containers, not under
    // application scripts.
    EXPECT_EQ(group.category, Category::groupContainer);
    EXPECT_EQ(group.exclusivity, ApplicationExclusivityLevel::shared);
    EXPECT_EQ(group.referencedByApplications, QSet<QString>{QStringLiteral("com.b.app")});
    EXPECT_EQ(group.reviewStatus(), ApplicationItemReviewStatus::shared);
    const OwnedApplicationItem& storage = footprint.items.at(1);
    EXPECT_EQ(storage.evidence, Evidence::exactBundleIdentifier(Category::httpStorage));
    // With the same index, the identifier com.a.app is claimed by no other application, so this
    // item is exclusive while the group is not.
    EXPECT_EQ(storage.exclusivity, ApplicationExclusivityLevel::exclusive);
    EXPECT_TRUE(storage.referencedByApplications.isEmpty());
}

// Every row starts from the same recommended cache item and changes what its label names, so the
// changed field accounts for the result.
TEST(FootprintAndPlanTest, OnlyOwnedSelectableItemsWithoutForbiddenLinksAreSafe)
{
    struct Case {
        const char* what;
        // The change is made in place on the row's own item.
        std::function<void(OwnedApplicationItem&)> change;
        bool expected;
    };
    // An item that needs review can still be removed, because the user may decide on it. A shared
    // item, one without evidence and one whose removal is unsupported cannot be. A link inside is
    // judged by category: refused for a cache, accepted for a container and for the bundle.
    const std::vector<Case> cases{
        {"recommended", [](OwnedApplicationItem&) {}, true},
        {"needs review", [](OwnedApplicationItem& i) { i.exclusivity = ApplicationExclusivityLevel::unknown; }, true},
        {"shared", [](OwnedApplicationItem& i) { i.exclusivity = ApplicationExclusivityLevel::shared; }, false},
        {"no evidence", [](OwnedApplicationItem& i) { i.evidence = Evidence::none(); }, false},
        {"vendor removal", [](OwnedApplicationItem& i) { i.removalSupport = ApplicationRemovalSupport::unsupported; },
         false},
        {"a cache holding a link", [](OwnedApplicationItem& i) { i.candidate.containsSymbolicLink = true; }, false},
        {"a container holding a link",
         [](OwnedApplicationItem& i) {
             // Only the category changes and the path stays below Caches, so the rule about links
             // follows the item's category and not its path.
             i.category = Category::container;
             i.candidate.containsSymbolicLink = true;
         },
         true},
        {"a bundle holding a link",
         [](OwnedApplicationItem& i) {
             i.category = Category::application;
             i.candidate.containsSymbolicLink = true;
         },
         true},
        {"a group container that is a link",
         [](OwnedApplicationItem& i) {
             // Being a link is refused even where a link inside would be accepted, as the
             // footprint test shows for a group container.
             i.category = Category::groupContainer;
             i.candidate.isSymbolicLink = true;
             i.candidate.containsSymbolicLink = true;
         },
         false},
        {"below Downloads",
         [](OwnedApplicationItem& i) { i.candidate.url = home + QStringLiteral("/Downloads/A.app"); }, false},
        {"a name that only begins like a protected one",
         [](OwnedApplicationItem& i) { i.candidate.url = QStringLiteral("/Applications/Music.app"); }, true},
    };
    for (const Case& c : cases) {
        // The item is built anew for each row; otherwise the changes of earlier rows would add up.
        OwnedApplicationItem item = recommendedItem(candidate(library + QStringLiteral("/Caches/com.a.app")),
                                                    Category::cache, Evidence::exactBundleIdentifier(Category::cache));
        c.change(item);
        EXPECT_EQ(isSafeUninstallCandidate(item, protectedHomeFolderNames()), c.expected) << c.what;
    }
    // Pins the number of protected names, so a name added or taken away has to be noticed here as
    // well.
    EXPECT_EQ(protectedHomeFolderNames().size(), 6);
}

// Gives the plan tests a temporary root that stands for the whole system, with the home folder,
// Applications and System below it.
class PlanTest : public ::testing::Test {
protected:
    test::TemporaryDirectory root;
    // The root must be declared before this member: members are initialized in the order of their
    // declaration, and this one reads the root's path.
    SystemLocations system = SystemLocations::underRoot(root.path());
    // A fixed time lets a test compare the plan's creation time exactly.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);

    // Builds a footprint of the bundle, a cache and a log folder. The sizes 1000, 20 and 3 give a
    // different sum for every selection, so a byte total shows which items were chosen.
    ApplicationFootprint footprintAt(const QString& bundleRelative, bool makeBundle = true)
    {
        InstalledApplicationDescriptor app = application(QStringLiteral("com.a.app"));
        // Without makeBundle the path is only put together and no folder is created, which is how
        // a vanished bundle is set up. The cache and log folders are not created in either case.
        app.bundleURL = makeBundle ? root.makeDirectory(bundleRelative) : root.filePath(bundleRelative);
        const QString libraryRoot = root.filePath(QStringLiteral("home/Library"));
        return ApplicationFootprintCalculator().calculate(
            app,
            {candidate(app.bundleURL, 1000), candidate(libraryRoot + QStringLiteral("/Caches/com.a.app"), 20),
             candidate(libraryRoot + QStringLiteral("/Logs/com.a.app"), 3)},
            std::nullopt);
    }

    // Picks items by category, because the candidates are made inside footprintAt and a test does
    // not know their ids beforehand.
    static QSet<QString> idsOf(const ApplicationFootprint& footprint, std::initializer_list<Category> categories)
    {
        QSet<QString> ids;
        for (const OwnedApplicationItem& item : footprint.items) {
            if (std::find(categories.begin(), categories.end(), item.category) != categories.end())
                ids.insert(item.id());
        }
        return ids;
    }

    // Returns the case of the refusal, or nothing if a plan was made. Any other exception passes
    // through and fails the test.
    std::optional<PlanningError::Case> failure(const ApplicationFootprint& footprint, const QSet<QString>& selected)
    {
        try {
            ApplicationUninstallPlan::make(footprint, selected, now, system);
        } catch (const PlanningError& error) {
            return error.errorCase();
        }
        return std::nullopt;
    }
};

TEST_F(PlanTest, APlanHoldsTheSelectedItemsInFootprintOrder)
{
    const ApplicationFootprint footprint = footprintAt(QStringLiteral("Applications/A.app"));
    // A set has no order of its own, so the order of the plan's items must come from the
    // footprint. The cache is left out on purpose.
    const QSet<QString> selected = idsOf(footprint, {Category::logs, Category::application});
    const ApplicationUninstallPlan plan = ApplicationUninstallPlan::make(footprint, selected, now, system);

    ASSERT_EQ(plan.items.size(), 2);
    EXPECT_EQ(plan.items.at(0), footprint.items.at(0));
    EXPECT_EQ(plan.items.at(1).category, Category::logs);
    // The bundle's 1000 and the logs' 3; the cache's 20 is not selected.
    EXPECT_EQ(plan.selectedBytes, 1003);
    EXPECT_EQ(plan.createdAt, now);
    EXPECT_EQ(plan.application, footprint.application);
    EXPECT_EQ(plan.operation, ApplicationCleanupOperation::uninstall);
    EXPECT_FALSE(plan.id.isNull());
    // The same input gives a new id each time, so an id names one plan and not its contents.
    EXPECT_NE(ApplicationUninstallPlan::make(footprint, selected, now, system).id, plan.id);
}

// The checks run in a fixed order: system application, running, bundle missing, selection, unsafe
// item. Several rows break more than one rule, and the expected case is that of the earliest
// check.
TEST_F(PlanTest, TheFirstFailingCheckDecides)
{
    const ApplicationFootprint installed = footprintAt(QStringLiteral("Applications/A.app"));
    const QSet<QString> everything = idsOf(installed, {Category::application, Category::cache, Category::logs});

    // This bundle is also missing on disk, so the row passes only if running is checked before the
    // bundle is looked for.
    ApplicationFootprint running = footprintAt(QStringLiteral("Applications/Gone.app"), false);
    running.application.isRunning = true;
    ApplicationFootprint withSharedCache = installed;
    // Index 1 is the cache, since the order of a footprint puts the bundle before the cache and
    // the cache before the logs.
    withSharedCache.items[1].exclusivity = ApplicationExclusivityLevel::shared;

    struct Case {
        const char* what;
        ApplicationFootprint footprint;
        QSet<QString> selected;
        PlanningError::Case expected;
    };
    // An empty selection, one without the bundle and one with an unknown id all end as no
    // selection: related data cannot be planned unless the application goes with it.
    const std::vector<Case> cases{
        {"a system application, nothing selected",
         footprintAt(QStringLiteral("System/Applications/Notes.app")),
         {},
         PlanningError::Case::systemApplication},
        {"running, before the bundle is looked for", running, {}, PlanningError::Case::applicationRunning},
        {"the bundle is gone", footprintAt(QStringLiteral("Applications/Gone.app"), false), everything,
         PlanningError::Case::applicationBundleMissing},
        {"nothing selected", installed, {}, PlanningError::Case::noSelection},
        {"related data without the bundle", installed, idsOf(installed, {Category::cache, Category::logs}),
         PlanningError::Case::noSelection},
        {"an id of no item", installed, {QStringLiteral("unknown")}, PlanningError::Case::noSelection},
        {"a shared item", withSharedCache, everything, PlanningError::Case::unsafeCandidate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.footprint, c.selected), c.expected) << c.what;

    // An application kept in the home folder's Downloads can never be planned.
    const ApplicationFootprint downloaded = footprintAt(QStringLiteral("home/Downloads/A.app"));
    // The bundle exists, is selected and does not run, so its place below Downloads is the one
    // reason left to refuse it.
    EXPECT_EQ(failure(downloaded, idsOf(downloaded, {Category::application})), PlanningError::Case::unsafeCandidate);
}

// No locations are passed here, so the check runs against the default ones, and the path is not
// created by the test.
TEST(FootprintAndPlanTest, TheSystemApplicationsFolderIsRefusedWithoutLookingAtTheDisk)
{
    ApplicationFootprint footprint;
    footprint.application = application(QStringLiteral("com.apple.Notes"));
    // Standardized, this is /System/Applications/Notes.app. A refusal shows that the dot segments
    // are resolved before the path is compared.
    footprint.application.bundleURL = QStringLiteral("/System/Applications/./Utilities/../Notes.app");
    try {
        // The footprint has no items and nothing is selected, yet the system check answers first.
        ApplicationUninstallPlan::make(footprint, {}, QDateTime::currentDateTimeUtc());
        // Without this line the test would pass silently if nothing were thrown.
        ADD_FAILURE() << "a plan was made";
    } catch (const PlanningError& error) {
        EXPECT_EQ(error.errorCase(), PlanningError::Case::systemApplication);
    }
}

} // namespace
} // namespace corvane
