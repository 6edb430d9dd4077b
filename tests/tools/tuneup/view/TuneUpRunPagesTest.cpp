/*
 * Drives the running and done pages by ending fixes one at a time through a held executor, so each
 * state in between can be looked at for as long as needed. Three kinds of time are moved
 * separately: the model's clock gives durations, the motion clock fires the ticking label and the
 * card's turns, and the animation clock plays fades, springs and flashes. A run starts with
 * startRun() or model->run(), finishNext() hands an outcome to the current fix, and the last
 * outcome turns the running page into the done page. Two tests use the page model alone, without
 * QML, to check its lists and roles.
 */
#include "TuneUpPageFixture.h"

#include "support/FutureWait.h"
#include "support/PageWalk.h"
#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/maintenance/PolkitMissingError.h"
#include "tools/tuneup/TuneUpFix.h"
#include "ui/MinuteTick.h"

#include <QAbstractItemModelTester>
#include <QSize>
#include <QStringList>

namespace corvane {
namespace {

using Kind = TuneUpOutcome::Kind;

TuneUpMeasure runPagesRestartMeasure(double runningFor)
{
    // Only the age is filled in; memory and cache stay unset, so nothing about them can appear on
    // the card or the done page.
    TuneUpMeasure measure;
    measure.runningFor = runningFor;
    return measure;
}

// The running and done pages over a run whose fixes the test ends one by one.
class TuneUpRunPagesTest : public test::TuneUpPageFixture {
protected:
    void startRun(const QList<TuneUpFix>& fixes)
    {
        // The fixes go straight to the model, so the ticks and the run button play no part and a
        // test picks its own queue.
        model->run(fixes);
        ASSERT_EQ(model->phase(), TuneUpModel::Phase::running);
        settle();
    }
    // Lets the cross-fade and the rows' animations end and lays the page out.
    void settle()
    {
        // The order matters: the fade has to end before the old page is up for deletion, and the
        // layout comes last so that positions are those of the page that remains.
        animations.advance(1.5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        layOut();
    }

    // A part of a fix's row in the running or done page's list.
    QQuickItem* rowPart(const char* list, const char* fix, const char* name = "fixStatusRow") const
    {
        // Rows are looked up inside the named list, because the running and the done page use the
        // same row names.
        QQuickItem* entry = in(list, (QByteArray("fixStatus-") + fix).constData());
        return entry ? test::findVisualItem(entry, QString::fromLatin1(name)) : nullptr;
    }
    QString rowText(const char* list, const char* fix, const char* name) const
    {
        QQuickItem* found = rowPart(list, fix, name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    QString markLook(const char* list, const char* fix) const
    {
        QQuickItem* mark = rowPart(list, fix, "rowMark");
        return mark ? mark->property("look").toString() : QStringLiteral("<none>");
    }
    // The line the just-now card shows now.
    QString justNow(const char* name, const char* property = "text") const
    {
        // While the card changes over, the old line is still on screen under another name;
        // searching inside the current one avoids reading a text that is on its way out.
        QQuickItem* line = item("justNowLine");
        QQuickItem* found = line ? test::findVisualItem(line, QString::fromLatin1(name)) : nullptr;
        return found ? found->property(property).toString() : QStringLiteral("<none>");
    }
    QString justNowKey() const
    {
        // The state is a plain object and not a visual item, so it is found through the object
        // tree.
        QObject* state = window->findChild<QObject*>(QStringLiteral("justNowState"));
        return state ? state->property("shownKey").toString() : QStringLiteral("<none>");
    }
};

TEST_F(TuneUpRunPagesTest, EveryPhaseLoadsWithoutWarningsInEveryLook)
{
    makeModel(MaintenanceHelperStatus::enabled);
    const QList<PageCase> cases{{{{"model", QVariant::fromValue<QObject*>(model.get())}}, QString()}};
    // Without the hand-held scheduler the card would move on in real time, and the look of the
    // page would depend on how fast the test runs.
    const auto settleLook = [this] {
        auto* shown = window->findChild<TuneUpPageModel*>();
        shown->setClock(&now);
        shown->setMotionScheduler(motion.scheduler());
        animations.advance(1.5);
    };
    auto labelled = [&cases](const char* label) {
        QList<PageCase> named = cases;
        named.first().label = QString::fromLatin1(label);
        return named;
    };

    // With the two outcomes below, the running page shows four kinds of row at once: done, failed,
    // running and waiting.
    model->run(QList<TuneUpFix>{TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::quickLook, TuneUpFix::spotlight});
    executor->finishNext(Kind::done, QStringLiteral("Relaunched"), runPagesRestartMeasure(7200));
    executor->finishNext(Kind::failed,
                         QStringLiteral("Finder quit but didn\u2019t reopen. Click its icon in the Dock."));
    loadInEveryLook(QStringLiteral("TuneUpPageGallery.qml"), labelled("running"), QStringLiteral("corvane-tuneup"),
                    settleLook);
    // The loader's ASSERTs do not end this test by themselves. Going on would finish the run and
    // hide which phase had failed.
    if (HasFatalFailure())
        return;

    TuneUpMeasure cache;
    cache.cacheBefore = 5'000'000;
    cache.cacheAfter = 400'000;
    // These two outcomes end the queue of four, so the same model now stands in its done phase for
    // the second round of looks.
    executor->finishNext(Kind::done, QStringLiteral("Previews rebuild as you browse"), cache);
    executor->finishNext(Kind::done, QStringLiteral("Re-indexing"));
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
    loadInEveryLook(QStringLiteral("TuneUpPageGallery.qml"), labelled("done"), QStringLiteral("corvane-tuneup"),
                    settleLook);
}

TEST_F(TuneUpRunPagesTest, TheCounterStartsAtNoughtAndItsWidthFitsTheQueue)
{
    const QList<TuneUpFix> ten{
        TuneUpFix::dock,      TuneUpFix::finder,       TuneUpFix::menuBar,   TuneUpFix::notificationCenter,
        TuneUpFix::inputMenu, TuneUpFix::openWithList, TuneUpFix::quickLook, TuneUpFix::spotlight,
        TuneUpFix::dns,       TuneUpFix::snapshots};
    // Ten needs room for two digits and nine for one, so the counter is 70 or 36 wide from the
    // start and does not shift as the count grows.
    for (const qsizetype size : {10, 9}) {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
        ASSERT_NO_FATAL_FAILURE(startRun(ten.first(size)));
        ASSERT_NE(item("tuneUpRunningPage"), nullptr);
        EXPECT_EQ(text("toolHeaderTitle"), QStringLiteral("Tune-up"));
        EXPECT_EQ(text("toolHeaderSubtitle"), QStringLiteral("Each fix reports what it did"));
        EXPECT_DOUBLE_EQ(item("runningCount")->width(), size == 10 ? 70 : 36);
        EXPECT_EQ(text("runningCount"), QStringLiteral("0"));
        EXPECT_EQ(text("runningOf"), QStringLiteral(" of %1").arg(size));
        EXPECT_EQ(item("runningProgress")->property("reached").toDouble(), 0.0);
        // Empty but for the bar's end cap.
        EXPECT_LE(item("progressFill")->width(), 6);
        EXPECT_EQ(item("runningGauge")->property("accessibilityLabel").toString(),
                  QStringLiteral("Tune-up running, 0 percent"));

        // Nothing has landed: the card is starting, its mark turning.
        EXPECT_EQ(justNow("justNowCaption"), QStringLiteral("Starting"));
        EXPECT_EQ(justNow("justNowHeadline", "plainText"), QStringLiteral("Getting the first fix going\u2026"));
        EXPECT_EQ(justNow("justNowMark", "look"), QStringLiteral("running"));
        EXPECT_FALSE(item("justNowTime")->isVisible());

        // Both passes share one executor, so the run is ended before show() replaces the model it
        // belongs to.
        executor->finishAll();
        settle();
        ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(TuneUpRunPagesTest, AtTheDefaultWindowSizeDoneIsOnScreenWithoutScrolling)
{
    // The page area of a 1236 x 757 window beside the sidebar, and of the smallest, 705 high.
    constexpr int pageWidth = 988;
    const QList<TuneUpFix> all{
        TuneUpFix::dock,      TuneUpFix::finder,       TuneUpFix::menuBar,   TuneUpFix::notificationCenter,
        TuneUpFix::inputMenu, TuneUpFix::openWithList, TuneUpFix::quickLook, TuneUpFix::spotlight,
        TuneUpFix::dns,       TuneUpFix::snapshots};
    // Each case gives the page height, how many fixes run and whether the gauge keeps its full 250
    // height. Seven fixes on 757 already make it give way; on 1000 they do not.
    struct Case {
        const char* label;
        int height;
        qsizetype fixes;
        bool gaugeWhole;
    };
    // The ticked fixes of a first run (the seven ticked at first, or all ten the helper
    // allows): the restarts skipped, one failed, the rest done. On a tall window the gauge
    // keeps its size.
    const Case cases[] = {{"default", 757, 7, false},
                          {"tall", 1000, 7, true},
                          {"default, ten", 757, 10, false},
                          {"smallest, ten", 705, 10, false},
                          {"tall, ten", 1200, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
        window->resize(pageWidth, c.height);
        QCoreApplication::processEvents();
        // The first seven are the five restarts, the list rebuild and Quick Look; ten adds the
        // three that need the helper.
        ASSERT_NO_FATAL_FAILURE(startRun(all.first(c.fixes)));
        for (int n = 0; n < 5; ++n)
            executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
        // This is the sixth fix, the list rebuild. The loop after it starts at index 6, so it ends
        // one fix in the cases of seven and four in those of ten.
        executor->finishNext(Kind::failed, QStringLiteral("update-desktop-database stopped with status 1."));
        for (qsizetype n = 6; n < c.fixes; ++n)
            executor->finishNext(Kind::done, QStringLiteral("Done"));
        ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
        settle();
        // The first settle ends by laying the page out, which can set off further changes of size.
        // The second lets those finish before anything is measured.
        settle();
        QQuickItem* done = item("doneButton");
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(done->isVisible());
        // At zero the page has not been scrolled, so the button's position below is what a user
        // sees on arrival.
        EXPECT_DOUBLE_EQ(item("tuneUpScroller")->property("contentY").toDouble(), 0);
        // Taken in scene coordinates, since the button, the list and the window edge have to be
        // compared on one scale.
        const QRectF shown = done->mapRectToScene(QRectF(0, 0, done->width(), done->height()));
        // Its shadow too, which falls 18 points below it.
        EXPECT_LE(shown.bottom() + 18, window->height()) << shown.bottom();
        // Nothing above it runs into the list: the list ends above the button.
        QQuickItem* list = item("doneListBox");
        EXPECT_LE(list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).bottom(), shown.top());
        EXPECT_EQ(item("doneGaugeBox")->height() == 250, c.gaugeWhole) << item("doneGaugeBox")->height();
        // Every fix's title shows whole, the longest ("Restart the menu bar & Control Center") too.
        for (const TuneUpFix fix : all.first(c.fixes)) {
            // The fix's raw name is also the end of its row's item name, which is how the row is
            // found.
            const QByteArray key = toString(fix).toUtf8();
            QQuickItem* title = rowPart("doneList", key.constData(), "rowTitle");
            ASSERT_NE(title, nullptr) << key.constData();
            EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
        }
        // Leaves one picture per case in the temporary folder, with count and height in its name
        // so cases do not overwrite each other. The result of saving is not checked.
        window->grabWindow().save(
            QDir::temp().filePath(QStringLiteral("corvane-tuneup-done-%1-%2.png").arg(c.fixes).arg(c.height)));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

// The start page, the running page and the done page of a run of every fix, one failed, some
// skipped and the rest done, with the helper approved and without: every sentence readable
// whole, no status line leaving a word alone, nothing off-screen or out of Tab's reach, at both
// window sizes.
TEST_F(TuneUpRunPagesTest, PageWalkTheStartRunningAndDonePagesAtBothWindowSizes)
{
    constexpr qreal statusSize = 12;
    const QList<TuneUpFix> all{
        TuneUpFix::dock,      TuneUpFix::finder,       TuneUpFix::menuBar,   TuneUpFix::notificationCenter,
        TuneUpFix::inputMenu, TuneUpFix::openWithList, TuneUpFix::quickLook, TuneUpFix::spotlight,
        TuneUpFix::dns,       TuneUpFix::snapshots};
    // Faults are collected over all sizes and helper states and checked once at the end, so a
    // single run reports them together instead of stopping at the first.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        for (const MaintenanceHelperStatus helper :
             {MaintenanceHelperStatus::enabled, MaintenanceHelperStatus::requiresApproval}) {
            const QString label = QStringLiteral("%1x%2-%3")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(helper == MaintenanceHelperStatus::enabled ? QStringLiteral("helper")
                                                                                      : QStringLiteral("approval"));
            ASSERT_NO_FATAL_FAILURE(show(helper));
            // The listed sizes are those of the whole window; the test window holds the page
            // alone, so it gets the smaller page area.
            window->resize(test::PageWalk::pageArea(size));
            settle();
            test::PageWalk start(*window, window->contentItem());
            start.keepMenuCornerFree();
            start.setLoneWordSize(statusSize);
            faults << start.faults(QStringLiteral("tuneup-start-") + label);

            ASSERT_NO_FATAL_FAILURE(startRun(all));
            // One failure and three skips are given out while later fixes are still to come, so
            // the running page is walked with ended, current and waiting rows together.
            executor->finishNext(Kind::failed, QStringLiteral("update-desktop-database stopped with status 1."));
            for (int n = 1; n < 4; ++n)
                executor->finishNext(Kind::skipped, QStringLiteral("It wasn’t running"));
            settle();
            test::PageWalk running(*window, window->contentItem());
            running.keepMenuCornerFree();
            running.setLoneWordSize(statusSize);
            faults << running.faults(QStringLiteral("tuneup-running-") + label);

            executor->finishAll();
            ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
            settle();
            // A second pass for the done page, whose gauge and list sizes may still change after
            // the first layout.
            settle();
            test::PageWalk done(*window, window->contentItem());
            done.keepMenuCornerFree();
            done.setLoneWordSize(statusSize);
            faults << done.faults(QStringLiteral("tuneup-done-") + label);
        }
        // A helper that could not be turned on says why in the password row.
        ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::notRegistered));
        window->resize(test::PageWalk::pageArea(size));
        // The refusal is prepared on the manager after the page is shown; turnOnHelper() then
        // brings its text back as the message under test.
        manager->setRegistration(PolkitMissingError().description(), MaintenanceHelperStatus::notRegistered);
        // The answer arrives through the event loop, so waiting for the future without running the
        // loop would block the very thing it waits for.
        ASSERT_TRUE(test::finishesThroughEventLoop(model->turnOnHelper()));
        ASSERT_TRUE(model->hasHelperMessage());
        settle();
        test::PageWalk refused(*window, window->contentItem());
        refused.keepMenuCornerFree();
        refused.setLoneWordSize(statusSize);
        faults << refused.faults(QStringLiteral("tuneup-start-%1x%2-no-polkit").arg(size.width()).arg(size.height()));
    }
    // The faults are joined into the message, one to a line, so a failure names each page and
    // size.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// On the done page of the smallest window, a failed fix's long reason and the longest title
// are read on the page: the reason wraps onto a second line of its row, the title's column
// widens for it, and neither is cut.
TEST_F(TuneUpRunPagesTest, ADoneRowsLongReasonWrapsAndItsTitleIsWhole)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    window->resize(test::PageWalk::pageArea(test::PageWalk::windowSizes().last()));
    settle();
    // Two fixes are enough: the dock gets the long reason and the menu bar fix has the longest
    // title.
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::menuBar}));
    executor->finishNext(Kind::failed, QStringLiteral("update-desktop-database stopped with status 1."));
    executor->finishAll();
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
    settle();
    settle();
    const struct {
        const char* fix;
        const char* part;
        // The expected line count goes with the truncated flag. Not being cut could also mean that
        // the text was short enough, so two lines prove that the reason really wrapped.
        int lines;
    } cases[] = {{"dock", "rowStatus", 2}, {"menuBar", "rowTitle", 1}};
    for (const auto& c : cases) {
        QQuickItem* text = rowPart("doneList", c.fix, c.part);
        ASSERT_NE(text, nullptr) << c.fix;
        EXPECT_FALSE(text->property("truncated").toBool()) << c.fix << " " << c.part;
        EXPECT_EQ(text->property("lineCount").toInt(), c.lines) << c.fix << " " << c.part;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, RowsFollowTheRunAndTheRunningFixTicks)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::quickLook}));

    // The fix running now turns and ticks; the others wait, dimmed and blank.
    EXPECT_EQ(markLook("runningList", "dock"), QStringLiteral("running"));
    EXPECT_EQ(rowText("runningList", "dock", "rowStatus"), QStringLiteral("Restarting\u2026"));
    EXPECT_EQ(rowText("runningList", "dock", "rowTimeText"), QStringLiteral("0:00"));
    EXPECT_DOUBLE_EQ(rowPart("runningList", "dock")->opacity(), 1);
    EXPECT_EQ(markLook("runningList", "finder"), QStringLiteral("waiting"));
    EXPECT_EQ(rowText("runningList", "finder", "rowStatus"), QString());
    EXPECT_FALSE(rowPart("runningList", "finder", "rowTimeText")->isVisible());
    EXPECT_FALSE(rowPart("runningList", "finder", "rowRunNow")->isVisible());
    EXPECT_DOUBLE_EQ(rowPart("runningList", "finder")->opacity(), 0.55);

    // The model's clock says how long the fix has run, but the label is refreshed by the motion
    // clock. Moving one without the other leaves the old text or an unchanged time.
    now.advance(std::chrono::milliseconds(7'400));
    motion.advance(1);
    EXPECT_EQ(rowText("runningList", "dock", "rowTimeText"), QStringLiteral("0:07"));
    now.advance(std::chrono::seconds(95));
    motion.advance(1);
    // 7.4 s and 95 s make 102.4 s, which is 1 minute and 42 seconds; the fraction is dropped.
    EXPECT_EQ(rowText("runningList", "dock", "rowTimeText"), QStringLiteral("1:42"));

    // Landed after 102.4 s: the time it took, and a flash behind the row.
    executor->finishNext(Kind::done, QStringLiteral("Relaunched"));
    // A short step, because the flash fades: at 0.2 s it is still above half, and at 1.4 s it is
    // gone.
    animations.advance(0.2);
    EXPECT_EQ(markLook("runningList", "dock"), QStringLiteral("done"));
    EXPECT_EQ(rowText("runningList", "dock", "rowTimeText"), QStringLiteral("1:42"));
    EXPECT_GT(rowPart("runningList", "dock", "landFlash")->opacity(), 0.5);
    animations.advance(1.2);
    EXPECT_EQ(rowPart("runningList", "dock", "landFlash")->opacity(), 0);
    EXPECT_EQ(markLook("runningList", "finder"), QStringLiteral("running"));
    // The last two words are joined by a non-breaking space, so a wrapped status cannot leave one
    // word alone on its line. Expected texts have to include it.
    EXPECT_EQ(rowText("runningList", "finder", "rowStatus"), QStringLiteral("Asking Finder to\u00a0quit\u2026"));
    EXPECT_EQ(text("runningCount"), QStringLiteral("1"));
    // One fix of three has ended, and a third is shown as 33 percent.
    EXPECT_EQ(item("runningGauge")->property("accessibilityLabel").toString(),
              QStringLiteral("Tune-up running, 33 percent"));

    // A skipped fix says why, with a dash for its time.
    executor->finishNext(Kind::skipped, QStringLiteral("Finder was busy and stayed open"));
    layOut();
    EXPECT_EQ(markLook("runningList", "finder"), QStringLiteral("skipped"));
    EXPECT_EQ(rowText("runningList", "finder", "rowStatus"), QStringLiteral("Finder was busy and stayed\u00a0open"));
    EXPECT_EQ(rowText("runningList", "finder", "rowTimeText"), QStringLiteral("\u2014"));
    // A skipped fix changed nothing, so its row ends without the flash that a done one gets.
    EXPECT_EQ(rowPart("runningList", "finder", "landFlash")->opacity(), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, StopAfterThisOneHoldsUntilThePageChangesAndALateClickDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::quickLook}));
    // The same button is checked before and after the click, so it has to stay in place and turn
    // disabled instead of being removed.
    QQuickItem* stop = item("stopButton");
    EXPECT_EQ(stop->property("text").toString(), QStringLiteral("Stop after this one"));
    EXPECT_FALSE(item("stoppingNote")->isVisible());

    click(stop);
    EXPECT_TRUE(model->stopsAfterCurrent());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_DOUBLE_EQ(stop->opacity(), 0.5);
    EXPECT_TRUE(item("stoppingNote")->isVisible());
    EXPECT_EQ(text("stoppingNote"), QStringLiteral("Stopping once this fix is finished\u2026"));

    executor->finishNext(Kind::done, QStringLiteral("Relaunched"));
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
    // The current fix is allowed to end and the two after it never start, so there is one result
    // from a queue of three.
    EXPECT_EQ(model->results().size(), 1);
    settle();
    EXPECT_EQ(text("doneHeadline"), QStringLiteral("Stopped early."));

    // Another run ends by itself; a stop arriving after it changes nothing.
    model->backToStart();
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock}));
    // The earlier request to stop must not carry over into a new run.
    EXPECT_TRUE(item("stopButton")->isEnabled());
    executor->finishAll();
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
    // Called on the page model directly, as a click already on its way would be. If the flag were
    // set now, the next run would stop after its first fix.
    page->stopAfterCurrent();
    EXPECT_FALSE(model->stopsAfterCurrent());
}

TEST_F(TuneUpRunPagesTest, TheJustNowCardTellsEachFixInTurn)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::menuBar, TuneUpFix::quickLook}));

    // Three land at once; the fourth keeps the run going.
    executor->finishNext(Kind::done, QStringLiteral("Relaunched"), runPagesRestartMeasure(600));
    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    executor->finishNext(Kind::failed, QStringLiteral("killall stopped with status 2."));
    // Only the animations move here, not the motion clock, so the card has no reason to leave the
    // first of the three waiting entries.
    animations.advance(0.6);
    EXPECT_EQ(justNowKey(), QStringLiteral("dock"));
    EXPECT_EQ(justNow("justNowCaption"), QStringLiteral("Just now"));
    EXPECT_EQ(justNow("justNowHeadline", "plainText"), QStringLiteral("The Dock is back."));
    // The property named text holds the markup that sets off the last word, while plainText is the
    // sentence itself.
    EXPECT_TRUE(justNow("justNowHeadline").contains(QStringLiteral(">back</span>.")));
    EXPECT_EQ(justNow("justNowAge"), QStringLiteral("it had been running 10 minutes"));
    EXPECT_EQ(justNow("justNowMark", "look"), QStringLiteral("done"));
    // The accessible name joins caption, sentence, time and age. The time is 0.0 s because the
    // model's clock has not moved since the run began.
    EXPECT_EQ(item("justNowCard")->property("accessibleName").toString(),
              QStringLiteral("Just now, The Dock is back., 0.0 s, it had been running 10 minutes"));

    motion.advance(0.89);
    EXPECT_EQ(justNowKey(), QStringLiteral("dock")) << "each stays at least 0.9 s";
    // 0.89 and 0.01 make exactly 0.9 s, so the two checks stand on either side of the change.
    motion.advance(0.01);
    EXPECT_EQ(justNowKey(), QStringLiteral("finder"));
    // The old line leaves upward while the new one comes in.
    EXPECT_NE(item("justNowLineLeaving"), nullptr);
    animations.advance(0.6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("justNowLineLeaving"), nullptr);
    EXPECT_EQ(justNow("justNowHeadline", "plainText"), QStringLiteral("Restart Finder: skipped."));
    // A skipped fix has no measure, so there is no age to tell and the line is hidden, not left
    // with the dock's text.
    EXPECT_FALSE(item("justNowAge")->isVisible());

    motion.advance(0.9);
    animations.advance(0.6);
    // The third entry takes its turn after another 0.9 s: entries that land together are shown in
    // the order they landed and none is dropped.
    EXPECT_EQ(justNowKey(), QStringLiteral("menuBar"));
    EXPECT_EQ(justNow("justNowHeadline", "plainText"),
              QStringLiteral("Restart the menu bar & Control Center didn\u2019t work."));
    EXPECT_EQ(justNow("justNowMark", "look"), QStringLiteral("failed"));

    // The last stays until another lands.
    motion.advance(5);
    EXPECT_EQ(justNowKey(), QStringLiteral("menuBar"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, MarksAndFlashesHoldStillUnderReducedMotion)
{
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled, reduced));
        ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::finder}));
        QQuickItem* spinner = rowPart("runningList", "dock", "stateSpinner");
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_EQ(spinner->property("turning").toBool(), !reduced);
        // The angle is read twice with 0.3 s between. It must differ with motion and be equal
        // without, and the comparison with !reduced covers both.
        const double before = spinner->property("turn").toDouble();
        animations.advance(0.3);
        EXPECT_EQ(spinner->property("turn").toDouble() != before, !reduced) << "the arc turns only with motion";

        executor->finishNext(Kind::done, QStringLiteral("Relaunched"));
        // Read early in the flash, at a moment when it would be plain to see if it were played.
        animations.advance(0.2);
        EXPECT_EQ(rowPart("runningList", "dock", "landFlash")->opacity() > 0, !reduced);
        // Ends the second fix as well, so that the next pass does not replace a model in the
        // middle of a run.
        executor->finishAll();
        settle();
    }
}

TEST_F(TuneUpRunPagesTest, APageMadeMidRunStartsFromTheLastFixAndFlashesNothingOld)
{
    makeModel(MaintenanceHelperStatus::enabled);
    model->run(QList<TuneUpFix>{TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::quickLook});
    executor->finishNext(Kind::done, QStringLiteral("Relaunched"));
    executor->finishNext(Kind::done, QStringLiteral("Reopened"));
    // show() would make a new model and lose the run, so the page is loaded straight over the one
    // that already has two outcomes.
    loadPage(QStringLiteral("TuneUpPageGallery.qml"), {{"model", QVariant::fromValue<QObject*>(model.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    // Kept to 0.1 s on purpose of the check: a flash wrongly started on load would still be bright
    // and could not have faded unseen.
    animations.advance(0.1);
    layOut();
    EXPECT_EQ(rowPart("runningList", "dock", "landFlash")->opacity(), 0);
    EXPECT_EQ(rowPart("runningList", "finder", "landFlash")->opacity(), 0);
    // The card begins with the latest outcome and does not play the dock's first, although both
    // were there before the page.
    EXPECT_EQ(justNowKey(), QStringLiteral("finder"));
    EXPECT_EQ(justNow("justNowHeadline", "plainText"), QStringLiteral("Finder is back."));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, DonePageOfARunThatDidNothing)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::notificationCenter}));
    // With both fixes skipped the run has results but no fix done, which is a different ending
    // from failing or stopping early.
    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    settle();
    ASSERT_NE(item("tuneUpDonePage"), nullptr);
    EXPECT_EQ(item("doneGauge")->property("accessibilityLabel").toString(), QStringLiteral("nothing ran"));
    EXPECT_EQ(text("doneHeadline"), QStringLiteral("Nothing changed."));
    // Only the beginning is compared, which leaves the wording of the duration to other tests.
    EXPECT_TRUE(text("doneSummary").startsWith(QStringLiteral("0 fixes done \u00B7 2 skipped \u00B7 took ")));
    // The ripple's content is not loaded at all, so there is nothing that could play for a run
    // that did no work.
    EXPECT_EQ(item("doneRipple")->property("item").value<QObject*>(), nullptr);
    EXPECT_FALSE(item("doneCards")->isVisible());
    EXPECT_FALSE(item("doneStickyNote")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, DonePageShowsWhatChangedAndTheLaterNote)
{
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled, reduced));
        ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::quickLook, TuneUpFix::spotlight}));
        executor->finishNext(Kind::done, QStringLiteral("Relaunched"), runPagesRestartMeasure(3600));
        TuneUpMeasure cache;
        // The sizes are in bytes and shown in units of 1024: 5,000,000 / 1,048,576 is 4.77, hence
        // "4.8 MB". The 400,000 left over is little enough to be called empty.
        cache.cacheBefore = 5'000'000;
        cache.cacheAfter = 400'000;
        executor->finishNext(Kind::done, QStringLiteral("Previews rebuild as you browse"), cache);
        // The only time that passes in this run: 150 s is 2.5 minutes, which the summary rounds up
        // to 3.
        now.advance(std::chrono::seconds(150));
        executor->finishNext(Kind::done, QStringLiteral("Re-indexing"));
        settle();

        EXPECT_EQ(item("doneGauge")->property("accessibilityLabel").toString(), QStringLiteral("3 fixes done"));
        EXPECT_EQ(text("doneHeadline"), QStringLiteral("All tuned."));
        EXPECT_EQ(text("doneSummary"), QStringLiteral("3 fixes done \u00B7 took about 3 minutes"));
        EXPECT_EQ(item("doneRipple")->property("item").value<QObject*>() != nullptr, !reduced);

        ASSERT_TRUE(item("doneCards")->isVisible());
        EXPECT_DOUBLE_EQ(item("doneCards")->width(), 680);
        EXPECT_EQ(textIn("beforeAfter-age", "beforeAfterTitle"), QStringLiteral("Running for"));
        // The age was 3600 s, and ages stay in minutes until 90 of them have passed, so this does
        // not read "1 hour".
        EXPECT_EQ(textIn("beforeAfter-age", "beforeAfterBefore"), QStringLiteral("60 minutes"));
        EXPECT_EQ(textIn("beforeAfter-age", "beforeAfterAfter"), QStringLiteral("just now"));
        EXPECT_EQ(in("beforeAfter-age", "beforeAfterGain")->property("plainText").toString(),
                  QStringLiteral("The part that restarted"));
        EXPECT_EQ(textIn("beforeAfter-cache", "beforeAfterTitle"), QStringLiteral("Preview cache"));
        EXPECT_EQ(textIn("beforeAfter-cache", "beforeAfterBefore"), QStringLiteral("4.8 MB"));
        EXPECT_EQ(textIn("beforeAfter-cache", "beforeAfterAfter"), QStringLiteral("empty"));
        // The two cards share the row evenly, whatever the length of their texts.
        EXPECT_EQ(item("beforeAfter-age")->width(), item("beforeAfter-cache")->width());

        ASSERT_TRUE(item("doneStickyNote")->isVisible());
        EXPECT_EQ(text("doneStickyNote"), QStringLiteral("thumbnails may take a moment to come back"));
        EXPECT_FALSE(item("doneStickyNote")->isEnabled()) << "clicks pass through it";
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(TuneUpRunPagesTest, DonePageRowsOfferRunNowAndRunningOneHoldsTheRest)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::menuBar, TuneUpFix::quickLook}));
    const QString finderFailure = QStringLiteral("Finder quit but didn\u2019t reopen. Click its icon in the Dock.");
    executor->finishNext(Kind::done, QStringLiteral("Relaunched"));
    executor->finishNext(Kind::failed, finderFailure);
    // Set while the menu bar fix is current: its outcome ends the run, and Quick Look is left
    // without one.
    model->setStopsAfterCurrent(true);
    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
    settle();

    EXPECT_EQ(text("doneHeadline"), QStringLiteral("Stopped early."));
    // A fix that was never reached keeps the waiting mark, but here it says so in words and is not
    // dimmed as on the running page.
    EXPECT_EQ(markLook("doneList", "quickLook"), QStringLiteral("waiting"));
    EXPECT_EQ(rowText("doneList", "quickLook", "rowStatus"), QStringLiteral("Not run"));
    EXPECT_DOUBLE_EQ(rowPart("doneList", "quickLook")->opacity(), 1);
    // The link is offered for a failed, a skipped and an unreached fix alike; the one that is done
    // gets none.
    for (const char* fix : {"finder", "menuBar", "quickLook"}) {
        SCOPED_TRACE(fix);
        EXPECT_TRUE(rowPart("doneList", fix, "rowRunNow")->isVisible());
    }
    EXPECT_FALSE(rowPart("doneList", "dock", "rowRunNow")->isVisible());
    // The whole failure, for a status line cut short.
    EXPECT_EQ(rowPart("doneList", "finder", "rowStatus")->property("help").toString(), finderFailure);
    EXPECT_EQ(rowPart("doneList", "quickLook", "rowStatus")->property("help").toString(), QString());
    EXPECT_TRUE(item("doneButton")->isEnabled());

    click(rowPart("doneList", "quickLook", "rowRunNow"));
    // Running a single fix again happens within the done phase, so the page stays and only the row
    // changes.
    ASSERT_EQ(model->current(), TuneUpFix::quickLook);
    EXPECT_EQ(model->phase(), TuneUpModel::Phase::done);
    EXPECT_EQ(markLook("doneList", "quickLook"), QStringLiteral("running"));
    EXPECT_EQ(rowText("doneList", "quickLook", "rowStatus"), QStringLiteral("Resetting\u2026"));
    EXPECT_EQ(rowText("doneList", "quickLook", "rowTimeText"), QStringLiteral("0:00"));
    EXPECT_EQ(rowText("doneList", "finder", "rowTimeText"), QStringLiteral("\u2014"));
    // While one fix runs the other links go away, which keeps a second from being started beside
    // it. They return when it ends.
    EXPECT_FALSE(rowPart("doneList", "finder", "rowRunNow")->isVisible());
    EXPECT_FALSE(rowPart("doneList", "menuBar", "rowRunNow")->isVisible());
    EXPECT_FALSE(item("doneButton")->isEnabled());
    // Done cannot leave while the fix runs.
    click(item("doneButton"));
    EXPECT_EQ(model->phase(), TuneUpModel::Phase::done);

    executor->finishNext(Kind::done, QStringLiteral("Previews rebuild as you browse"));
    layOut();
    EXPECT_EQ(markLook("doneList", "quickLook"), QStringLiteral("done"));
    // Each of the four now has an outcome, so the run no longer counts as stopped early. The
    // failed Finder fix keeps it from being "All tuned."
    EXPECT_EQ(text("doneHeadline"), QStringLiteral("Mostly tuned."));
    EXPECT_EQ(text("doneStickyNote"), QStringLiteral("thumbnails may take a moment to come back"));
    EXPECT_TRUE(item("doneButton")->isEnabled());
    EXPECT_TRUE(rowPart("doneList", "finder", "rowRunNow")->isVisible());

    // A failed fix run again turns, whatever it came to before.
    click(rowPart("doneList", "finder", "rowRunNow"));
    EXPECT_EQ(markLook("doneList", "finder"), QStringLiteral("running"));
    // Ends the fix just started, so nothing is left going when the warnings are checked.
    executor->finishAll();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, DoneReturnsToTheStartPageTaggedJustNow)
{
    ASSERT_NO_FATAL_FAILURE(show(MaintenanceHelperStatus::enabled));
    ASSERT_NO_FATAL_FAILURE(startRun({TuneUpFix::openWithList, TuneUpFix::quickLook}));
    // The executor's plain finish counts as done for both fixes, which is what the headline below
    // relies on.
    executor->finishAll();
    settle();
    EXPECT_EQ(text("doneHeadline"), QStringLiteral("All tuned."));
    click(item("doneButton"));
    EXPECT_EQ(model->phase(), TuneUpModel::Phase::start);
    // The start page fades in and has to be laid out before its tag can be read.
    settle();
    ASSERT_NE(item("tuneUpStartPage"), nullptr);
    EXPECT_EQ(text("gaugeTag"), QStringLiteral("tuned just now"));
    // Left open, the tag says the run's age again as the minutes pass.
    now.advance(std::chrono::minutes(20));
    // Moving the clock does not refresh the tag; the shared minute signal does. It is sent by
    // hand, so the test need not wait for a real minute.
    Q_EMIT MinuteTick::shared().minutePassed();
    settle();
    EXPECT_EQ(text("gaugeTag"), QStringLiteral("tuned 20 minutes ago"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpRunPagesTest, RunListsStayConsistentThroughARun)
{
    makeModel(MaintenanceHelperStatus::enabled);
    TuneUpPageModel pageModel;
    // Set before the model is attached, so that no tick is ever asked of a real timer and
    // pending() below counts them all.
    pageModel.setMotionScheduler(motion.scheduler());
    pageModel.setClock(&now);
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    QAbstractItemModelTester running(pageModel.runningRows(), Mode::Fatal);
    QAbstractItemModelTester done(pageModel.doneRows(), Mode::Fatal);
    QAbstractItemModelTester cards(pageModel.beforeAfter(), Mode::Fatal);
    // Attached after the testers, which therefore also see the lists being filled for the first
    // time.
    pageModel.setTuneUp(model.get());
    // No view exists to report that it is on screen, so the test says so itself.
    pageModel.setShown(true);

    model->run(QList<TuneUpFix>{TuneUpFix::dock, TuneUpFix::finder});
    EXPECT_EQ(pageModel.runningRows()->rowCount(), 2);
    EXPECT_EQ(pageModel.elapsedText(), QStringLiteral("0:00"));
    executor->finishNext(Kind::done, QStringLiteral("Relaunched"), runPagesRestartMeasure(7200));
    EXPECT_EQ(pageModel.finishedCount(), 1);
    // One of the two queued fixes has ended, so the progress is 1 / 2.
    EXPECT_DOUBLE_EQ(pageModel.progress(), 0.5);
    executor->finishNext(Kind::failed, QStringLiteral("Finder quit but didn’t reopen. Click its icon in the Dock."));
    EXPECT_EQ(pageModel.elapsedText(), QString()) << "nothing runs";
    // A tick left waiting here would keep waking the page although no time is being shown.
    EXPECT_EQ(motion.pending(), 0u) << "and nothing ticks";
    // Only the dock fix came with a measure, so there is one card to show, its age.
    EXPECT_EQ(pageModel.beforeAfterCount(), 1);
    EXPECT_EQ(pageModel.doneNote(), QStringLiteral("1 didn’t work"));

    pageModel.runAgain(QStringLiteral("finder"));
    EXPECT_FALSE(pageModel.canFinish());
    // An unknown name must be ignored: Finder stays the current fix, and the outcome below goes to
    // it.
    pageModel.runAgain(QStringLiteral("no such fix"));
    executor->finishNext(Kind::done, QStringLiteral("Reopened"));
    EXPECT_TRUE(pageModel.canFinish());
    // The second outcome replaces the failure, so the headline is worked out from the latest
    // results and not from the first ones.
    EXPECT_EQ(pageModel.doneHeadline(), QStringLiteral("All tuned."));

    // Hidden, the time stops ticking.
    pageModel.setShown(false);
    model->backToStart();
    // Going back to the start clears the results, and the done list has to empty with them.
    EXPECT_EQ(pageModel.doneRows()->rowCount(), 0);
    pageModel.setTuneUp(nullptr);
}

// "Run now" on a restart that found nothing to restart: the row shows the fix at work, then says
// the outcome is fresh although it is the same, and offers the link again.
TEST_F(TuneUpRunPagesTest, RunNowOnASkippedFixShowsItRunningAndThenItsFreshOutcome)
{
    makeModel(MaintenanceHelperStatus::enabled);
    TuneUpPageModel pageModel;
    pageModel.setMotionScheduler(motion.scheduler());
    pageModel.setClock(&now);
    pageModel.setTuneUp(model.get());
    pageModel.setShown(true);
    model->run(QList<TuneUpFix>{TuneUpFix::dock, TuneUpFix::finder});
    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    executor->finishNext(Kind::done, QStringLiteral("Reopened"));
    // Reads the role from the list at each call, so every check sees the row as it is at that
    // moment. Row 0 is the first fix of the queue.
    const auto dock = [&](TuneUpPageModel::QueueRole role) {
        return pageModel.doneRows()->index(0, 0).data(int(role));
    };
    // Makes sure that row 0 is the dock, or the checks that follow would describe another fix.
    ASSERT_EQ(dock(TuneUpPageModel::QueueRole::key).toString(), QStringLiteral("dock"));
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::status).toString(), QStringLiteral("It wasn\u2019t\u00a0running"));
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::timeColumn).toInt(), int(TuneUpPageModel::RunNow));

    pageModel.runAgain(QStringLiteral("dock"));
    EXPECT_TRUE(dock(TuneUpPageModel::QueueRole::isNow).toBool());
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::status).toString(), QStringLiteral("Restarting\u2026"));
    // The time column holds one thing at a time: the link turns into the running time and comes
    // back when the fix ends.
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::timeColumn).toInt(), int(TuneUpPageModel::Timer));
    EXPECT_FALSE(pageModel.canFinish());

    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    EXPECT_FALSE(dock(TuneUpPageModel::QueueRole::isNow).toBool());
    // The outcome is word for word the same as before, so without the words in front the row would
    // look as if the click had done nothing.
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::status).toString(),
              QStringLiteral("Ran again just now \u00B7 It wasn\u2019t\u00a0running"));
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::timeColumn).toInt(), int(TuneUpPageModel::RunNow));
    EXPECT_TRUE(pageModel.canFinish());

    // A whole tune-up again says nothing of the earlier "Run now".
    model->backToStart();
    model->run(QList<TuneUpFix>{TuneUpFix::dock});
    executor->finishNext(Kind::skipped, QStringLiteral("It wasn\u2019t running"));
    // The mark of having run again belongs to the finished run; the same skip in a new run shows
    // the bare reason.
    EXPECT_EQ(dock(TuneUpPageModel::QueueRole::status).toString(), QStringLiteral("It wasn\u2019t\u00a0running"));
    pageModel.setShown(false);
    // The page model lets go of the tune-up model before either is destroyed.
    pageModel.setTuneUp(nullptr);
}

} // namespace
} // namespace corvane
