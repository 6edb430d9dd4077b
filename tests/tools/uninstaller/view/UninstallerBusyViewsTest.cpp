/*
 * Loads the uninstaller's discovery, inspecting and removing screens from one gallery page and
 * checks what they show while a manual clock drives their animations. The fixture puts one
 * application into a test home, and a property map given to the loader chooses the screen and its
 * values. The removing screen needs a second step: its progress is pushed into the picture object
 * after loading, and the clock is then advanced before anything is measured. A fatal failure
 * inside a helper ends only that helper, so tests that go on to read items ask HasFatalFailure
 * first.
 */
#include "tools/uninstaller/view/ApplicationRemovalPicture.h"

#include "support/HomeFixture.h"
#include "tools/applications/UninstallerFixtures.h"
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QUrl>

using namespace corvane;
using namespace corvane::uninstaller_fixtures;

namespace {

// The discovery, inspecting and removing screens on their cards, over one installed
// application.
class UninstallerBusyViewsTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // The clock goes in before a page is loaded, and notes must hold the bundle path before
        // removal or inspecting builds anything from it.
        clock.install();
        notes = home.addApplication(
            {.name = QStringLiteral("Notes"), .bundleIdentifier = QStringLiteral("com.example.notes")});
    }

    void TearDown() override
    {
        // The base class tears down while the manual clock is still installed, so keep this order.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    // Builds a removal of 2,000, 3,000 and 5,000 bytes, 10,000 in all. The first item lies under
    // the home folder and the second outside it, which lets a test compare how the two paths are
    // written.
    ApplicationRemovalProgress removal(int completed, bool permanently, bool oneLeft) const
    {
        ApplicationRemovalProgress progress;
        progress.application = application(QStringLiteral("com.example.notes"));
        progress.application.displayName = QStringLiteral("Notes");
        progress.application.bundleURL = notes;
        progress.items = {
            recommendedItem(candidate(home.homePath() + QStringLiteral("/Library/Caches/com.example.notes"), 2'000),
                            ApplicationDataCategory::cache, {}),
            recommendedItem(candidate(QStringLiteral("/Library/Logs/Notes"), 3'000), ApplicationDataCategory::logs, {}),
            recommendedItem(candidate(notes, 5'000), ApplicationDataCategory::application, {}),
        };
        progress.completed = completed;
        progress.permanently = permanently;
        // The identifier is read from the stored item, so the list has to be filled first. Index 1
        // is the log folder, shown as removalRow1.
        if (oneLeft)
            progress.leftInPlace.insert(progress.items[1].id());
        return progress;
    }

    // Works only after a page in the removing state is loaded, because the picture is looked up in
    // the window by its object name. The advance gives the change time to animate before a test
    // measures it.
    void showRemoval(const ApplicationRemovalProgress& progress)
    {
        auto* picture = window->findChild<ApplicationRemovalPicture*>(QStringLiteral("removalPicture"));
        ASSERT_NE(picture, nullptr);
        picture->setProgress(progress);
        clock.advance(1.5);
    }

    // With the defaults, hasProgress false goes along with zero counts and an empty place, yet the
    // application name is still passed; the page has to ignore it by itself.
    QVariantMap inspecting(bool hasProgress, int checked = 0, int total = 0, double bytes = 0,
                           const QString& place = {}) const
    {
        return {{"state", "inspecting"}, {"hasProgress", hasProgress}, {"applicationName", "Notes"},
                {"bundlePath", notes},   {"checkedPlaces", checked},   {"totalPlaces", total},
                {"bytesFound", bytes},   {"currentPlace", place}};
    }

    // A missing item yields a marker text instead of a null access, so the failed comparison names
    // the item that was not found.
    QString text(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    test::ManualAnimationClock clock;
    test::HomeFixture home;
    // Built from home, so it must stay declared after it; members are initialised in declaration
    // order and destroyed in reverse.
    test::ScopedHome scopedHome{home.homePath()};
    QString notes;
};

TEST_F(UninstallerBusyViewsTest, EveryScreenLoadsInEveryLookWithoutWarnings)
{
    const QVariant bundles = QVariant::fromValue(QList<QUrl>{QUrl::fromLocalFile(notes)});
    const QList<PageCase> cases{
        {{{"state", "discovery"}, {"foundCount", 0}}, QStringLiteral("discoveryEmpty")},
        {{{"state", "discovery"},
          {"foundCount", 12},
          {"currentName", "Notes"},
          {"hasCurrentName", true},
          {"bundles", bundles}},
         QStringLiteral("discovery")},
        {inspecting(false), QStringLiteral("inspectingWithoutProgress")},
        {inspecting(true, 3, 8, 2.5e9, QStringLiteral("~/Library/Caches")), QStringLiteral("inspecting")},
        {{{"state", "removing"}}, QStringLiteral("removing")},
    };
    int shown = 0;
    loadInEveryLook(QStringLiteral("UninstallerBusyGallery.qml"), cases, QStringLiteral("corvane-uninstaller-busy"),
                    [&] {
                        // Pages of the other states have no removingView, so the step counter
                        // moves on only when a removing page is shown.
                        if (window->findChild<QObject*>(QStringLiteral("removingView"))) {
                            // Each removing page gets another mix of values: step 0 has nothing
                            // completed, permanent, one left; step 3 has three completed, to the
                            // Trash, one left. The mix repeats after twelve steps.
                            const int step = shown++;
                            showRemoval(removal(step % 4, step % 2 == 0, step % 3 == 0));
                        }
                        clock.advance(1.5);
                    });
}

TEST_F(UninstallerBusyViewsTest, InspectingShowsProgressOrItsStandIns)
{
    loadPage(QStringLiteral("UninstallerBusyGallery.qml"), inspecting(false), false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(text("foundText"), QStringLiteral("Zero KB"));
    // The map does carry the name Notes, but without progress the neutral wording is expected.
    EXPECT_EQ(text("gatheringName"), QStringLiteral("this app"));
    EXPECT_TRUE(item("inspectingPlaceholder")->isVisible());
    EXPECT_FALSE(item("inspectingAppIcon")->isVisible());
    EXPECT_EQ(item("inspectingView")->property("Accessible.name").toString(), QString());
    EXPECT_DOUBLE_EQ(item("inspectingBarFill")->width(), 6);

    // More places checked than the total: the text repeats 5 of 3 unchanged, while the bar fill
    // must stop at 300 instead of growing with the ratio.
    loadPage(QStringLiteral("UninstallerBusyGallery.qml"), inspecting(true, 5, 3, 1'000), false);
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(2);
    EXPECT_EQ(text("statusLine"), QStringLiteral("5 of 3 places"));
    EXPECT_DOUBLE_EQ(item("inspectingBarFill")->width(), 300);
    EXPECT_FALSE(item("currentPlace")->isVisible()) << "no place: the status alone at the leading edge";
    EXPECT_DOUBLE_EQ(item("statusLine")->x(), 0);
    EXPECT_TRUE(item("slip0")) << "slips with motion";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(UninstallerBusyViewsTest, ReducedMotionStopsTheSlipsAndHoldsTheBarSegmentInTheMiddle)
{
    loadPage(QStringLiteral("UninstallerBusyGallery.qml"), inspecting(true, 1, 4, 1'000), true);
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(1);
    EXPECT_EQ(item("slip0"), nullptr);
    EXPECT_DOUBLE_EQ(item("inspectingIcon")->y(), 0) << "no bob";

    loadPage(QStringLiteral("UninstallerBusyGallery.qml"), {{"state", "discovery"}, {"foundCount", 1}}, true);
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(1);
    // A fixed offset of 91 whatever the clock says, since the segment does not travel under
    // reduced motion.
    EXPECT_DOUBLE_EQ(item("indeterminateSegment")->x(), 0.35 * 260);
    // A count of one takes the singular, and the trailing space is part of the text. No current
    // name was given, so the reading line falls back to a general phrase.
    EXPECT_EQ(text("foundLine"), QStringLiteral("app found "));
    EXPECT_EQ(text("readingLine"), QStringLiteral("Looking in Applications…"));
}

TEST_F(UninstallerBusyViewsTest, RemovingDimsAnItemLeftInPlaceWithoutStrikingItThrough)
{
    loadPage(QStringLiteral("UninstallerBusyGallery.qml"), {{"state", "removing"}}, false);
    ASSERT_FALSE(HasFatalFailure());
    // Two items are handled: row 0 was removed, row 1 was left in place and row 2 is still to
    // come.
    showRemoval(removal(2, true, true));
    ASSERT_FALSE(HasFatalFailure());

    QQuickItem* left = item("removalRow1");
    ASSERT_NE(left, nullptr);
    EXPECT_DOUBLE_EQ(test::findVisualItem(left, QStringLiteral("removalRowBody"))->opacity(), 0.45);
    EXPECT_FALSE(
        test::findVisualItem(left, QStringLiteral("removalRowName"))->property("font").value<QFont>().strikeOut());
    QQuickItem* minus = test::findVisualItem(left, QStringLiteral("leftInPlaceMark"));
    EXPECT_TRUE(minus->isVisible());
    EXPECT_EQ(minus->property("helpText").toString(), QStringLiteral("Couldn’t be moved, so it was left where it is."));
    EXPECT_EQ(test::findVisualItem(left, QStringLiteral("removalRowPath"))->property("text").toString(),
              QStringLiteral("/Library/Logs/Notes"));

    QQuickItem* gone = item("removalRow0");
    EXPECT_TRUE(
        test::findVisualItem(gone, QStringLiteral("removalRowName"))->property("font").value<QFont>().strikeOut());
    // Paths inside the home folder are shortened to a tilde, unlike the log path above, which is
    // shown in full.
    EXPECT_TRUE(test::findVisualItem(gone, QStringLiteral("removalRowPath"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("~/")));
    // The first row goes without a divider; the second has one.
    EXPECT_FALSE(test::findVisualItem(gone, QStringLiteral("removalRowDivider"))->isVisible());
    EXPECT_TRUE(test::findVisualItem(left, QStringLiteral("removalRowDivider"))->isVisible());

    EXPECT_EQ(text("removingTitle"), QStringLiteral("Deleting Notes"));
    // The caption counts the item left in place as done, but its 3,000 bytes are not counted as
    // removed. The bar follows the bytes: 2,000 of 10,000 gives 0.2, not two thirds.
    EXPECT_EQ(text("removingBytes"), QStringLiteral("2 KB"));
    EXPECT_EQ(text("removingCaption"), QStringLiteral("2 OF 3 DONE"));
    EXPECT_EQ(item("removingBarFill")->property("color").value<QColor>(), QColor(0xB3261E));
    EXPECT_NEAR(item("removingBarFill")->width(), 0.2 * item("removingBarTrack")->width(), 0.5);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(UninstallerBusyViewsTest, ANarrowColumnWrapsTheTitleRatherThanCuttingIt)
{
    loadPage(QStringLiteral("UninstallerBusyGallery.qml"), {{"state", "removing"}}, false);
    ASSERT_FALSE(HasFatalFailure());
    showRemoval(removal(1, false, false));
    ASSERT_FALSE(HasFatalFailure());
    // As narrow as the detail column of a 1,440-point screen.
    item("removingView")->setWidth(420);
    // The width was changed after loading, so the clock moves once more before the title is
    // measured.
    clock.advance(0.5);
    QQuickItem* title = item("removingTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Moving Notes to the Trash"));
    // Both checks are needed: an elided title could still fill two lines, and an unelided one
    // could run past the column on a single line.
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("lineCount").toInt(), 2);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
