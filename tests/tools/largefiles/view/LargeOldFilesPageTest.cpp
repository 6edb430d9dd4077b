/*
 * Drives the large and old files page through GoogleTest, from its idle state through scan,
 * results and removal to the done page or an alert. LargeOldPageFixture owns a real view model
 * over a scripted store, trash and scanner, and the test class loads the QML gallery around that
 * model and moves animation time by hand. Data goes from the scripted services through the view
 * model and the page model into item properties, which the tests read back. Background results
 * need the event loop, so waits pump events, while animations need settle() to advance the clock.
 * Script an outcome before the action that uses it, and check HasFatalFailure() after a helper
 * that asserts.
 */
#include "ui/QmlPageTest.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/Gate.h"
#include "support/ManualAnimationClock.h"
#include "support/PageWalk.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRecords.h"
#include "tools/largefiles/LargeOldScriptedStore.h"
#include "tools/largefiles/view/LargeOldFilesPageModel.h"
#include "tools/largefiles/view/LargeOldResultsFixture.h"
#include "tools/scanning/FakeScanService.h"
#include "ui/remove/LFRemovePresentation.h"

#include "access/AuthorizedScanRootBuiltIns.h"

#include <QLocale>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSize>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

// A statically linked QML plugin needs this reference, or the linker may drop it and the import
// fails at run time.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

namespace corvane {
namespace {

using test::openedDaysAgo;

// The tool's view model over a scripted store, with a scan the test drives: a page only shows
// results once a scan has run since the last start over.
class LargeOldPageFixture {
public:
    // The lambda captures this and the environment holds a pointer to diskWork, so the fixture has
    // to stay at one address for as long as the model lives.
    LargeOldPageFixture()
    {
        LargeOldFilesEnvironment environment;
        // Whatever roots are asked for, the same fake scanner comes back, so a test can feed
        // events to the scan the model has just started.
        environment.makeScanService = [this](const AuthorizedScanRoot&, const QList<AuthorizedScanRoot>&,
                                             const std::shared_ptr<FileInventoryStore>&) { return scanner; };
        environment.diskWork = &diskWork;
        // Time is pinned to fixedNow, so an age such as 1100 days does not depend on the day the
        // tests run.
        model = std::make_unique<LargeOldFilesViewModel>(
            store, [] { return test::fixedNow; }, trash, std::move(environment));
    }
    ~LargeOldPageFixture()
    {
        // The model goes first; whatever turn its scan held comes back afterwards.
        model.reset();
        // The coordinator is a member and dies right after this body, so a turn still held or a
        // waiter still queued must be gone first. EXPECT is used because GoogleTest's ASSERT
        // macros do not compile in a destructor.
        EXPECT_TRUE(test::waitUntil([&] { return !diskWork.isOccupied() && diskWork.waiterCount() == 0; }));
        // The pool is shared by the process, so its remaining jobs are finished here and cannot
        // run on into the next test.
        corvane::backgroundPool().waitForDone();
    }

    // Starts a scan and returns once the scanner has counted it, leaving it running. The test must
    // then send its events and close the scanner itself.
    void startScan()
    {
        // The count is compared with its earlier value, not with 1, so a second scan on the same
        // fixture is waited for as well. With one scan behind it, the wait ends at 2.
        const int before = scanner->scans;
        model->startPersonalScan(
            AuthorizedScanRoot{personalFilesRootID, personalFilesRootDisplayName(), {}, false, test::fixedNow}, {});
        ASSERT_TRUE(test::waitUntil([&] { return scanner->scans == before + 1; }));
    }
    // A scan that finds `records` and is loaded.
    void scanFinding(const QList<FileInventoryRecord>& records)
    {
        // The session and its records go in before the scan starts, so they are already there when
        // the finished scan makes the model load its list.
        store->setSessions({test::sessionOf(test::largeOldResultsSessionID)});
        store->setRecords(test::largeOldResultsSessionID, records);
        startScan();
        // A failed ASSERT inside startScan() leaves that function only, so the failure has to be
        // checked here before events are sent to a scan that may not exist.
        if (testing::Test::HasFatalFailure())
            return;
        // The completion event carries an empty list. The files come from the records put in the
        // store above.
        ASSERT_TRUE(scanner->send(ScanEvent::completed(ScanResult{{}, test::fixedNow})));
        scanner->close();
        // Three things must hold: the scan has ended, the list is loaded and the disk turn is
        // back. Stopping at the first would let a test start its next step while the load is still
        // under way.
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return !model->isScanningPersonalFiles() && model->state() == LargeOldFilesViewModel::State::loaded
                && !diskWork.isOccupied();
        }));
    }

    std::shared_ptr<test::ScriptedInventoryStore> store = std::make_shared<test::ScriptedInventoryStore>();
    std::shared_ptr<test::ScriptedTrashService> trash = std::make_shared<test::ScriptedTrashService>();
    std::shared_ptr<test::FakeScanService> scanner = std::make_shared<test::FakeScanService>();
    DiskWorkCoordinator diskWork;
    // Declared last, so the services and the coordinator it uses are built before it and outlive
    // it.
    std::unique_ptr<LargeOldFilesViewModel> model;
};

// The arguments are the id, the days since the file was opened and the size. "taxes" and "clip"
// together make 70 + 60 = 130 MB, the 130'000'000 bytes the dialog test expects, so a megabyte
// here is a million bytes.
QList<FileInventoryRecord> threeFiles()
{
    // Sizes in MB; "taxes" is the largest.
    return {openedDaysAgo("taxes", 1100, 70), openedDaysAgo("clip", 550, 60), openedDaysAgo("new", 0.5, 55)};
}

class LargeOldFilesPageTest : public test::QmlPageTest {
protected:
    // The manual clock goes in before a test loads a page, so animations start on it. The US
    // English locale fixes the texts compared below, such as "12,345 checked".
    void SetUp() override
    {
        clock.install();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The base class tears down first, while the manual clock is still installed. The clock comes
    // out last, when nothing of the page should still depend on it.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        QLocale::setDefault(QLocale::c());
        clock.uninstall();
    }

    // Loads the gallery in its "page" state around the fixture's model. Pass settles = false when
    // the first moments matter, since settling moves the clock 1.2 s on and would skip them.
    void loadPageOf(LargeOldPageFixture& pageFixture, bool settles = true)
    {
        loadPage(QStringLiteral("LargeOldPageGallery.qml"),
                 {{"state", "page"}, {"viewModel", QVariant::fromValue<QObject*>(pageFixture.model.get())}}, false);
        if (!HasFatalFailure() && settles)
            settle();
    }
    // Ticks a file and leaves it ticked if it already was. A bare toggleSelection() would untick
    // it the second time.
    static void tick(LargeOldPageFixture& pageFixture, const QString& id)
    {
        if (!pageFixture.model->selectedRecordIDs().contains(id))
            pageFixture.model->toggleSelection(id);
    }
    // Loads the gallery with given properties and no view model, for checks of a single part of
    // the page. Reduced motion can be switched on here, which loadPageOf() does not offer.
    void loadAlone(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("LargeOldPageGallery.qml"), properties, reduceMotion);
        if (!HasFatalFailure())
            settle();
    }
    // Pending events run first so that changes can start their animations, then the clock jumps,
    // then events run again to deliver what the animations' end set off. An animation that starts
    // in that last step needs another call.
    void settle(double seconds = 1.2)
    {
        QCoreApplication::processEvents();
        clock.advance(seconds);
        QCoreApplication::processEvents();
    }
    // Reads the page model from the view at each call, so it follows a newly loaded page. It is
    // null when no view is found, and removal() passes that null on.
    LargeOldFilesPageModel* page() const
    {
        QQuickItem* view = item("largeOldFilesView");
        return view ? view->property("page").value<LargeOldFilesPageModel*>() : nullptr;
    }
    LFRemovePresentation* removal() const { return page() ? page()->removal() : nullptr; }
    // Qt's isVisible() already takes hidden parents into account, but the opacity is the item's
    // own, so an item inside a faded parent still counts as shown.
    static bool shown(QQuickItem* target) { return target && target->isVisible() && target->opacity() > 0; }
    // Gives the centre in scene coordinates, which are what the window's mouse events use. The
    // target must not be null.
    QPoint centreOf(QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    // Opens the remove dialog with a real mouse click, so something must be ticked first. It
    // returns with the dialog presented; confirming or cancelling is left to the caller.
    void clickRemove()
    {
        QQuickItem* button = item("removeButton");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button));
        settle(0.6);
        ASSERT_TRUE(removal() && removal()->isPresented());
    }
    // Waits for the removal's outcome to reach the page.
    void waitForRemoval(LargeOldPageFixture& pageFixture)
    {
        // With no move under way this is true at once, so call it after confirming. The settle
        // that follows gives the page time to change over to the done page or the alert.
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return !pageFixture.model->isMovingToTrash();
        }));
        settle();
    }

    test::ManualAnimationClock clock;
};

TEST_F(LargeOldFilesPageTest, TheIdlePageScansAndItsChooseLocationRunsTheRoutesAction)
{
    LargeOldPageFixture fixture;
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(item("largeOldIdlePage")));
    QQuickItem* view = item("largeOldFilesView");
    // Invoked by name on the view, as QML would do it. The gallery window keeps a list of the
    // calls it gets, and comparing the whole list also catches a second or a wrong call.
    QMetaObject::invokeMethod(view, "chooseLocation");
    EXPECT_EQ(window->property("calls").toStringList(), QStringList{"addLocation"});
    // QML reports a broken binding as a warning and carries on, so the tests end by requiring that
    // none was gathered and print the text if one was.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A scan that fails (its inventory could not be opened, say) leaves the page it started from and
// says why over it; the button is never dead.
TEST_F(LargeOldFilesPageTest, AFailedScanSaysWhyOverThePageItStartedFrom)
{
    LargeOldPageFixture fixture;
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());
    fixture.startScan();
    ASSERT_FALSE(HasFatalFailure());
    const QString sentence = QStringLiteral("The local inventory could not be opened. file is not a database");
    // The failure is sent before the scanner is closed, so the model gets the reason and not just
    // the end of the events.
    ASSERT_TRUE(fixture.scanner->send(ScanEvent::failed(ScanIssue(sentence), std::nullopt)));
    fixture.scanner->close();
    QObject* alert = window->findChild<QObject*>(QStringLiteral("scanFailureAlert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return alert->property("visible").toBool();
    }));
    // The alert lies over the idle page, which must still be there underneath, ready for another
    // try.
    EXPECT_TRUE(shown(item("largeOldIdlePage")));
    EXPECT_EQ(alert->property("message").toString(), sentence);
    QMetaObject::invokeMethod(alert, "close");
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return !alert->property("visible").toBool();
    }));
    // Closing the alert also has to clear the failure in the model, or the same message could come
    // up again.
    EXPECT_TRUE(fixture.model->personalScanFailure().isEmpty());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Each found file's tile is reached by Tab, with the outline, and Space or Return ticks it as a
// click does.
TEST_F(LargeOldFilesPageTest, TabReachesEachTileAndTheKeysTickIt)
{
    LargeOldPageFixture fixture;
    fixture.scanFinding(threeFiles());
    ASSERT_FALSE(HasFatalFailure());
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());
    // Key focus and Tab need an active window, so the test stops here if the window system does
    // not grant it.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QList<QQuickItem*> tiles = test::findVisualItems(window->contentItem(), QStringLiteral("fileTile"));
    // Tiles that are hidden or fully transparent are dropped, as a tile can exist without being on
    // view and Tab could not reach it.
    tiles.removeIf([](QQuickItem* tile) { return !shown(tile); });
    ASSERT_EQ(tiles.size(), 2) << "the file under the size floor is not found";
    // Taken by index: Space ticks the first tile and Return the second.
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return};
    QSet<QString> ticked;
    for (int index = 0; index < 2; ++index) {
        QQuickItem* pointer = test::findVisualItem(tiles[index], QStringLiteral("tilePointer"));
        const QString id = tiles[index]->property("recordId").toString();
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(tabTo(pointer));
        EXPECT_TRUE(keyboardOutlined(pointer));
        QTest::keyClick(window, keys[index]);
        ticked.insert(id);
        // The expected set grows with each round, so the second check requires both ids. A key
        // that replaced the selection instead of adding to it would fail there.
        EXPECT_EQ(fixture.model->selectedRecordIDs(), ticked);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesPageTest, AScanShowsItsTotalsAndWinsOverAWaitingRemovalResult)
{
    LargeOldPageFixture fixture;
    fixture.scanFinding(threeFiles());
    ASSERT_FALSE(HasFatalFailure());
    // The scripted outcome holds the ids removed, the bytes freed and the failure texts, in that
    // order. It is set before the move starts, since the move runs in the background.
    fixture.trash->outcome = {{QStringLiteral("taxes")}, 70'000'000, {}};
    fixture.model->toggleSelection(QStringLiteral("taxes"));
    (void)fixture.model->moveSelectedToTrash({}, false);
    // The page is loaded after the move has been started, so it has to pick up a removal it did
    // not ask for itself.
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());
    waitForRemoval(fixture);
    ASSERT_TRUE(fixture.model->hasTrashMessage());
    EXPECT_TRUE(shown(item("largeOldDonePage")));

    fixture.startScan();
    ASSERT_FALSE(HasFatalFailure());
    settle();
    // The earlier result is still held by the model, yet the scanning hero is what the page shows.
    // The scan takes precedence without discarding the result.
    EXPECT_TRUE(fixture.model->hasTrashMessage());
    QQuickItem* hero = item("largeOldScanningHero");
    ASSERT_TRUE(shown(hero));
    // Before the first progress event there is nothing found to report, so the line gives the size
    // limit and a count of zero.
    EXPECT_EQ(hero->property("detail").toString(), QStringLiteral("looking for files over 50 MB \u00B7 0 checked"));

    ScanProgress progress;
    progress.fraction = 0.4;
    progress.currentCategory = QStringLiteral("Documents");
    ScanFinding finding;
    finding.bytes = 70'000'000;
    finding.itemCount = 1;
    progress.findings = {finding};
    progress.scannedItemCount = 12'345;
    ASSERT_TRUE(fixture.scanner->send(ScanEvent::progress(progress)));
    // The location is polled as the sign that the progress event has arrived. The checks below
    // read the other values of that same event.
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return hero->property("currentLocation").toString() == QStringLiteral("Documents");
    }));
    // One finding with one item gives "in 1 file", and 12'345 scanned items are grouped as
    // "12,345" by the locale set in SetUp().
    EXPECT_EQ(hero->property("detail").toString(), QStringLiteral("in 1 file \u00B7 12,345 checked"));
    EXPECT_DOUBLE_EQ(hero->property("foundBytes").toDouble(), 70'000'000);
    EXPECT_DOUBLE_EQ(hero->property("fraction").toDouble(), 0.4);
    ASSERT_TRUE(fixture.scanner->send(ScanEvent::completed(ScanResult{{}, test::fixedNow})));
    fixture.scanner->close();
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return !fixture.model->isScanningPersonalFiles();
    }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesPageTest, EscapeAndTheScrimCancelTheDialogAndAConfirmedRemovalShowsTheDonePage)
{
    LargeOldPageFixture fixture;
    fixture.scanFinding(threeFiles());
    ASSERT_FALSE(HasFatalFailure());
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shown(item("largeOldResults")));
    // "clip" is ticked first on purpose: the dialog still names "taxes", the larger file, so the
    // name does not follow the order of ticking.
    fixture.model->toggleSelection(QStringLiteral("clip"));
    fixture.model->toggleSelection(QStringLiteral("taxes"));
    settle();

    clickRemove();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(removal()->dialog()->title(), QStringLiteral("Remove 2 files?"));
    EXPECT_EQ(removal()->dialog()->content().detail, QStringLiteral("\u201Ctaxes.mov\u201D and 1 more"));
    EXPECT_EQ(removal()->dialog()->content().bytes, 130'000'000);
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(removal()->isPresented());

    clickRemove();
    ASSERT_FALSE(HasFatalFailure());
    // A point close to the window's corner lies outside the dialog, so the click lands on the
    // scrim.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(6, 6));
    settle();
    EXPECT_FALSE(removal()->isPresented());
    // Neither way of cancelling may have handed anything to the trash service. This must be
    // checked before the confirmed removal adds its own entry.
    EXPECT_TRUE(fixture.trash->handed.isEmpty());

    // A partial result: one file goes and one stays. That leads to the done page with a note,
    // whereas a removal that frees nothing leads to the alert.
    fixture.trash->outcome = {{QStringLiteral("taxes")}, 70'000'000, {QStringLiteral("clip.mov: it is open")}};
    clickRemove();
    ASSERT_FALSE(HasFatalFailure());
    removal()->dialog()->confirm();
    // Checked before any waiting: the dialog closes on confirming and does not stay up until the
    // outcome is known.
    EXPECT_FALSE(removal()->isPresented());
    waitForRemoval(fixture);
    ASSERT_EQ(fixture.trash->handed.size(), 1);
    EXPECT_EQ(fixture.trash->permanentFlags, QList<bool>{false});

    QQuickItem* done = item("largeOldDonePage");
    ASSERT_TRUE(shown(done));
    EXPECT_EQ(done->property("detail").toString(), QStringLiteral("\u00B7 1 file moved to the Trash"));
    EXPECT_EQ(done->property("note").toString(), QStringLiteral("1 couldn\u2019t be removed"));
    // The folder's note is the one the page shows.
    EXPECT_EQ(test::findVisualItem(done, QStringLiteral("doneNote"))->property("text").toString(),
              QStringLiteral("1 couldn\u2019t be removed"));
    // An invalid QVariant is how an undefined QML property reads from C++. A move to the Trash
    // gives no free space figure to compare with.
    EXPECT_FALSE(done->property("freeBefore").isValid());
    EXPECT_EQ(done->property("secondaryTitle").toString(), QStringLiteral("Review what\u2019s left"));
    EXPECT_FALSE(item("removalAlert") && item("removalAlert")->isVisible());

    // "Review what’s left" goes back to the list that is still loaded.
    QJSValue review = done->property("secondaryAction").value<QJSValue>();
    // The action is a JavaScript function held in the property, so calling it does what the button
    // would do without needing its position.
    review.call();
    settle();
    EXPECT_TRUE(shown(item("largeOldResults")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A result of every kind with files not opened in years, as a user meets it at both window sizes,
// alone and under its remove dialog: the subtitle beside a full row of kinds can be read whole, and
// the note beside the footer's buttons stays in the window, off the footer's texts and controls.
TEST_F(LargeOldFilesPageTest, PageWalkResultsOfEveryKindWithOldFilesAtBothWindowSizes)
{
    // Ages run from 70 to 1100 days, the longest just over three years, and are deliberately not
    // in order. An empty content type marks the rows that set no type.
    const struct {
        const char* id;
        double days;
        const char* contentType;
    } files[] = {
        {"wedding", 1100, "public.movie"},
        {"holiday", 900, "public.movie"},
        {"mixtape", 800, "public.audio"},
        {"backup", 500, "public.archive"},
        {"manual", 400, "com.adobe.pdf"},
        {"notes", 300, "public.text"},
        {"disk", 200, ""},
        {"export", 250, "public.movie"},
        {"podcast", 190, "public.audio"},
        {"bundle", 220, "public.archive"},
        {"deck", 80, "public.presentation"},
        {"raw", 70, ""},
    };
    QList<FileInventoryRecord> records;
    for (const auto& file : files) {
        // All twelve files get 134 MB, 1608 MB together, so they differ in age and kind but not in
        // size.
        FileInventoryRecord record = openedDaysAgo(QString::fromLatin1(file.id), file.days, 134);
        // Looks at the first character: for "" that is the terminator, and the record keeps the
        // type openedDaysAgo() gave it.
        if (*file.contentType)
            record.contentType = QString::fromLatin1(file.contentType);
        records << record;
    }
    // Faults are collected over the window sizes and reported together at the end, so one failing
    // size does not hide those of the next.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        LargeOldPageFixture fixture;
        fixture.scanFinding(records);
        ASSERT_FALSE(HasFatalFailure());
        loadPageOf(fixture);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        settle();
        // Without this check a missing note would go unnoticed, as the walk could not find fault
        // with something that is not there.
        ASSERT_TRUE(shown(item("stickyNote")));
        const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        {
            // The walk lives in its own block, and a new one is made once the dialog is up.
            test::PageWalk walk(*window, window->contentItem());
            walk.keepMenuCornerFree();
            faults << walk.faults(QStringLiteral("largeold-results-") + where);
        }
        tick(fixture, QStringLiteral("wedding"));
        settle();
        clickRemove();
        ASSERT_FALSE(HasFatalFailure());
        // clickRemove() moves the clock just 0.6 s, so the dialog gets another 1.2 s to come to
        // rest before its layout is judged.
        settle();
        {
            test::PageWalk walk(*window, window->contentItem());
            walk.keepMenuCornerFree();
            faults << walk.faults(QStringLiteral("largeold-confirm-") + where);
        }
        removal()->dismiss();
        // The page was given this round's model, so the engine goes while the fixture is still
        // alive. At the end of the loop body the fixture and its model are destroyed.
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The page a removal that left one file behind leaves, as a user meets it at both window sizes:
// the art, its note, "Start over" and "Review what's left" whole, nothing cut or out of Tab's reach.
TEST_F(LargeOldFilesPageTest, PageWalkTheDonePageAtBothWindowSizes)
{
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        LargeOldPageFixture fixture;
        fixture.scanFinding(threeFiles());
        ASSERT_FALSE(HasFatalFailure());
        loadPageOf(fixture);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        settle();
        tick(fixture, QStringLiteral("clip"));
        tick(fixture, QStringLiteral("taxes"));
        settle();
        fixture.trash->outcome = {{QStringLiteral("taxes")}, 70'000'000, {QStringLiteral("clip.mov: it is open")}};
        clickRemove();
        ASSERT_FALSE(HasFatalFailure());
        removal()->dialog()->confirm();
        waitForRemoval(fixture);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(shown(item("largeOldDonePage")));
        // Once its rows have risen into place.
        for (int step = 0; step < 10 && item("doneButtonsRow")->property("rise").toReal() < 1; ++step)
            settle();
        // The loop above gives up after ten steps, 12 s of manual time, so a row that does not
        // arrive fails here instead of hanging the test.
        ASSERT_GE(item("doneButtonsRow")->property("rise").toReal(), 1);
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("largeold-done-%1x%2").arg(size.width()).arg(size.height()));
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The alert of a removal where every one of many long-named files stayed, each with its reason,
// as a user meets it at both window sizes: the report readable and its OK whole and by Tab.
TEST_F(LargeOldFilesPageTest, PageWalkTheAlertOfARemovalThatRemovedNothingAtBothWindowSizes)
{
    QList<FileInventoryRecord> records;
    QStringList ids;
    QStringList failures;
    for (int n = 0; n < 24; ++n) {
        const QString id = QStringLiteral("reel%1").arg(n);
        // Ages run from 200 to 223 days and sizes from 80 down to 57 MB, so even the last reel is
        // above the 50 MB limit and all 24 can be ticked.
        records << openedDaysAgo(id, 200 + n, 80 - n);
        ids << id;
        failures << QStringLiteral(
                        "Wedding reel %1 final colour graded export for the client archive.mov: "
                        "it is open in another app")
                        .arg(n);
    }
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        LargeOldPageFixture fixture;
        fixture.scanFinding(records);
        ASSERT_FALSE(HasFatalFailure());
        loadPageOf(fixture);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        settle();
        for (const QString& id : ids)
            tick(fixture, id);
        settle();
        // No ids and no bytes, with 24 failure texts: nothing was removed, which brings up the
        // alert and not the done page.
        fixture.trash->outcome = {{}, 0, failures};
        clickRemove();
        ASSERT_FALSE(HasFatalFailure());
        removal()->dialog()->confirm();
        waitForRemoval(fixture);
        ASSERT_FALSE(HasFatalFailure());
        QObject* alert = window->findChild<QObject*>(QStringLiteral("removalAlert"));
        ASSERT_NE(alert, nullptr);
        // In Qt Quick Controls a popup is "opened" once its enter transition is over, while
        // "visible" is true from the start. Walking earlier would measure an alert that is still
        // moving.
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
        settle();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("largeold-alert-%1x%2").arg(size.width()).arg(size.height()));
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesPageTest, RemovingEverythingOffersNoReviewAndRemovingNothingShowsTheAlert)
{
    LargeOldPageFixture fixture;
    fixture.scanFinding({openedDaysAgo("taxes", 1100, 70)});
    ASSERT_FALSE(HasFatalFailure());
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());

    // Nothing moved: the alert carries the report and closing it clears the result.
    fixture.trash->outcome = {{}, 0, {QStringLiteral("taxes.mov: file changed after the scan")}};
    tick(fixture, QStringLiteral("taxes"));
    clickRemove();
    ASSERT_FALSE(HasFatalFailure());
    removal()->dialog()->confirm();
    waitForRemoval(fixture);
    ASSERT_TRUE(page()->showsAlert());
    // With nothing removed the page keeps its results, and the alert lies over them.
    EXPECT_TRUE(shown(item("largeOldResults")));
    QObject* alert = window->findChild<QObject*>(QStringLiteral("removalAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->property("visible").toBool());
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Large & Old Files"));
    EXPECT_EQ(alert->property("message").toString(), fixture.model->trashMessageText());
    QMetaObject::invokeMethod(alert, "close");
    settle();
    // The result must go with the alert. The next removal's outcome would otherwise be mixed up
    // with this one.
    EXPECT_FALSE(fixture.model->hasTrashMessage());

    // Everything moved: the done page offers no review.
    fixture.trash->outcome = {{QStringLiteral("taxes")}, 70'000'000, {}};
    // tick() is right whether or not the selection outlived the failed removal, where a toggle
    // might untick the file.
    tick(fixture, QStringLiteral("taxes"));
    clickRemove();
    ASSERT_FALSE(HasFatalFailure());
    removal()->dialog()->confirm();
    waitForRemoval(fixture);
    QQuickItem* done = item("largeOldDonePage");
    ASSERT_TRUE(shown(done));
    // The only file is gone and none failed, so there is nothing left to review and nothing to
    // note. Both properties are undefined, not empty strings.
    EXPECT_FALSE(done->property("secondaryTitle").isValid());
    EXPECT_FALSE(done->property("note").isValid());

    // Start over: the result goes, then the list, and the idle page shows.
    done->property("primaryAction").value<QJSValue>().call();
    settle();
    EXPECT_EQ(page()->phase(), QStringLiteral("emptyInventory"));
    EXPECT_NE(item("largeOldIdlePage"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A page builds only what it shows: no menu before it opens, and on a move between phases the
// new phase's page alone, with no page for the not yet named phase, no results on the way from
// done to idle, and no alert text while no alert shows. Read before
// any deferred deletion runs.
TEST_F(LargeOldFilesPageTest, EachMoveBuildsOnlyThePageOfItsPhase)
{
    LargeOldPageFixture fixture;
    fixture.scanFinding(threeFiles());
    ASSERT_FALSE(HasFatalFailure());
    loadPageOf(fixture);
    ASSERT_FALSE(HasFatalFailure());
    // The menus are built when they first open; the results hold a tile even while the last
    // month is folded, the one they measure.
    ASSERT_TRUE(shown(item("largeOldResults")));
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("moreMenu")), nullptr);
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("tileMenu")), nullptr);
    fixture.trash->outcome = {{QStringLiteral("taxes")}, 70'000'000, {}};
    tick(fixture, QStringLiteral("taxes"));
    // The removal is asked for on the page model directly, with no click, as this test is about
    // which items get built.
    page()->requestRemoval();
    ASSERT_TRUE(removal()->isPresented());
    removal()->dialog()->confirm();
    waitForRemoval(fixture);
    ASSERT_TRUE(shown(item("largeOldDonePage")));
    // The alert that does not show holds no report to lay out.
    QObject* alert = window->findChild<QObject*>(QStringLiteral("removalAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->property("message").toString(), QString());
    // Counts items by name in the object tree, hidden ones and those waiting for deletion
    // included. That is why the checks below compare counts before and after a move.
    const auto built = [&](const char* name) {
        return window->findChildren<QQuickItem*>(QString::fromLatin1(name)).size();
    };

    // Pages that left earlier may linger until their deletion runs; only new ones count.
    QStringList phases;
    // Records the phases passed through, so a brief stop on the way is caught even if the final
    // phase is right. The lambda refers to a local list, so it is disconnected as soon as the move
    // is done.
    const QMetaObject::Connection watching =
        QObject::connect(page(), &LargeOldFilesPageModel::phaseChanged, [&] { phases << page()->phase(); });
    const qsizetype resultsBefore = built("largeOldResults");
    const qsizetype idleBefore = built("largeOldIdlePage");
    page()->startOver();
    QObject::disconnect(watching);
    // Exactly one change, straight from done to idle. A stop at the results would add an entry
    // here and build a results page that nobody sees.
    EXPECT_EQ(phases, QStringList{QStringLiteral("emptyInventory")});
    EXPECT_EQ(built("largeOldResults"), resultsBefore);
    EXPECT_EQ(built("largeOldIdlePage"), idleBefore + 1);
    settle();

    // Counted afresh after settling, because pages that lingered from the last move may have gone
    // by now.
    const qsizetype idleShown = built("largeOldIdlePage");
    const qsizetype scanningBefore = built("largeOldScanningPage");
    // Called on the model and not through startScan(), which would wait first. The counts right
    // below must show what the phase change built at once.
    fixture.model->startPersonalScan(
        AuthorizedScanRoot{personalFilesRootID, personalFilesRootDisplayName(), {}, false, test::fixedNow}, {});
    EXPECT_EQ(built("largeOldIdlePage"), idleShown);
    EXPECT_EQ(built("largeOldScanningPage"), scanningBefore + 1);
    settle();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesPageTest, TheOpeningPlaceholderShowsOnlyForALoadLongerThanItsWait)
{
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick load" : "slow load");
        LargeOldPageFixture fixture;
        fixture.scanFinding(threeFiles());
        ASSERT_FALSE(HasFatalFailure());
        // A failed load, then its retry, which loads with the placeholder.
        fixture.store->failWith(QStringLiteral("The inventory could not be read."));
        fixture.model->reload();
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return fixture.model->state() == LargeOldFilesViewModel::State::failed;
        }));
        // The failure is lifted before the page is loaded, so the retry that the page starts can
        // succeed.
        fixture.store->failWith(std::nullopt);
        test::Gate sessions;
        // The gate holds back the store's sessions, which keeps the model in its loading state for
        // as long as the test wants.
        fixture.store->holdsSessions = &sessions;
        // No settling here: 1.2 s on the clock would run past the placeholder's wait and make the
        // quick case impossible to test.
        loadPageOf(fixture, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(fixture.model->state(), LargeOldFilesViewModel::State::loading);

        double mostShown = 0;
        // Advances in steps of 0.05 s and keeps the highest opacity seen, so a short flash is not
        // missed. The first watch lasts 0.4 s for the quick load, under the 0.6 s wait, and 0.9 s
        // for the slow one, which leaves about 0.3 s to fade in.
        const auto watch = [&](double seconds) {
            for (double passed = 0; passed < seconds; passed += 0.05) {
                clock.advance(0.05);
                QCoreApplication::processEvents();
                if (QQuickItem* opening = item("largeOldOpening"))
                    mostShown = std::max(mostShown, opening->isVisible() ? opening->opacity() : 0.0);
            }
        };
        // The page itself reloaded once when it was shown: still 0.6 s from then.
        watch(quick ? 0.4 : 0.9);
        sessions.open();
        // The store holds a pointer to a gate that is local to this round, so it is cleared before
        // the gate goes out of scope.
        fixture.store->holdsSessions = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return fixture.model->state() == LargeOldFilesViewModel::State::loaded;
        }));
        // Watching goes on after the load, so a placeholder that comes up late, once its wait has
        // run out, is caught too.
        watch(1.0);
        // The quick load allows no trace of the placeholder at all, while the slow one must bring
        // it past half opacity.
        if (quick)
            EXPECT_EQ(mostShown, 0);
        else
            EXPECT_GT(mostShown, 0.5);
        EXPECT_TRUE(shown(item("largeOldResults")));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
        engine.reset();
    }
}

TEST_F(LargeOldFilesPageTest, AMoveToTheTrashNeverShowsAFreeSpaceFigureStoredByAnEarlierDeletion)
{
    LargeOldPageFixture fixture;
    fixture.scanFinding(threeFiles());
    ASSERT_FALSE(HasFatalFailure());
    // Counts how often free space is measured. The checks below depend on when that happens as
    // much as on the value.
    int measured = 0;
    LargeOldFilesPageModel::Environment environment;
    environment.homeFreeSpace = [&measured] {
        ++measured;
        return std::optional<qint64>(5'000'000'000);
    };
    // The page model is used on its own, without QML, so that the test can supply the free space
    // figure.
    LargeOldFilesPageModel pageModel(environment);
    pageModel.setViewModel(fixture.model.get());

    // Runs one whole removal of a single file by the given method. The wait also asks for a result
    // message, so an earlier result has to be dismissed before the next call.
    const auto removeTicked = [&](const QString& id, const char* method) {
        fixture.trash->outcome = {{id}, 60'000'000, {}};
        fixture.model->toggleSelection(id);
        pageModel.requestRemoval();
        ASSERT_TRUE(pageModel.removal()->isPresented());
        pageModel.removal()->dialog()->pick(QString::fromLatin1(method));
        pageModel.removal()->dialog()->confirm();
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return !fixture.model->isMovingToTrash() && fixture.model->hasTrashMessage();
        }));
    };
    removeTicked(QStringLiteral("taxes"), "deletePermanently");
    ASSERT_FALSE(HasFatalFailure());
    // Deleting for good measures free space once, to give the done page its "before" figure.
    EXPECT_EQ(measured, 1);
    EXPECT_TRUE(pageModel.hasFreeBefore());
    EXPECT_EQ(pageModel.freeBefore(), 5'000'000'000);
    EXPECT_EQ(pageModel.doneDetail(), QStringLiteral("\u00B7 1 file deleted for good"));
    {
        // The done page opened again, after another page was visited, keeps its before and after.
        LargeOldFilesPageModel revisited(environment);
        // A second page model on the same view model finds the figure without measuring again, so
        // it outlives the page model that took it.
        revisited.setViewModel(fixture.model.get());
        EXPECT_TRUE(revisited.hasFreeBefore());
        EXPECT_EQ(revisited.freeBefore(), 5'000'000'000);
    }
    EXPECT_EQ(measured, 1);
    pageModel.dismissRemovalResult();

    removeTicked(QStringLiteral("clip"), "moveToTrash");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(measured, 1);
    // The 5 GB taken for the earlier deletion must not turn up beside a move to the Trash, which
    // frees no space until the Trash is emptied.
    EXPECT_FALSE(pageModel.hasFreeBefore());
    EXPECT_EQ(pageModel.phase(), QStringLiteral("done"));
}

TEST_F(LargeOldFilesPageTest, TheScanningBarNeverMovesBackAndStartsIndeterminate)
{
    loadAlone({{"state", "scanning"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* hero = item("largeOldScanningHero");
    ASSERT_NE(hero, nullptr);
    // Replaces the window's progress and returns the hero's fraction as a QVariant, so that an
    // undefined value can be told from zero.
    const auto fractionAfter = [&](const QVariant& fraction) {
        window->setProperty("progress", QVariantMap{{"fraction", fraction}});
        return hero->property("fraction");
    };
    EXPECT_FALSE(hero->property("fraction").isValid());
    // A fraction of zero still counts as indeterminate. From here the calls build on each other:
    // 0.2 gives 0.2, an undefined value keeps 0.2, 0.5 gives 0.5, and 0.4 stays at 0.5.
    EXPECT_FALSE(fractionAfter(0.0).isValid());
    EXPECT_DOUBLE_EQ(fractionAfter(0.2).toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(fractionAfter(QVariant()).toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(fractionAfter(0.5).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(fractionAfter(0.4).toDouble(), 0.5);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesPageTest, TheFolderIsLabelledByItsPhaseAndHoldsStillUnderReducedMotion)
{
    // Reduced motion is on from the start, so the folder is built with it.
    loadAlone({{"state", "folder"}}, true);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* folder = item("burstingFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("Large and Old Files folder"));
    EXPECT_EQ(item("idleTag")->isVisible(), false);
    window->setProperty("idleTag", QStringLiteral("never checked"));
    EXPECT_EQ(folder->property("accessibilityLabel").toString(),
              QStringLiteral("Large and Old Files folder, never checked"));

    // Scanning with reduced motion: half swollen, no hop, no marks, an awake face.
    window->setProperty("phase", 1);
    settle();
    QQuickItem* scanScene = item("burstingScene-scan");
    ASSERT_NE(scanScene, nullptr);
    // The idle scene may still be on its way out: look inside the scanning one.
    const auto inScan = [scanScene](const char* name) {
        return test::findVisualItem(scanScene, QString::fromLatin1(name));
    };
    QQuickItem* back = inScan("backPanel");
    QQuickItem* front = inScan("swellingFront");
    ASSERT_TRUE(back && front);
    EXPECT_DOUBLE_EQ(back->property("basePanelHeight").toDouble(), 166);
    EXPECT_DOUBLE_EQ(front->property("frontWidth").toDouble(), 253);
    EXPECT_DOUBLE_EQ(front->property("frontHeight").toDouble(), 124);
    EXPECT_DOUBLE_EQ(front->property("topRadius").toDouble(), 29);
    // The marks are not built at all here, which is stricter than being hidden.
    EXPECT_EQ(inScan("burstMarks"), nullptr);
    EXPECT_FALSE(inScan("photoPaper")->property("hops").toBool());
    EXPECT_EQ(inScan("photoFace")->property("mood").toString(), QStringLiteral("awake"));

    // Done: settled at once; a new byte count keeps the scene and changes only the texts.
    window->setProperty("freedBytes", 70'000'000.0);
    window->setProperty("phase", 2);
    settle();
    QQuickItem* scene = item("burstingScene-done");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->property("settled").toBool());
    EXPECT_TRUE(scene->property("checkShown").toBool());
    EXPECT_TRUE(test::findVisualItem(scene, QStringLiteral("plainPaperBack"))->isVisible());
    EXPECT_FALSE(test::findVisualItem(scene, QStringLiteral("photoPaper"))->isVisible());
    window->setProperty("freedBytes", 130'000'000.0);
    settle();
    // Comparing pointers shows that the scene is the same object. A rebuilt one would have the
    // same name and would play its arrival again.
    EXPECT_EQ(item("burstingScene-done"), scene);
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("130 MB lighter"));
    EXPECT_EQ(item("doneNote")->property("text").toString(), QStringLiteral("130 MB lighter"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesPageTest, ADropSinksTheStuffingAndHidesItAndTheMarks)
{
    loadAlone({{"state", "folder"}, {"idleTag", "never checked"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* stuffing = item("stuffing");
    QQuickItem* marks = item("marks");
    ASSERT_TRUE(stuffing && marks);
    const double k = stuffing->property("k").toDouble();
    // At zero the expected offset below would be zero as well, and the check would pass without
    // the stuffing having moved.
    ASSERT_GT(k, 0);
    EXPECT_DOUBLE_EQ(stuffing->y(), 0);
    window->setProperty("drop", 1.0);
    // Read with no settling in between: the position and opacity must follow the drop value
    // directly, not through an animation of their own.
    EXPECT_DOUBLE_EQ(stuffing->y(), 80 * k);
    EXPECT_DOUBLE_EQ(stuffing->opacity(), 0);
    EXPECT_DOUBLE_EQ(marks->opacity(), 0);
    // The folder's own panels stay fully opaque, so the drop empties the folder without fading it.
    EXPECT_DOUBLE_EQ(item("backPanel")->opacity(), 1);
    EXPECT_DOUBLE_EQ(item("idleFront")->opacity(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
