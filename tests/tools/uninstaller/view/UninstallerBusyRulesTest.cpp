/*
 * Checks the logic behind three uninstaller pictures by calling it directly and comparing plain
 * values. The inspecting picture and the gathered slips are tested as static functions of a
 * progress value or a time in seconds. The discovery loops are driven by hand: a setter stores a
 * new value, a tick publishes it, and the test decides when an icon load ends. The removal picture
 * receives a whole progress value at a time, and its row model, bar and texts are compared with
 * what that value implies. Tables of named cases carry most of the expected numbers, with a scoped
 * trace telling which case failed.
 */
#include "tools/uninstaller/view/ApplicationDiscoveryLoops.h"
#include "tools/uninstaller/view/ApplicationInspectingPicture.h"
#include "tools/uninstaller/view/ApplicationRemovalPicture.h"
#include "tools/uninstaller/view/ApplicationRemovalRows.h"
#include "tools/uninstaller/view/GatheredSlips.h"

#include "support/ItemModelCheck.h"
#include "tools/applications/UninstallerFixtures.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace corvane;
using namespace corvane::uninstaller_fixtures;

namespace {

using Picture = ApplicationInspectingPicture;
using RowState = ApplicationRemovalRows::RowState;

// Builds a progress value for an app that is always Notes, so a case only names the numbers it
// cares about. Counts are passed through unchecked, which lets cases use a negative total or more
// places checked than known.
ApplicationInspectionProgress inspection(int checked, int total, qint64 bytes,
                                         std::optional<QString> place = std::nullopt)
{
    return {.applicationName = QStringLiteral("Notes"),
            .bundleURL = QStringLiteral("/Applications/Notes.app"),
            .checkedPlaces = checked,
            .totalPlaces = total,
            .bytesFound = bytes,
            .currentPlace = std::move(place)};
}

// The fraction is checked divided by total, held at 1, and it is 0 whenever the total is not
// positive, so there is no division by zero. The status line is not held back: 5 checked of 3
// gives a full bar but still reads "5 of 3 places".
TEST(InspectingPictureTest, FractionAndStatusFollowThePlacesChecked)
{
    struct Case {
        const char* name;
        Picture::Progress progress;
        double fraction;
        QString status;
    };
    const Case cases[] = {
        {"no progress", std::nullopt, 0, QStringLiteral("Finding places to check…")},
        {"no places yet", inspection(0, 0, 0), 0, QStringLiteral("Finding places to check…")},
        {"negative total", inspection(2, -1, 0), 0, QStringLiteral("Finding places to check…")},
        {"half", inspection(3, 6, 0), 0.5, QStringLiteral("3 of 6 places")},
        {"more checked than known", inspection(5, 3, 0), 1, QStringLiteral("5 of 3 places")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(Picture::fraction(c.progress), c.fraction);
        EXPECT_EQ(Picture::statusLine(c.progress), c.status);
    }
}

// Absent progress must give usable text, not blanks. In the overload taking separate values, the
// leading flag decides alone: when it is false, the name and counts passed with it are ignored.
// Sizes use decimal units, so 1,500,000 bytes reads "1.5 MB".
TEST(InspectingPictureTest, WithoutProgressEveryTextStandsIn)
{
    EXPECT_EQ(Picture::foundText(std::nullopt), QStringLiteral("Zero KB"));
    EXPECT_EQ(Picture::gatheringName(std::nullopt), QStringLiteral("this app"));
    EXPECT_EQ(Picture::accessibilityLabel(std::nullopt), QStringLiteral("Reviewing app, Finding places to check…"));
    EXPECT_EQ(Picture::folderPapers(std::nullopt), 0);

    EXPECT_EQ(Picture::foundText(inspection(1, 2, 0)), QStringLiteral("Zero KB"));
    EXPECT_EQ(Picture::foundText(inspection(1, 2, 1'500'000)), QStringLiteral("1.5 MB"));
    EXPECT_EQ(Picture::accessibilityLabel(inspection(1, 2, 0)), QStringLiteral("Reviewing Notes, 1 of 2 places"));
    // QML hands the same values over one by one.
    EXPECT_EQ(Picture::accessibilityLabel(false, QStringLiteral("Notes"), 1, 2),
              QStringLiteral("Reviewing app, Finding places to check…"));
    EXPECT_EQ(Picture::statusLine(true, 5, 3), QStringLiteral("5 of 3 places"));
    EXPECT_EQ(Picture::folderPapers(true, 2e9), 3);
}

// The number of papers is a step function of the bytes, from 0 to 5, and each threshold belongs to
// the higher step.
TEST(InspectingPictureTest, PapersGrowWithTheBytesFound)
{
    // Pairs sit on both sides of each threshold: 499,999,999 bytes still gives 1 paper and
    // 500,000,000 gives 2. The negative size and the very large one pin the two ends, 0 and 5.
    const std::pair<qint64, int> steps[] = {
        {-5, 0},
        {0, 0},
        {1, 1},
        {499'999'999, 1},
        {500'000'000, 2},
        {1'999'999'999, 2},
        {2'000'000'000, 3},
        {7'999'999'999, 3},
        {8'000'000'000, 4},
        {24'999'999'999, 4},
        {25'000'000'000, 5},
        {qint64(1) << 50, 5},
    };
    for (const auto& [bytes, papers] : steps) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Picture::folderPapers(inspection(0, 0, bytes)), papers);
    }
}

// A slip glides in for 2 s, drops for 0.8 s and then stays hidden at its end pose until its next
// turn.
TEST(GatheredSlipsTest, PosesGlideDropAndHide)
{
    struct Case {
        double phase;
        SlipPose pose;
    };
    const QSizeF from(-140, -40);
    // While gliding, the distance left is (1 - phase / 2) cubed: at 0.2 that is 0.9³ = 0.729, at 1
    // it is 0.125, so x is -140 * 0.125 = -17.5. While dropping, progress is ((phase - 2) / 0.8)
    // squared: at 2.4 that is 0.25, so y is 150 + 58 * 0.25 = 164.5 and scale is 1 - 0.18 * 0.25 =
    // 0.955. Opacity in the drop fits twice the remaining progress, capped at 1: at 2.7 it is 2 *
    // (1 - 0.765625) = 0.46875.
    const Case cases[] = {
        {0, {.x = -140, .y = 110, .rotation = -14, .scale = 1, .opacity = 0}},
        {0.2, {.x = -140 * 0.729, .y = 150 - 40 * 0.729, .rotation = -14 * 0.729, .scale = 1, .opacity = 0.5}},
        {1, {.x = -17.5, .y = 145, .rotation = -1.75, .scale = 1, .opacity = 1}},
        {2, {.x = 0, .y = 150, .rotation = 0, .scale = 1, .opacity = 1}},
        {2.4, {.x = 0, .y = 164.5, .rotation = 0, .scale = 0.955, .opacity = 1}},
        {2.7, {.x = 0, .y = 150 + 58 * 0.765625, .rotation = 0, .scale = 1 - 0.18 * 0.765625, .opacity = 0.46875}},
        {2.8, {.x = 0, .y = 208, .rotation = 0, .scale = 0.82, .opacity = 0}},
        {3, {.x = 0, .y = 208, .rotation = 0, .scale = 0.82, .opacity = 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const SlipPose pose = GatheredSlips::pose(c.phase, from, -14);
        // The expected values are products of decimal fractions, so a tolerance absorbs rounding
        // that an exact comparison would report.
        EXPECT_NEAR(pose.x, c.pose.x, 1e-9);
        EXPECT_NEAR(pose.y, c.pose.y, 1e-9);
        EXPECT_NEAR(pose.rotation, c.pose.rotation, 1e-9);
        EXPECT_NEAR(pose.scale, c.pose.scale, 1e-9);
        EXPECT_NEAR(pose.opacity, c.pose.opacity, 1e-9);
    }
}

// Four slips share one cycle of 4.8 s, each starting 1.2 s after the one before. A slip's phase is
// the time minus its delay, wrapped into the cycle.
TEST(GatheredSlipsTest, SlipsEnterOneAfterAnotherInListOrder)
{
    ASSERT_EQ(GatheredSlips::slips().size(), 4);
    EXPECT_EQ(GatheredSlips::name(0), QStringLiteral("Caches"));
    EXPECT_EQ(GatheredSlips::name(3), QStringLiteral("Support"));
    EXPECT_EQ(GatheredSlips::dotColor(2), QStringLiteral("#C2402B"));
    // At the first frame: "Caches" starts gliding, "Logs" is half-way through its drop in
    // time and "Support" glides.
    EXPECT_DOUBLE_EQ(GatheredSlips::phase(0, 0), 0);
    // The delay of 1.2 s wraps round: 0 - 1.2 + 4.8 = 3.6. That is past the end of the drop at
    // 2.8, so this slip is hidden at the first frame.
    EXPECT_DOUBLE_EQ(GatheredSlips::phase(0, 1), 3.6);
    EXPECT_NEAR(GatheredSlips::phase(0, 2), 2.4, 1e-12);
    EXPECT_NEAR(GatheredSlips::phase(0, 3), 1.2, 1e-12);
    // "Preferences" begins its glide 1.2 s after "Caches".
    EXPECT_NEAR(GatheredSlips::phase(1.2, 1), 0, 1e-12);
    // Mind the argument order: poseAt takes the index first and the time second, while phase takes
    // the time first.
    EXPECT_EQ(GatheredSlips::poseAt(0, 1), GatheredSlips::pose(1, QSizeF(-140, -40), -14));
    // An index beyond the four slips yields a default pose instead of reading outside the list.
    EXPECT_EQ(GatheredSlips::poseAt(9, 1), SlipPose{});
}

// The discovery picture's two loops over a preload that finishes when the test says so.
class DiscoveryLoopsTest : public ::testing::Test {
protected:
    // The injected preload only records the request and keeps its callback, so a load stays open
    // until a test calls pending.
    DiscoveryLoopsTest()
        : loops([this](const QList<QUrl>& bundles, std::function<void()> done) {
            preloaded.append(bundles);
            pending = std::move(done);
        })
    {
    }

    // Equal names in equal order give equal lists, so a test can write an expected list as briefly
    // as an input.
    static QList<QUrl> apps(std::initializer_list<const char*> names)
    {
        QList<QUrl> urls;
        for (const char* name : names)
            urls.append(QUrl::fromLocalFile(QStringLiteral("/Applications/%1.app").arg(QLatin1String(name))));
        return urls;
    }

    QList<QList<QUrl>> preloaded;
    std::function<void()> pending;
    // Declared last because its callback writes to the two members above: they are constructed
    // before it and destroyed after it.
    ApplicationDiscoveryLoops loops;
};

// The first count shows at once; later ones wait for a tick. Values set between two ticks are not
// queued, so 40 is never shown and 250 is.
TEST_F(DiscoveryLoopsTest, TheCountJumpsToTheLatestValueAtTheNextTick)
{
    loops.setFoundCount(10);
    EXPECT_EQ(loops.shownCount(), 10);

    QSignalSpy shown(&loops, &ApplicationDiscoveryLoops::shownCountChanged);
    loops.setFoundCount(40);
    loops.setFoundCount(250);
    EXPECT_EQ(loops.shownCount(), 10);
    loops.countTick();
    EXPECT_EQ(loops.shownCount(), 250);
    // Nothing is waiting at this tick, so it must not signal again: the spy stays at one.
    loops.countTick();
    EXPECT_EQ(shown.count(), 1);
}

// The first list is shown without a load. Later lists replace each other until a tick starts
// loading the newest, and only one load runs at a time.
TEST_F(DiscoveryLoopsTest, OnlyTheLastListIsLoadedAndShownOnceLoaded)
{
    loops.setIconURLs(apps({"A"}));
    EXPECT_EQ(loops.shownURLs(), apps({"A"}));

    loops.setIconURLs(apps({"A", "B"}));
    loops.setIconURLs(apps({"A", "B", "C"}));
    loops.iconTick();
    ASSERT_EQ(preloaded.size(), 1);
    EXPECT_EQ(preloaded.first(), apps({"A", "B", "C"}));
    EXPECT_EQ(loops.shownURLs(), apps({"A"})) << "not before the icons are loaded";
    EXPECT_TRUE(loops.loadingIcons());

    // A list arriving while loading waits for a tick after the load.
    loops.setIconURLs(apps({"D"}));
    loops.iconTick();
    EXPECT_EQ(preloaded.size(), 1);
    // The callback is moved out before it runs, so a load started from inside it could store a new
    // one without overwriting the function being executed.
    std::exchange(pending, {})();
    EXPECT_EQ(loops.shownURLs(), apps({"A", "B", "C"}));
    loops.iconTick();
    ASSERT_EQ(preloaded.size(), 2);
    std::exchange(pending, {})();
    EXPECT_EQ(loops.shownURLs(), apps({"D"}));
}

TEST_F(DiscoveryLoopsTest, AnUnchangedListIsNeitherLoadedNorAnimated)
{
    loops.setIconURLs(apps({"A", "B"}));
    // The spy is attached after the first list has been shown, so it counts only what repeating
    // the same list causes.
    QSignalSpy shown(&loops, &ApplicationDiscoveryLoops::shownURLsChanged);
    loops.setIconURLs(apps({"A", "B"}));
    loops.iconTick();
    loops.iconTick();
    EXPECT_TRUE(preloaded.isEmpty());
    EXPECT_EQ(shown.count(), 0);
}

// A removal of three items of 100, 300 and 600 bytes, the bundle last.
class RemovalPictureTest : public ::testing::Test {
protected:
    // The sizes add up to 1000 bytes, so expected fractions can be read straight off the bytes
    // removed. The order matters too, since items are handled from the front of the list.
    RemovalPictureTest()
    {
        progress.application = application(QStringLiteral("Notes"));
        progress.application.displayName = QStringLiteral("Notes");
        progress.items = {
            recommendedItem(candidate(library + QStringLiteral("/Caches/com.example.notes"), 100),
                            ApplicationDataCategory::cache, {}),
            recommendedItem(candidate(QStringLiteral("/Library/Logs/Notes"), 300), ApplicationDataCategory::logs, {}),
            recommendedItem(candidate(progress.application.bundleURL, 600), ApplicationDataCategory::application, {}),
        };
    }

    // Reads states through the model's role, as a view would, so the data() path is tested along
    // with the rules.
    QList<RowState> states(const ApplicationRemovalRows& rows) const
    {
        QList<RowState> all;
        for (int row = 0; row < rows.rowCount(); ++row)
            all.append(RowState(rows.data(rows.index(row), int(ApplicationRemovalRows::Role::rowState)).toInt()));
        return all;
    }

    ApplicationRemovalProgress progress;
};

// Rows before the completed count are Done or LeftInPlace, the next is InProgress and the rest are
// Waiting. The bar follows bytes, not items, and items left in place add none.
TEST_F(RemovalPictureTest, RowsAndBarFollowTheItemsHandled)
{
    struct Case {
        const char* name;
        int completed;
        QSet<int> leftInPlace;
        QList<RowState> states;
        double fraction;
        QString caption;
        QString bytes;
    };
    // With two handled and the second left in place, only 100 of 1000 bytes count, giving 0.1. A
    // completed count of 7 is held to the three items: 1000 - 300 = 700 bytes, so 0.7.
    const Case cases[] = {
        {"before the first",
         0,
         {},
         {RowState::InProgress, RowState::Waiting, RowState::Waiting},
         0,
         QStringLiteral("0 OF 3 DONE"),
         QStringLiteral("Zero KB")},
        {"one gone",
         1,
         {},
         {RowState::Done, RowState::InProgress, RowState::Waiting},
         0.1,
         QStringLiteral("1 OF 3 DONE"),
         QStringLiteral("100 bytes")},
        {"one left in place",
         2,
         {1},
         {RowState::Done, RowState::LeftInPlace, RowState::InProgress},
         0.1,
         QStringLiteral("2 OF 3 DONE"),
         QStringLiteral("100 bytes")},
        {"all gone",
         3,
         {},
         {RowState::Done, RowState::Done, RowState::Done},
         1,
         QStringLiteral("3 OF 3 DONE"),
         QStringLiteral("1 KB")},
        {"beyond the items",
         7,
         {1},
         {RowState::Done, RowState::LeftInPlace, RowState::Done},
         0.7,
         QStringLiteral("3 OF 3 DONE"),
         QStringLiteral("700 bytes")},
    };
    ApplicationRemovalPicture picture(home);
    // Attached before the first update and read after the last, so it spans the changes between
    // all the cases.
    test::ItemModelCheck check(picture.rows());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress.completed = c.completed;
        progress.leftInPlace.clear();
        for (int index : c.leftInPlace)
            progress.leftInPlace.insert(progress.items[index].id());
        picture.setProgress(progress);
        EXPECT_EQ(states(*picture.rows()), c.states);
        EXPECT_NEAR(picture.progressFraction(), c.fraction, 1e-12);
        EXPECT_EQ(picture.countCaption(), c.caption);
        EXPECT_EQ(picture.bytesText(), c.bytes);
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// Going from 0 to 1 completed turns row 0 to Done and row 1 to InProgress, while row 2 keeps
// waiting. One dataChanged signal covers both rows, and there is no reset, which would make a view
// rebuild its rows.
TEST_F(RemovalPictureTest, ANewStepReportsOnlyTheRowsThatChanged)
{
    ApplicationRemovalPicture picture(home);
    picture.setProgress(progress);
    QSignalSpy changed(picture.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(picture.rows(), &QAbstractItemModel::modelReset);
    progress.completed = 1;
    picture.setProgress(progress);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 1);
    EXPECT_EQ(reset.count(), 0);
}

// A total of zero bytes must give 0, not a division by zero, even with every item completed. With
// no items, the completed count of 3 is held to 0 in the caption as well.
TEST_F(RemovalPictureTest, NoBytesLeaveTheBarEmpty)
{
    for (OwnedApplicationItem& item : progress.items)
        item.candidate.allocatedSize = 0;
    progress.completed = 3;
    EXPECT_EQ(ApplicationRemovalPicture::progressFraction(progress), 0);
    progress.items.clear();
    EXPECT_EQ(ApplicationRemovalPicture::progressFraction(progress), 0);
    EXPECT_EQ(ApplicationRemovalPicture::countCaption(progress), QStringLiteral("0 OF 0 DONE"));
}

TEST_F(RemovalPictureTest, TextsFollowWhetherItemsAreDeletedForGood)
{
    struct Case {
        bool permanently;
        QString title, verb, footnote;
    };
    const Case cases[] = {
        {false, QStringLiteral("Moving Notes to the Trash"), QStringLiteral("moved "),
         QStringLiteral("Moved items show in the Trash with their original names.")},
        {true, QStringLiteral("Deleting Notes"), QStringLiteral("freed "),
         QStringLiteral("Each item goes to the Trash first, then is deleted from it.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permanently);
        progress.permanently = c.permanently;
        EXPECT_EQ(ApplicationRemovalPicture::title(progress), c.title);
        EXPECT_EQ(ApplicationRemovalPicture::bytesVerb(progress), c.verb);
        EXPECT_EQ(ApplicationRemovalPicture::footnote(progress), c.footnote);
    }
}

TEST_F(RemovalPictureTest, RowsShowHomePathsFromTildeAndTheirIconKind)
{
    // Paths are shortened against the home folder given here; a path outside it, such as the one
    // in /Library, is shown whole.
    ApplicationRemovalPicture picture(home);
    picture.setProgress(progress);
    const ApplicationRemovalRows& rows = *picture.rows();
    const auto role = [&](int row, ApplicationRemovalRows::Role role) {
        return rows.data(rows.index(row), int(role)).toString();
    };
    EXPECT_EQ(role(0, ApplicationRemovalRows::Role::path), QStringLiteral("~/Library/Caches/com.example.notes"));
    EXPECT_EQ(role(1, ApplicationRemovalRows::Role::path), QStringLiteral("/Library/Logs/Notes"));
    EXPECT_EQ(role(0, ApplicationRemovalRows::Role::sizeText), QStringLiteral("100 bytes"));
    // The expected name comes from the same function the rest of the program can call, so
    // rewording a category does not break this test.
    EXPECT_EQ(role(0, ApplicationRemovalRows::Role::categoryName), displayName(ApplicationDataCategory::cache));
    EXPECT_EQ(role(0, ApplicationRemovalRows::Role::stateText), QStringLiteral("In progress"));

    const std::pair<ApplicationDataCategory, const char*> kinds[] = {
        {ApplicationDataCategory::application, ""},
        {ApplicationDataCategory::cache, "downloads"},
        {ApplicationDataCategory::preferences, "system"},
        {ApplicationDataCategory::launchAgent, "system"},
        {ApplicationDataCategory::savedState, "desktop"},
        {ApplicationDataCategory::webKit, "iCloud"},
        {ApplicationDataCategory::httpStorage, "iCloud"},
        {ApplicationDataCategory::cookies, "iCloud"},
        {ApplicationDataCategory::logs, "documents"},
        {ApplicationDataCategory::applicationSupport, "library"},
        {ApplicationDataCategory::container, "library"},
        {ApplicationDataCategory::groupContainer, "library"},
        {ApplicationDataCategory::applicationScripts, "library"},
    };
    for (const auto& [category, kind] : kinds) {
        // Several categories share a kind, so the trace names the category that failed.
        SCOPED_TRACE(toString(category).toStdString());
        EXPECT_EQ(ApplicationRemovalRows::folderKind(category), QLatin1String(kind));
    }
}

} // namespace
