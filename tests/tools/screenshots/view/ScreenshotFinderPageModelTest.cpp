/*
 * Runs the page model over a real view model, with a fake scanner supplying what is found and a
 * manual clock for the timed hold of the scanning page. Most tests first bring the view model to
 * its loaded phase through scanFinding, then act through the page as a user would and compare the
 * page's words with the view model's selection and phase. The page works on the view model through
 * a raw pointer, and its surroundings, such as the free space, are read from fixture members when
 * asked. Removals and scans finish later than the call that starts them, so tests wait for the
 * phase to change.
 */
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "tools/screenshots/view/FakeScreenshotScanner.h"

#include "platform/concurrency/ManualClock.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::waitUntil;
using Phase = ScreenshotFinderViewModel::Phase;

ScreenshotItem pageItem(const QString& name, ScreenshotConfidence confidence = ScreenshotConfidence::confirmed,
                        bool cloudOnly = false)
{
    ScreenshotItem item;
    // Must keep the form that id() builds, or clicks and ticked() would miss the tile.
    item.id = QStringLiteral("ROOT:") + name;
    item.url = QUrl::fromLocalFile(QStringLiteral("/home/sam/Desktop/") + name);
    item.relativePath = name;
    item.displayName = name;
    // A round size for each item, so totals are easy to check: three items make 3000 bytes.
    item.allocatedSize = 1000;
    item.confidence = confidence;
    item.isCloudOnly = cloudOnly;
    return item;
}

class ScreenshotFinderPageModelTest : public ::testing::Test {
protected:
    // The page goes first because it points at the view model. Then background work is waited for
    // and its queued events are delivered, while the clock and the scanner, which are members,
    // still exist.
    ~ScreenshotFinderPageModelTest() override
    {
        page.reset();
        model.reset();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    // A finished scan that found these, sorted by name so the shown order is the names' order.
    void scanFinding(const QList<ScreenshotItem>& items)
    {
        model->setSortOption(ScreenshotSortOption::name);
        page->startScan();
        // Comes after startScan(), since the fake sends to the newest scan.
        scanner->send(ScreenshotScanEvent::Upsert{items});
        scanner->send(ScreenshotScanEvent::Completed{});
        // Waits on the view model and not on the page, which can go on saying "scanning" until the
        // clock is advanced. A failed ASSERT here leaves just this helper; the calling test
        // carries on.
        ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
    }
    // Tiles "1.png" … "n.png"; with more than 9 the names would not sort as numbers.
    void scanNumbered(int count)
    {
        QList<ScreenshotItem> items;
        for (int index = 1; index <= count; ++index)
            items.append(pageItem(QStringLiteral("%1.png").arg(index)));
        scanFinding(items);
    }
    static QString id(int number) { return QStringLiteral("ROOT:%1.png").arg(number); }
    // Looks for "1.png" to "9.png" and nothing else, in ascending order. Ticked items with other
    // names, such as "2.jpg", do not appear.
    QList<int> ticked() const
    {
        QList<int> numbers;
        for (int number = 1; number <= 9; ++number) {
            if (model->selectedItemIdentifiers().contains(id(number)))
                numbers.append(number);
        }
        return numbers;
    }

    ManualClock clock;
    std::shared_ptr<FakeScreenshotScanner> scanner = std::make_shared<FakeScreenshotScanner>();
    std::unique_ptr<ScreenshotFinderViewModel> model =
        std::make_unique<ScreenshotFinderViewModel>(scanner, nullptr, ScreenshotFinderEnvironment{&clock, {}, {}});
    std::optional<qint64> freeSpace = 5'000'000;
    QStringList revealed;
    bool shift = false;
    // Declared after the view model, which its initializer already needs. The callbacks capture
    // this, so a value a test changes later is the one the page reads.
    std::unique_ptr<ScreenshotFinderPageModel> page = [this] {
        auto made = std::make_unique<ScreenshotFinderPageModel>(ScreenshotFinderPageModel::Environment{
            [this] { return freeSpace; }, [this](const QStringList& paths) { revealed << paths; },
            [this] { return shift; }});
        made->setViewModel(model.get());
        return made;
    }();
};

TEST_F(ScreenshotFinderPageModelTest, AScanGoesWithExactlyThePagesRootsAndTheMomentKeepsTheScanningPage)
{
    const QList<AuthorizedScanRoot> roots{
        AuthorizedScanRoot{QUuid::createUuid(), QStringLiteral("Home"), QByteArray("bookmark"), false, test::fixedNow}};
    ASSERT_TRUE(page->setProperty("authorizedRoots", QVariant::fromValue(roots)));
    EXPECT_EQ(page->phase(), QStringLiteral("idle"));

    page->startScan();
    // An ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(scanner->scans.size(), 1);
    EXPECT_EQ(scanner->scans.first().roots, roots);
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));

    scanner->send(ScreenshotScanEvent::Upsert{{pageItem(QStringLiteral("a.png")), pageItem(QStringLiteral("b.png"))}});
    scanner->send(ScreenshotScanEvent::Completed{});
    ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
    // A quick scan: the scanning page stays for the moment, with what was found.
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));
    EXPECT_EQ(page->scanFoundCount(), 2);
    EXPECT_EQ(page->scanLocation(), QStringLiteral("Sorting what was found"));
    EXPECT_EQ(page->scanningDetail(), QStringLiteral("screenshots found · 2 found · 2 files and folders checked"));

    // The hold of the scanning page sleeps on this clock, so it must have begun before the clock
    // is moved.
    ASSERT_TRUE(clock.waitForSleepers(1));
    // Long enough to end the hold; the test does not pin its exact length.
    clock.advance(std::chrono::milliseconds(1600));
    ASSERT_TRUE(waitUntil([this] { return page->phase() == QStringLiteral("loaded"); }));

    // Anything but a list of grants is refused, and a missing list (an unset binding) is none.
    EXPECT_FALSE(page->setProperty("authorizedRoots", QVariant(QStringLiteral("roots"))));
    // The refused write left the earlier roots in place.
    EXPECT_EQ(page->authorizedRoots(), roots);
    EXPECT_TRUE(page->setProperty("authorizedRoots", QVariant()));
    EXPECT_TRUE(page->authorizedRoots().isEmpty());
}

TEST_F(ScreenshotFinderPageModelTest, ShiftClicksTickRangesFromTheLastClickedTile)
{
    scanNumbered(8);
    struct Step {
        int tile;
        bool shift;
        QList<int> ticked;
    };
    // The steps build on each other: each starts from the ticks and the anchor left by the one
    // before. The second step unticks 2 and still makes it the anchor, so the shift-click on 6
    // ticks 2 to 6.
    const Step steps[] = {
        // With no anchor a shift-click toggles the tile alone.
        {2, true, {2}},
        {2, false, {}},
        {6, true, {2, 3, 4, 5, 6}},
        // The anchor moved to 6: only 4 … 6 are added, nothing is unticked.
        {4, true, {2, 3, 4, 5, 6}},
        {8, false, {2, 3, 4, 5, 6, 8}},
        {7, true, {2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tile);
        page->clickTile(id(step.tile), step.shift);
        EXPECT_EQ(ticked(), step.ticked);
        // The anchor follows each click, whether it ticked, unticked or filled a range.
        EXPECT_EQ(page->lastClickedID(), id(step.tile));
    }
}

TEST_F(ScreenshotFinderPageModelTest, AShiftClickWhoseAnchorWasFilteredAwayTogglesTheClickedTile)
{
    scanFinding({pageItem(QStringLiteral("1.png")), pageItem(QStringLiteral("2.png"), ScreenshotConfidence::likely),
                 pageItem(QStringLiteral("3.png")), pageItem(QStringLiteral("4.png"))});
    page->chooseFilter(QStringLiteral("All"));
    page->clickTile(id(2), false);
    // Tile 2 is a likely one, so this pill hides it while its tick and its place as anchor remain.
    // With the anchor out of sight there is no range to fill: the shift-click on 4 leaves 3 alone
    // and the result is 2 and 4.
    page->chooseFilter(QStringLiteral("Confirmed"));
    page->clickTile(id(4), true);
    EXPECT_EQ(ticked(), (QList<int>{2, 4}));

    // A cloud-only tile is refused, and still becomes the anchor.
    scanFinding({pageItem(QStringLiteral("1.png")),
                 pageItem(QStringLiteral("2.png"), ScreenshotConfidence::confirmed, true),
                 pageItem(QStringLiteral("3.png"))});
    page->clickTile(id(2), false);
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_EQ(page->lastClickedID(), id(2));
    // From anchor 2 to tile 3 only 3 gets a tick, because 2 is in the cloud and cannot be ticked.
    page->clickTile(id(3), true);
    EXPECT_EQ(ticked(), (QList<int>{3}));
}

TEST_F(ScreenshotFinderPageModelTest, PillsSetTheFilterAndOnlyAllAndLikelyRevealLikelyResults)
{
    scanFinding({pageItem(QStringLiteral("1.png")), pageItem(QStringLiteral("2.png"), ScreenshotConfidence::likely)});
    // "Confirmed" is there twice to show that it leaves the switch for likely results as it was,
    // off or on, while "Likely" and "All" turn it on.
    const struct {
        const char* pill;
        std::optional<ScreenshotConfidence> filter;
        bool likelyBefore;
        bool likelyAfter;
    } cases[] = {
        {"Confirmed", ScreenshotConfidence::confirmed, false, false},
        {"Likely", ScreenshotConfidence::likely, false, true},
        {"Confirmed", ScreenshotConfidence::confirmed, true, true},
        {"All", std::nullopt, false, true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.pill);
        // Set anew for each case, since the pill of the case before may have turned it on.
        model->setShowsLikelyResults(example.likelyBefore);
        page->chooseFilter(QString::fromLatin1(example.pill));
        EXPECT_EQ(model->confidenceFilter(), example.filter);
        EXPECT_EQ(model->showsLikelyResults(), example.likelyAfter);
        EXPECT_EQ(page->filterPill(), QString::fromLatin1(example.pill));
        // The counts are over everything found, whatever is shown.
        EXPECT_EQ(page->itemCount(), 2);
        EXPECT_EQ(page->confirmedCount(), 1);
        EXPECT_EQ(page->likelyCount(), 1);
    }
}

TEST_F(ScreenshotFinderPageModelTest, CommandATicksLikelyItemsTooWhileTheSelectAllButtonTicksTheVisibleOnes)
{
    // One item of each kind: 1 can be ticked and is shown, 2 is likely, 3 is only in the cloud.
    scanFinding({pageItem(QStringLiteral("1.png")), pageItem(QStringLiteral("2.png"), ScreenshotConfidence::likely),
                 pageItem(QStringLiteral("3.png"), ScreenshotConfidence::confirmed, true)});
    ASSERT_FALSE(model->showsLikelyResults());
    page->selectAllVisible();
    // 2 is left out because likely results are not shown, 3 because it is only in the cloud.
    EXPECT_EQ(ticked(), (QList<int>{1}));
    page->deselectAll();
    EXPECT_TRUE(ticked().isEmpty());
    // Reaches the likely item 2 although likely results are switched off; the cloud-only 3 still
    // stays out.
    page->selectAllShown();
    EXPECT_EQ(ticked(), (QList<int>{1, 2}));
    // Right after the scan "All" shows every tile: none of the ticked ones is hidden.
    EXPECT_EQ(page->filterPill(), QStringLiteral("All"));
    EXPECT_EQ(page->selectionHint(), QStringLiteral("Next, choose Move to Trash or Delete permanently."));
    page->openRemoveDialog();
    ASSERT_NE(page->removal()->dialog(), nullptr);
    EXPECT_EQ(page->removal()->dialog()->content().detail, QStringLiteral("Screenshots you picked"));
    // Dismissing keeps the ticks on 1 and 2, which the next hint relies on: "Confirmed" hides 2,
    // so one ticked item is out of sight.
    page->removal()->dismiss();
    page->chooseFilter(QStringLiteral("Confirmed"));
    EXPECT_EQ(page->selectionHint(), QStringLiteral("1 selected are hidden by the filter and are removed too."));
}

// The selection bar's "Select All" is never a button that does nothing: with only likely or
// cloud-only screenshots in sight it is dimmed and says why, until a pill reveals the likely ones.
TEST_F(ScreenshotFinderPageModelTest, SelectAllIsDimmedWithItsReasonWhenItWouldTickNothing)
{
    const auto likely = ScreenshotConfidence::likely;
    const auto confirmed = ScreenshotConfidence::confirmed;
    // The expected help is given by its beginning, and is compared only where the button is
    // dimmed.
    struct Case {
        const char* name;
        QList<ScreenshotItem> found;
        const char* pill; // chosen after the scan; empty leaves the page as the scan left it
        bool can;
        const char* helpStart;
    };
    const Case cases[] = {
        {"a confirmed one", {pageItem("1.png", confirmed), pageItem("2.png", likely)}, "", true, ""},
        {"likely ones only",
         {pageItem("1.png", likely), pageItem("2.png", likely)},
         "",
         false,
         "Click All or Likely above to tick likely screenshots all at once."},
        {"likely ones revealed by All", {pageItem("1.png", likely)}, "All", true, ""},
        {"likely ones revealed by Likely", {pageItem("1.png", likely)}, "Likely", true, ""},
        {"only in the cloud",
         {pageItem("1.png", confirmed, true), pageItem("2.png", likely, true)},
         "All",
         false,
         "These screenshots are only in iCloud"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // All cases share one fixture, so ticks and the switch for likely results are put back
        // first. Otherwise an earlier "All" would reveal the likely ones for a case that expects
        // them hidden.
        page->deselectAll();
        model->setShowsLikelyResults(false);
        scanFinding(example.found);
        if (*example.pill != 0)
            page->chooseFilter(QString::fromLatin1(example.pill));
        EXPECT_EQ(page->canSelectAllVisible(), example.can);
        // The help and the button are opposites: there is a reason to read exactly when nothing
        // can be ticked.
        EXPECT_EQ(page->selectAllHelp().isEmpty(), example.can);
        EXPECT_TRUE(example.can || page->selectAllHelp().startsWith(QString::fromLatin1(example.helpStart)))
            << page->selectAllHelp().toStdString();
        // Called even when the button is dimmed, to show that the action itself then ticks
        // nothing.
        page->selectAllVisible();
        EXPECT_EQ(page->selectedCount() > 0, example.can) << "it ticks something exactly when it may";
    }
}

TEST_F(ScreenshotFinderPageModelTest, ASectionOfCloudOnlyItemsIsNeverWhollySelectedAndItsButtonTicksTheRest)
{
    scanFinding(
        {pageItem(QStringLiteral("1.png")), pageItem(QStringLiteral("2.png"), ScreenshotConfidence::confirmed, true)});
    // Holds the cloud-only item too, while the second list passed below has just the one that can
    // be ticked.
    const QStringList all{id(1), id(2)};
    // A section with nothing to tick does not count as wholly selected, although no item in it is
    // unticked.
    EXPECT_FALSE(page->isWholeSectionSelected({}));
    EXPECT_FALSE(page->isWholeSectionSelected({id(1)}));
    page->toggleSection(all, {id(1)});
    EXPECT_EQ(ticked(), (QList<int>{1}));
    EXPECT_TRUE(page->isWholeSectionSelected({id(1)}));
    // The same call now unticks, because the one item that can be ticked already is.
    page->toggleSection(all, {id(1)});
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(ScreenshotFinderPageModelTest, EscapeClosesAnOpenDialogAndKeepsTheTicksElseClearsThem)
{
    scanNumbered(2);
    page->clickTile(id(1), false);
    page->openRemoveDialog();
    ASSERT_TRUE(page->confirmsMove());
    // While the dialog is open the grid does not take selection.
    EXPECT_FALSE(page->selectsInGrid());

    // One press does one thing: the first closes the dialog and leaves the tick, the second clears
    // it.
    page->escapePressed();
    EXPECT_FALSE(page->confirmsMove());
    EXPECT_EQ(ticked(), (QList<int>{1}));

    page->escapePressed();
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(ScreenshotFinderPageModelTest, TheDialogTellsWhatGoesAndTheRemovalStartsOnceItHasClosed)
{
    // A name without a dot, which gives the empty string among the extensions below.
    ScreenshotItem noExtension = pageItem(QStringLiteral("Capture"));
    scanFinding({pageItem(QStringLiteral("1.png")), pageItem(QStringLiteral("2.jpg"), ScreenshotConfidence::likely),
                 noExtension});
    page->chooseFilter(QStringLiteral("All"));
    page->selectAllShown();
    // Hides 2.jpg after all three were ticked. The dialog still counts it, hence 3 screenshots, 3
    // × 1000 = 3000 bytes and 1 hidden.
    page->chooseFilter(QStringLiteral("Confirmed"));
    page->openRemoveDialog();
    ASSERT_NE(page->removal()->dialog(), nullptr);
    // Refers into the open dialog, so it may be read only until confirm() closes it.
    const LFRemoveDialog::Content& content = page->removal()->dialog()->content();
    EXPECT_EQ(content.title, QStringLiteral("Remove 3 screenshots?"));
    EXPECT_EQ(content.detail, QStringLiteral("Includes 1 hidden by the current filter"));
    EXPECT_EQ(content.bytes, 3000);
    EXPECT_EQ(content.trashDetail, QStringLiteral("Put them back any time until you empty the Trash."));
    EXPECT_EQ(content.defaultMethod, LFRemovalMethod::moveToTrash);
    EXPECT_FALSE(content.deleteNowDetail.has_value());
    ASSERT_EQ(content.illustration.kind, LFRemoveIllustration::Kind::files);
    QStringList extensions = content.illustration.fileExtensions;
    // Sorted so that the check does not depend on the order in which the dialog collects them; the
    // empty string comes first.
    extensions.sort();
    EXPECT_EQ(extensions, (QStringList{QString(), QStringLiteral("jpg"), QStringLiteral("png")}));

    // Changes the choice from the default, moving to the Trash.
    page->removal()->dialog()->pick(QStringLiteral("deletePermanently"));
    page->removal()->dialog()->confirm();
    // Closed and measured at once; the removal comes on the next turn.
    EXPECT_FALSE(page->confirmsMove());
    EXPECT_EQ(page->freeBefore(), std::optional<qint64>(5'000'000));
    // Still loaded: confirming has closed the dialog, but the removal has not begun.
    EXPECT_EQ(model->phase(), Phase::loaded);
    ASSERT_TRUE(waitUntil([this] { return model->lastRemovalWasPermanent(); }));
    EXPECT_NE(model->phase(), Phase::loaded);
    // The removal has to be over before the done page is opened a second time.
    ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving; }));

    // The done page opened again, after another page was visited, keeps its before and after.
    ScreenshotFinderPageModel revisited(ScreenshotFinderPageModel::Environment{
        [] { return std::optional<qint64>(); }, [](const QStringList&) {}, [] { return false; }});
    // This page's own environment knows no free space, so the 5,000,000 can only have come by way
    // of the shared view model.
    revisited.setViewModel(model.get());
    EXPECT_EQ(revisited.freeBefore(), std::optional<qint64>(5'000'000));
}

TEST_F(ScreenshotFinderPageModelTest, MovingToTheTrashForgetsTheFreeSpaceMeasuredBefore)
{
    scanNumbered(1);
    page->clickTile(id(1), false);
    page->openRemoveDialog();
    page->removal()->dialog()->pick(QStringLiteral("deletePermanently"));
    page->removal()->dialog()->confirm();
    ASSERT_TRUE(page->hasFreeBefore());
    // Leaving out the moving phase alone would not do: the removal starts a turn after confirm(),
    // so the phase is still loaded here and the wait would end at once.
    ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving && model->phase() != Phase::loaded; }));

    scanNumbered(1);
    page->clickTile(id(1), false);
    page->openRemoveDialog();
    // No pick() this time, so the default applies and the items go to the Trash. The figure kept
    // from the permanent removal is dropped at once, without waiting for the move.
    page->removal()->dialog()->confirm();
    EXPECT_FALSE(page->hasFreeBefore());

    // Nothing ticked: no dialog.
    ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving && model->phase() != Phase::loaded; }));
    scanNumbered(1);
    // The new scan has left nothing ticked, so there is nothing to ask about.
    page->openRemoveDialog();
    EXPECT_FALSE(page->confirmsMove());
}

TEST_F(ScreenshotFinderPageModelTest, TheSelectionBarsWordsFollowTheTicks)
{
    scanNumbered(2);
    // The bar is there before anything is ticked, and its words then tell how to begin.
    EXPECT_TRUE(page->showsSelectionBar());
    EXPECT_EQ(page->selectionCountText(), QStringLiteral("Tick screenshots, or select a whole month"));
    EXPECT_EQ(page->selectionHint(),
              QStringLiteral("Drag across screenshots to tick several. Start on a ticked one to untick."));
    EXPECT_EQ(page->removeButtonTitle(), QStringLiteral("Nothing selected"));
    page->clickTile(id(1), false);
    // One item of 1000 bytes reads as 1 KB, so sizes are shown in decimal units.
    EXPECT_EQ(page->selectedBytesText(), QStringLiteral("1 KB"));
    EXPECT_EQ(page->selectionCountText(), QStringLiteral(" selected · 1 screenshot"));
    EXPECT_EQ(page->removeButtonTitle(), QStringLiteral("Remove 1 screenshot"));
    EXPECT_EQ(page->selectedIdentifiers(), QStringList{id(1)});
    EXPECT_TRUE(page->isSelected(id(1)));
    EXPECT_FALSE(page->isSelected(id(2)));

    page->reveal(QUrl::fromLocalFile(QStringLiteral("/home/sam/Desktop/1.png")));
    // The page takes a file URL and hands its plain local path to the environment.
    EXPECT_EQ(revealed, QStringList{QStringLiteral("/home/sam/Desktop/1.png")});

    // Starting over returns the page to idle, where the bar is gone.
    page->startOver();
    EXPECT_FALSE(page->showsSelectionBar());
    EXPECT_EQ(page->phase(), QStringLiteral("idle"));
}

} // namespace
} // namespace corvane
