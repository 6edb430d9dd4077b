/*
 * Drives the performance page and its parts in a real QML window and checks what a person would
 * see, click or hear. The fixture owns a driver that holds the view model, a monitor answered by
 * hand and a clock moved by hand, so a test decides when a measurement arrives or fails. A typical
 * test loads a view, publishes a snapshot, lets the event loop run, then reads items by object
 * name or clicks them. Control goes both ways: snapshots change the items, and clicks change the
 * model's selection and state. The page must be gone before the driver it shows is replaced.
 */
#include "ui/QmlPageTest.h"

#include "tools/performance/PerformanceMonitorError.h"
#include "tools/performance/view/PerformanceBoostPageModel.h"
#include "tools/performance/view/PerformanceDriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQmlContext>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

// Static QML plugins are linked and registered only when something refers to them; without these
// two lines the imports in the QML files would not resolve. They stand at global scope because
// they declare symbols that the plugins define there.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PerformancePlugin)

namespace corvane {
namespace {

using test::PerformanceDriver;
using test::waitUntil;
using State = PerformanceViewModel::State;

// Adds to the general page fixture what these tests need: the driver behind the page, clicks that
// scroll first, and lookups in the page and its sheet. Helpers that assert return void, and a
// fatal failure ends only the helper, so a test has to wrap the call or ask HasFatalFailure()
// before going on.
class PerformanceViewsTest : public test::QmlPageTest {
protected:
    // Members of a derived class are destroyed before those of its base, so left to the
    // destructors the model would go while base members still existed. Releasing the driver here,
    // after the base teardown, gives the opposite order.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        driver.reset();
    }

    // The state names the view that the gallery shows, such as "page", "row" or "sheet". Motion is
    // reduced by default so that items stand in their final place when a test measures or clicks
    // them.
    void load(const char* state, bool reduceMotion = true)
    {
        // The model is passed as a plain QObject pointer and stays owned by the driver, so the
        // driver has to outlive the loaded page.
        loadPage(QStringLiteral("PerformanceGallery.qml"),
                 {{"state", QString::fromLatin1(state)},
                  {"viewModel", QVariant::fromValue(static_cast<QObject*>(driver->model.get()))}},
                 reduceMotion);
    }
    // The page on screen, with `count` apps measured by its first pass.
    void loadPageWith(int count)
    {
        // The order matters: the page on screen is what starts the observing, which the count of
        // one page confirms, and the snapshot published next answers its first pass. No call to
        // startMonitoring() is needed here, unlike in observe().
        load("page");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(driver->model->pagesShown(), 1);
        ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(count))));
        // Lets the queued work that follows the snapshot run, so that the rows exist when the
        // caller looks for them.
        QCoreApplication::processEvents();
    }
    // The model observed by a page of its own, as when another page shows it.
    void observe(int count)
    {
        // Needed for views that are only a part of the page, because a snapshot is published in
        // answer to a pass and those views are not relied on to start one. The sample stands for 2
        // seconds at 30% CPU, and its apps are numbered from 101.
        driver->model->startMonitoring();
        ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(count))));
    }

    // Scrolls the page's column until `control` is on screen, as a person would before a click.
    void scrollIntoView(QQuickItem* control)
    {
        // Controls outside the page's column, such as those in the sheet or the result, are left
        // where they are.
        QQuickItem* content = item("performanceContent");
        if (!content || !content->isAncestorOf(control))
            return;
        // The scroll position belongs to the flickable inside the scroll view, not to the view
        // itself.
        auto* flickable = qobject_cast<QQuickItem*>(content->property("contentItem").value<QObject*>());
        ASSERT_NE(flickable, nullptr);
        const QRectF shown = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // A control that is already fully in the window's height is not moved, so a click does not
        // shift positions that a test has noted.
        if (shown.top() >= 0 && shown.bottom() <= window->height())
            return;
        const qreal contentY = flickable->property("contentY").toReal();
        // Brings the control's centre to the middle of the window. With a window 757 high, no
        // scrolling yet and a centre at 900, contentY becomes 900 - 378.5 = 521.5. The lower bound
        // keeps a control near the top from scrolling the page above its start.
        flickable->setProperty("contentY", std::max(0.0, contentY + shown.center().y() - window->height() / 2.0));
        QCoreApplication::processEvents();
    }
    void click(QQuickItem* control)
    {
        // Callers pass the result of a lookup straight in, so a name that finds nothing ends here
        // as a failed assertion instead of a crash.
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(control));
        // Worked out after the scrolling, which may have moved the control.
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        // The press goes to the window at a point, not to the control, so whatever lies on top
        // there receives it, as with a real mouse.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }
    QList<QQuickItem*> items(const char* name) const
    {
        // Searches the tree of visual items from the window's root, so the result reflects the
        // moment of the call. Fetch it again after rows or cards have been removed.
        return test::findVisualItems(window->contentItem(), QString::fromLatin1(name));
    }
    // The Accessible attached property of a control.
    QString spokenName(QQuickItem* control) const
    {
        // An attached property can be resolved only with the context of the item, since the name
        // "Accessible" comes from the imports of its QML file.
        return QQmlProperty::read(control, QStringLiteral("Accessible.name"), qmlContext(control)).toString();
    }
    // Gives null when the view is not loaded or holds no such model. openSheet() uses the result
    // unchecked because it has just clicked a button on the page.
    PerformanceBoostPageModel* page() const
    {
        QQuickItem* view = item("performanceView");
        return view ? qobject_cast<PerformanceBoostPageModel*>(view->property("page").value<QObject*>()) : nullptr;
    }
    bool sheetOpen() const
    {
        // Looked up among the window's objects, not among its visual items. A sheet that is not
        // there counts as closed.
        QObject* sheet = window->findChild<QObject*>(QStringLiteral("boostReviewSheet"));
        return sheet && sheet->property("opened").toBool();
    }
    // The boost review, opened from the page's card.
    void openSheet()
    {
        ASSERT_NO_FATAL_FAILURE(click(item("reviewAndBoostButton")));
        // The click only asks for the sheet; it may take several turns of the event loop until it
        // reports itself open.
        ASSERT_TRUE(waitUntil([this] { return sheetOpen(); }));
        // The list is laid out at the next frame; clicks before that land nowhere.
        ASSERT_TRUE(waitUntil([this] { return !page()->hasSnapshot() || item("reviewList")->height() > 0; }));
    }

    // Made anew for each test by the fixture. A test that loops over cases replaces it to start
    // from a model without measurement or selection.
    std::unique_ptr<PerformanceDriver> driver = std::make_unique<PerformanceDriver>();
};

TEST_F(PerformanceViewsTest, EveryViewLoadsOverTheViewModelWithoutAWarning)
{
    struct ViewCase {
        const char* state;
        // -1 and 0 are different cases: with 0 a measurement arrives that holds no apps. That is
        // why "page" is listed twice.
        int apps; // -1: nothing measured yet
        bool completed;
    };
    const ViewCase cases[] = {
        {"page", -1, false}, {"observing", -1, false}, {"overlay", -1, false}, {"header", -1, false}, {"row", 3, false},
        {"card", 3, false},  {"sheet", 0, false},      {"result", 3, true},    {"page", 0, false},
    };
    for (const ViewCase& shown : cases) {
        SCOPED_TRACE(shown.state);
        // The engine was reset at the end of the previous round, so no page still shows the model
        // that goes away here.
        driver = std::make_unique<PerformanceDriver>();
        if (shown.apps >= 0) {
            ASSERT_NO_FATAL_FAILURE(observe(shown.apps));
        }
        if (shown.completed) {
            // 101 is the first of the numbered apps. Something must be selected for the boost
            // whose result this view shows.
            driver->model->toggleSelection(101);
            ASSERT_TRUE(driver->boostTo(test::sample(2, 20)));
        }
        // The same model is shown with and without motion, because animations run bindings that
        // the reduced form may skip.
        for (bool reduced : {true, false}) {
            load(shown.state, reduced);
            ASSERT_FALSE(HasFatalFailure());
            // Gives animations and delayed bindings time to run, so that a warning they raise is
            // caught in this round and under this label.
            QTest::qWait(50);
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
        }
        // The page has to go before the next round replaces the model it points to.
        engine.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(PerformanceViewsTest, TheObservingCardShowsUntilTheFirstMeasurementThenTheRowsAndCard)
{
    load("page");
    ASSERT_FALSE(HasFatalFailure());
    // Both cards are found before and after the measurement; only their visibility changes hands.
    EXPECT_TRUE(item("observingCard")->isVisible());
    EXPECT_FALSE(item("boostCard")->isVisible());

    ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(12))));
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("observingCard")->isVisible());
    EXPECT_TRUE(item("boostCard")->isVisible());
    // Twelve apps were measured, but the page shows no more than eight.
    EXPECT_EQ(items("applicationRow").size(), 8);
    EXPECT_FALSE(item("noApplications")->isVisible());
    EXPECT_EQ(item("selectionSummary")->property("text").toString(),
              QStringLiteral("Select any apps you are finished using, then review the boost plan."));
}

// Between readings that find the same, only the figures change: the health card's stamp keeps
// its width however long its texts, so the explanation beside it wraps alike and nothing below
// moves under the pointer, at the default and the smallest window.
TEST_F(PerformanceViewsTest, ANewReadingMovesNothingUnderThePointer)
{
    for (const QSize size : {QSize(988, 757), QSize(988, 705)}) {
        SCOPED_TRACE(size.height());
        // The page goes before the model it shows.
        engine.reset();
        // A new driver makes the second window size start from no measurement, so its reference
        // positions do not come from the first.
        driver = std::make_unique<PerformanceDriver>();
        load("page");
        ASSERT_FALSE(HasFatalFailure());
        window->resize(size);
        // The stamp says how long ago a reading was taken by the page's own clock, the system's.
        const auto reading = [](double seconds, qint64 secondsAgo) {
            // The sample's own capture time is replaced, because the stamp compares it with the
            // real clock, not with the driver's.
            PerformanceSnapshot snapshot = test::sample(seconds, 30, PerformanceDriver::apps(8));
            snapshot.capturedAt = QDateTime::currentDateTime().addSecs(-secondsAgo);
            return snapshot;
        };
        ASSERT_TRUE(driver->publish(reading(2, 0)));
        QCoreApplication::processEvents();
        QQuickItem* boost = item("reviewAndBoostButton");
        QQuickItem* explanation = item("healthExplanation");
        ASSERT_NE(boost, nullptr);
        ASSERT_NE(explanation, nullptr);
        // Done before the reference position is taken; otherwise the scrolling itself would count
        // as a movement.
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(boost));
        const QPointF boostAt = boost->mapToScene(QPointF(0, 0));
        const qreal explanationWidth = explanation->width();
        // Observed for 2 s and just now, then for an hour and more and an hour ago: "2s" and
        // "Updated 0 sec ago", then "62m 5s" and "Updated 1 hr, 2 min ago".
        for (const auto& [seconds, ago] : {std::pair{3725.0, 3725}, std::pair{9.0, 0}}) {
            // 3,725 seconds are 62 × 60 + 5 for the duration, and 1 hr, 2 min with the last 5
            // seconds dropped for the stamp. The short reading follows the long one, so growing
            // and shrinking texts are both held against the first layout.
            ASSERT_TRUE(driver->nextPass(reading(seconds, ago)));
            QCoreApplication::processEvents();
            // Exact equality is meant: even a fraction of a pixel could change where the
            // explanation wraps.
            EXPECT_EQ(explanation->width(), explanationWidth) << seconds;
            EXPECT_EQ(boost->mapToScene(QPointF(0, 0)), boostAt) << seconds;
        }
    }
}

TEST_F(PerformanceViewsTest, ARowShowsItsFiguresAsPlainTextWithTheSpokenQuitTick)
{
    QList<PerformanceAppObservation> apps = PerformanceDriver::apps(2);
    // Markup characters in an app's name have to reach the screen as they are. The text is checked
    // together with its format, since the text property alone would be the same if the tags were
    // rendered.
    apps[0].name = QStringLiteral("<b>Bold</b> & Co");
    // Rounds to "8%", while the 61.2 seconds below lose their fraction and read "1m 1s".
    apps[0].averageCPUPercent = 7.8;
    apps[0].observedDuration = 61.2;
    // Takes the bundle away from the second app only, so one list shows both the icon and its
    // replacement.
    apps[1].applicationURL.reset();
    driver->model->startMonitoring();
    ASSERT_TRUE(driver->publish(test::sample(2, 30, apps)));
    load("row");
    ASSERT_FALSE(HasFatalFailure());

    const QList<QQuickItem*> rows = items("applicationRow");
    ASSERT_EQ(rows.size(), 2);
    QQuickItem* name = test::findVisualItem(rows[0], QStringLiteral("applicationName"));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("<b>Bold</b> & Co"));
    EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(test::findVisualItem(rows[0], QStringLiteral("observedFor"))->property("text").toString(),
              QStringLiteral("Observed for 1m 1s"));
    QQuickItem* cpu = test::findVisualItem(rows[0], QStringLiteral("cpuColumn"));
    // This column and the memory column have set widths, so the figures line up from row to row
    // whatever their length.
    EXPECT_EQ(cpu->width(), 72);
    EXPECT_EQ(test::findVisualItem(cpu, QStringLiteral("metricValue"))->property("text").toString(),
              QStringLiteral("8%"));
    QQuickItem* memory = test::findVisualItem(rows[0], QStringLiteral("memoryColumn"));
    EXPECT_EQ(memory->width(), 92);
    EXPECT_EQ(test::findVisualItem(memory, QStringLiteral("metricValue"))->property("text").toString(),
              QStringLiteral("100 MB"));

    QQuickItem* tick = test::findVisualItem(rows[0], QStringLiteral("quitCheckbox"));
    // The spoken name repeats the app's name literally, tags included, like the visible text.
    EXPECT_EQ(spokenName(tick), QStringLiteral("Select <b>Bold</b> & Co to quit"));
    EXPECT_EQ(QQmlProperty::read(tick, QStringLiteral("ToolTip.text"), qmlContext(tick)).toString(),
              QStringLiteral("Select to quit during Performance Boost"));

    // Without a bundle the row draws the app symbol instead of an icon.
    EXPECT_TRUE(test::findVisualItem(rows[0], QStringLiteral("applicationIcon"))->isVisible());
    EXPECT_FALSE(test::findVisualItem(rows[1], QStringLiteral("applicationIcon"))->isVisible());
    EXPECT_TRUE(test::findVisualItem(rows[1], QStringLiteral("applicationSymbol"))->isVisible());

    ASSERT_NO_FATAL_FAILURE(click(tick));
    // The click is checked at both ends: the model has the identifier, and the tick shows it.
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{101});
    EXPECT_TRUE(tick->property("selected").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, ATickOnThePageShowsInTheSheetAndTheOtherWayRound)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(3));
    const QList<QQuickItem*> rows = items("applicationRow");
    ASSERT_EQ(rows.size(), 3);
    // Selects app 101, the first row. The selection lives in the view model, which is why the
    // sheet opened later finds it.
    ASSERT_NO_FATAL_FAILURE(click(test::findVisualItem(rows[0], QStringLiteral("quitCheckbox"))));
    EXPECT_EQ(item("selectionSummary")->property("text").toString(),
              QStringLiteral("1 selected app can be asked to quit, followed by a measured recheck."));

    ASSERT_NO_FATAL_FAILURE(openSheet());
    const QList<QQuickItem*> reviewTicks = items("reviewCheckbox");
    // Fatal because the ticks are indexed from here on. They stand in the same order as the page's
    // rows.
    ASSERT_EQ(reviewTicks.size(), 3);
    EXPECT_TRUE(reviewTicks[0]->property("selected").toBool());
    EXPECT_FALSE(reviewTicks[1]->property("selected").toBool());
    EXPECT_EQ(items("reviewDetail")[0]->property("text").toString(), QStringLiteral("100 MB · 60% CPU"));
    // One selected app is enough to enable the boost.
    EXPECT_TRUE(item("boostMyMacButton")->isEnabled());

    // Ticked in the sheet, shown on the page; unticked in the sheet, gone from both.
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[1]));
    // The row items were fetched before the sheet opened and are still the live ones: a changed
    // tick updates a row, it does not rebuild the list.
    EXPECT_TRUE(test::findVisualItem(rows[1], QStringLiteral("quitCheckbox"))->property("selected").toBool());
    // The selection goes from 101 and 102 to 102 alone, and then to nothing with the next click.
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[0]));
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[1]));
    EXPECT_FALSE(test::findVisualItem(rows[0], QStringLiteral("quitCheckbox"))->property("selected").toBool());
    EXPECT_FALSE(test::findVisualItem(rows[1], QStringLiteral("quitCheckbox"))->property("selected").toBool());
    // With nothing selected the boost has no app to ask, so its button is off.
    EXPECT_FALSE(item("boostMyMacButton")->isEnabled());

    // Cancel closes; the ticks stay with the view model.
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[2]));
    ASSERT_NO_FATAL_FAILURE(click(item("cancelButton")));
    EXPECT_TRUE(waitUntil([this] { return !sheetOpen(); }));
    // Only the last tick is left. Cancelling the sheet must neither clear nor restore the
    // selection.
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{103});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, ReviewVerifiedCleanupClosesTheSheetAndHandsOverWithTheTicksKept)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(3));
    // Selected through the model, because how a tick gets there is covered by the test above. What
    // counts here is that it survives the handover.
    driver->model->toggleSelection(102);
    ASSERT_NO_FATAL_FAILURE(openSheet());

    ASSERT_NO_FATAL_FAILURE(click(item("reviewVerifiedCleanupButton")));
    EXPECT_TRUE(waitUntil([this] { return !sheetOpen(); }));
    // The page model keeps its own flag for the sheet. If it stayed set while the sheet was
    // closed, the two would disagree about what is shown.
    EXPECT_FALSE(page()->showsBoostReview());
    // The gallery's window counts the requests, so one click that asked twice would be noticed
    // too.
    EXPECT_EQ(window->property("verifiedCleanupRequests").toInt(), 1);
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{102});

    // Login Items: nothing to open on this desktop, and nothing on the page moves.
    ASSERT_NO_FATAL_FAILURE(click(item("manageLoginItemsButton")));
    EXPECT_FALSE(sheetOpen());
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{102});
    // The model must not treat the click as a failure: a failed state would change what the page
    // shows.
    EXPECT_EQ(driver->model->stateCase(), State::Ready);
    EXPECT_TRUE(item("boostCard")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, ALongListScrollsInsideTheSheetWhileHeaderNoteAndFooterStay)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(14));
    ASSERT_NO_FATAL_FAILURE(openSheet());
    QQuickItem* list = item("reviewList");
    ASSERT_NE(list, nullptr);
    // The sheet lists all fourteen apps, not just the eight on the page.
    EXPECT_EQ(items("reviewRow").size(), 14);
    // The list stops growing at 260 and scrolls instead, which is what keeps the footer within the
    // window.
    EXPECT_EQ(list->height(), 260);
    const qreal contentHeight = list->property("contentHeight").toReal();
    EXPECT_GT(contentHeight, list->height());

    QQuickItem* header = item("reviewHeader");
    QQuickItem* note = item("reviewNote");
    QQuickItem* footer = item("reviewFooter");
    // Positions are noted in window coordinates before the scrolling, so that any shift shows up
    // in the comparison below.
    const QPointF headerAt = header->mapToScene({0, 0});
    const QPointF noteAt = note->mapToScene({0, 0});
    const QPointF footerAt = footer->mapToScene({0, 0});
    // The footer is inside the window, under the list.
    EXPECT_LE(footerAt.y() + footer->height(), window->height());
    // The note starts no higher than the list's lower edge, so the rows do not run beneath it.
    EXPECT_GE(noteAt.y(), list->mapToScene({0, list->height()}).y());

    // Content height less visible height is the last valid position, so this shows the end of the
    // list.
    list->setProperty("contentY", contentHeight - list->height());
    QCoreApplication::processEvents();
    EXPECT_GT(list->property("contentY").toReal(), 0);
    EXPECT_EQ(header->mapToScene({0, 0}), headerAt);
    EXPECT_EQ(note->mapToScene({0, 0}), noteAt);
    EXPECT_EQ(footer->mapToScene({0, 0}), footerAt);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, TheOverlayShowsExactlyWhileBoostingAndTheResultFollows)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(3));
    QQuickItem* overlay = item("boostingOverlay");
    ASSERT_NE(overlay, nullptr);
    // The overlay is found from the start and merely hidden, so the same pointer can be checked in
    // the later phases.
    EXPECT_FALSE(overlay->isVisible());

    driver->model->toggleSelection(101);
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_NO_FATAL_FAILURE(click(item("boostMyMacButton")));
    EXPECT_TRUE(waitUntil([this] { return !sheetOpen(); }));
    // The boost cannot go on by itself: it waits on the driver's clock, which has not been moved
    // yet. That makes the state in between safe to inspect.
    EXPECT_EQ(driver->model->stateCase(), State::Boosting);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(item("boostingCard")->width(), 430);

    // Measured after the settle: the same health, one byte more memory free.
    PerformanceSnapshot after = test::sample(2, 30, PerformanceDriver::apps(3).mid(1));
    // A gain of a single byte is the smallest there is, and it also tests the singular "1 byte".
    // The snapshot leaves out app 101, which is how the result knows that one app closed.
    after.availableMemoryBytes = 1;
    // Taken before the clock moves, so that the wait below recognises the new request. Answering
    // before it has been made would not reach the recheck.
    const std::size_t asked = driver->monitor->requests.size();
    driver->clock.advance(PerformanceViewModel::pause);
    ASSERT_TRUE(waitUntil([&] { return driver->monitor->requests.size() == asked + 1; }));
    // The settle time is over but the recheck is not answered yet, so the overlay has to stay.
    EXPECT_TRUE(overlay->isVisible());
    driver->monitor->answer(after);
    ASSERT_TRUE(waitUntil([&] { return driver->model->stateCase() == State::Completed; }));
    EXPECT_FALSE(overlay->isVisible());

    // The result is created when needed and removed afterwards, so the tests ask whether it
    // exists. The page's content is only hidden.
    ASSERT_TRUE(waitUntil([this] { return item("resultView") != nullptr; }));
    EXPECT_FALSE(item("performanceContent")->isVisible());
    EXPECT_EQ(item("resultTitle")->property("text").toString(), QStringLiteral("Boost complete"));
    EXPECT_EQ(item("memorySentence")->property("text").toString(),
              QStringLiteral("Available memory increased by 1 byte during the measured recheck."));
    EXPECT_TRUE(item("memorySentence")->isVisible());
    QQuickItem* closedTile = item("appsClosedTile");
    // Before the boost there is no number of closed apps, so the tile shows a dash instead of a
    // zero.
    EXPECT_EQ(test::findVisualItem(closedTile, QStringLiteral("beforeText"))->property("text").toString(),
              QStringLiteral("\u2014"));
    EXPECT_EQ(test::findVisualItem(closedTile, QStringLiteral("afterText"))->property("text").toString(),
              QStringLiteral("1"));

    ASSERT_NO_FATAL_FAILURE(click(item("doneButton")));
    // Done leads back to the ready state at once; the removal of the result view may take a little
    // longer, hence the wait.
    EXPECT_EQ(driver->model->stateCase(), State::Ready);
    EXPECT_TRUE(waitUntil([this] { return item("resultView") == nullptr; }));
    EXPECT_TRUE(item("performanceContent")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, TheResultScrollsInAShortWindowAndItsBadgeRestsAtOnceWithMotionReduced)
{
    // The boost is finished before anything is loaded, so the result view starts with its data
    // complete.
    ASSERT_NO_FATAL_FAILURE(observe(3));
    driver->model->toggleSelection(101);
    ASSERT_TRUE(driver->boostTo(test::sample(2, 30)));

    load("result", true);
    ASSERT_FALSE(HasFatalFailure());
    // No wait comes before these checks: with motion reduced the badge has to stand in its final
    // pose from the start, the ring fully faded and grown to 1.32.
    EXPECT_EQ(item("badgeDisc")->scale(), 1.0);
    EXPECT_EQ(item("badgeRing")->opacity(), 0.0);
    EXPECT_NEAR(item("badgeRing")->scale(), 1.32, 1e-9);
    // Hidden here, unlike in the overlay test, where the recheck found one byte more.
    EXPECT_FALSE(item("memorySentence")->isVisible());

    // Low enough that the result no longer fits, which the comparison of heights below confirms
    // before the scrolling is tested.
    window->resize(700, 360);
    QCoreApplication::processEvents();
    QQuickItem* scroller = item("resultScroll");
    auto* flickable = qobject_cast<QQuickItem*>(scroller->property("contentItem").value<QObject*>());
    ASSERT_NE(flickable, nullptr);
    const qreal contentHeight = flickable->property("contentHeight").toReal();
    EXPECT_GT(contentHeight, flickable->height());
    // click() scrolls only the page's own column, so the result has to be brought to its end here,
    // before the Done button is clicked.
    flickable->setProperty("contentY", contentHeight - flickable->height());
    QCoreApplication::processEvents();
    EXPECT_GT(flickable->property("contentY").toReal(), 0);

    ASSERT_NO_FATAL_FAILURE(click(item("doneButton")));
    // Shown on its own, the result only reports that it is done, and the window counts the
    // reports.
    EXPECT_EQ(window->property("doneCount").toInt(), 1);

    // With motion the badge springs from its small pose and comes to the same rest.
    load("result", false);
    ASSERT_FALSE(HasFatalFailure());
    // The same resting values as with reduced motion, but reached over time, so they are waited
    // for. The spring closes in on 1 gradually, and a thousandth is near enough.
    EXPECT_TRUE(waitUntil([this] { return item("badgeRing")->opacity() == 0.0; }));
    EXPECT_TRUE(waitUntil([this] { return std::abs(item("badgeDisc")->scale() - 1.0) < 1e-3; }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// How the page stands when a test looks at it.
enum class PageState { observing, ready, failedFirst, failedLater, boosting, completed };

TEST_F(PerformanceViewsTest, ThePageShowsWhatEachStateCallsForWithoutAWarning)
{
    // The flags say what must be visible once the state is reached. Content and failure panel
    // exclude each other, and a boost keeps the content visible under its overlay.
    struct StateCase {
        const char* label;
        PageState state;
        bool content; // the scrolled column
        bool failure; // the failure panel
        bool overlay;
        bool result;
    };
    const StateCase cases[] = {
        {"observing", PageState::observing, true, false, false, false},
        {"ready", PageState::ready, true, false, false, false},
        {"failed before any measurement", PageState::failedFirst, false, true, false, false},
        {"failed with a measurement", PageState::failedLater, true, false, false, false},
        {"boosting", PageState::boosting, true, false, true, false},
        {"completed", PageState::completed, false, false, false, true},
    };
    const QString failure = PerformanceMonitorError::systemMetricsUnavailable().description();
    for (const StateCase& shown : cases) {
        SCOPED_TRACE(shown.label);
        // The engine goes first, because the driver replaced below owns the model that the last
        // page showed.
        engine.reset();
        QCoreApplication::processEvents();
        driver = std::make_unique<PerformanceDriver>();
        load("page");
        ASSERT_FALSE(HasFatalFailure());
        PerformanceSnapshot measured = test::sample(2, 30, PerformanceDriver::apps(3));
        // Low Power Mode brings up the notice, and the raised pressure gives the verdict
        // "Limited". Both are checked below wherever a measurement is on screen.
        measured.isLowPowerModeEnabled = true;
        measured.memoryPressure = MemoryPressureLevel::warning;
        switch (shown.state) {
        case PageState::observing:
            break;
        case PageState::failedFirst:
            // Fails the very first pass. With nothing measured there is nothing else to show, so
            // the panel takes the place of the content.
            driver->monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
            break;
        case PageState::failedLater: {
            // A later pass of the loop fails; the failure stays until a pass succeeds.
            ASSERT_TRUE(driver->publish(measured));
            // The wait needs a number to compare with: the failure has to hit the pass that begins
            // after the pause, not the one already answered.
            const std::size_t asked = driver->monitor->requests.size();
            driver->clock.advance(PerformanceViewModel::pause);
            ASSERT_TRUE(waitUntil([&] { return driver->monitor->requests.size() == asked + 1; }));
            driver->monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
            break;
        }
        // Ready, boosting and completed share the measurement and the selection and differ only in
        // how far the boost goes. For boosting the clock stays still, so the model remains in that
        // state.
        default:
            ASSERT_TRUE(driver->publish(measured));
            driver->model->toggleSelection(101);
            if (shown.state == PageState::boosting)
                driver->model->requestBoost();
            if (shown.state == PageState::completed) {
                ASSERT_TRUE(driver->boostTo(test::sample(2, 20)));
            }
        }
        // A failure reaches the model through the event loop and has to be awaited. For the other
        // states the condition holds at once.
        ASSERT_TRUE(waitUntil([&] {
            return (shown.state != PageState::failedFirst && shown.state != PageState::failedLater)
                || driver->model->stateCase() == State::Failed;
        }));
        QCoreApplication::processEvents();
        // Taking a picture forces the scene to be rendered, so warnings that arise only while
        // painting are caught by the check at the end.
        ASSERT_FALSE(window->grabWindow().isNull());

        EXPECT_EQ(item("performanceContent")->isVisible(), shown.content);
        EXPECT_EQ(item("failurePanel")->isVisible(), shown.failure);
        EXPECT_EQ(item("boostingOverlay")->isVisible(), shown.overlay);
        // Asked by existence, since the other states have no result view whose visibility could be
        // read.
        EXPECT_EQ(item("resultView") != nullptr, shown.result);
        // The failure sentence shows only in the panel, never over a measurement.
        EXPECT_EQ(test::visibleTexts(window->contentItem()).contains(failure), shown.failure);
        if (shown.content) {
            // A failure after a measurement counts as measured: the last figures, the notice and
            // the verdict all stay.
            const bool measuredYet = shown.state != PageState::observing;
            EXPECT_EQ(item("observingCard")->isVisible(), !measuredYet);
            EXPECT_EQ(item("observedStamp")->isVisible(), measuredYet);
            EXPECT_EQ(item("metricGrid")->isVisible(), measuredYet);
            EXPECT_EQ(item("lowPowerNotice")->isVisible(), measuredYet);
            EXPECT_EQ(item("healthVerdict")->property("text").toString(),
                      measuredYet ? QStringLiteral("Limited") : QStringLiteral("Observing…"));
            // Off only while the first pass runs. After a later failure it has to be usable, since
            // no panel offers a retry then.
            EXPECT_EQ(item("checkAgainButton")->isEnabled(), shown.state != PageState::observing);
        }
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(PerformanceViewsTest, CheckAgainAndTheFailurePanelsRetryMeasureAgainAtOnce)
{
    load("page");
    ASSERT_FALSE(HasFatalFailure());
    driver->monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
    ASSERT_TRUE(waitUntil([&] { return item("failurePanel")->isVisible(); }));
    // Counted before the click, so the next check proves that exactly one pass was started. The
    // clock is not moved, so the pass cannot come from the regular loop.
    const std::size_t asked = driver->monitor->requests.size();
    ASSERT_NO_FATAL_FAILURE(click(test::findVisualItem(item("failurePanel"), QStringLiteral("tryAgain"))));
    ASSERT_EQ(driver->monitor->requests.size(), asked + 1);
    EXPECT_EQ(driver->monitor->requests.back().window, 2);
    // The retry also leaves the failed state at once, without waiting for the new pass to be
    // answered.
    EXPECT_EQ(driver->model->stateCase(), State::Observing);

    ASSERT_TRUE(driver->publish(test::sample(2, 30)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return item("checkAgainButton")->isEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(click(item("checkAgainButton")));
    EXPECT_EQ(driver->monitor->requests.back().window, 2);
    // The new pass is unanswered, and until it is the button stays off, so a second click cannot
    // ask again.
    EXPECT_FALSE(item("checkAgainButton")->isEnabled());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, TilesNoticeAndHeavyAppsFollowTheMeasurement)
{
    load("page");
    ASSERT_FALSE(HasFatalFailure());
    // Ten apps are two more than the page shows, and 95% CPU together with critical pressure gives
    // the lowest grade.
    PerformanceSnapshot busy = test::sample(2, 95, PerformanceDriver::apps(10));
    busy.memoryPressure = MemoryPressureLevel::critical;
    busy.thermalState = PerformanceThermalState::fair;
    // 7 GB of 100 GB, a share of 0.07, as in the text tests.
    busy.availableDiskBytes = 7'000'000'000;
    busy.totalDiskBytes = 100'000'000'000;
    ASSERT_TRUE(driver->publish(busy));
    QCoreApplication::processEvents();

    const QList<QQuickItem*> tiles = items("metricTile");
    ASSERT_EQ(tiles.size(), 4);
    const auto tileText = [&](int tile, const char* name) {
        return test::findVisualItem(tiles[tile], QString::fromLatin1(name))->property("text").toString();
    };
    const QStringList values{tileText(0, "tileValue"), tileText(1, "tileValue"), tileText(2, "tileValue"),
                             tileText(3, "tileValue")};
    // The tiles stand in the order CPU, memory, thermal, storage. Comparing them as one list shows
    // all four values when one is wrong.
    EXPECT_EQ(values, (QStringList{"95%", "Critical", "Warm", "7 GB"}));
    EXPECT_EQ(tileText(2, "tileDetail"), QStringLiteral("Reported by macOS"));
    EXPECT_EQ(item("healthVerdict")->property("text").toString(), QStringLiteral("Stressed"));
    EXPECT_EQ(item("observedDuration")->property("text").toString(), QStringLiteral("2s"));
    // Only the beginning is compared, because the rest depends on the time that has really passed.
    EXPECT_TRUE(item("updatedAgo")->property("text").toString().startsWith(QStringLiteral("Updated ")));

    // Ten apps: the first eight, in the measurement's order, seven dividers between them.
    const QList<QQuickItem*> rows = items("applicationRow");
    ASSERT_EQ(rows.size(), 8);
    // The sample numbers its apps from 101, so row 0 must be App 101 and row 7 App 108. Another
    // order or a gap would break the sequence.
    for (int index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(test::findVisualItem(rows[index], QStringLiteral("applicationName"))->property("text").toString(),
                  QStringLiteral("App %1").arg(101 + index));
    }
    int dividers = 0;
    // Dividers are counted by visibility, since an item may exist for a row that shows none.
    for (QQuickItem* divider : items("heavyAppDivider"))
        dividers += divider->isVisible() ? 1 : 0;
    EXPECT_EQ(dividers, 7);

    // Low Power Mode off: no notice and no gap where it would be.
    const auto bottomOf = [](QQuickItem* shown) { return shown->mapToScene({0, shown->height()}).y(); };
    const auto topOf = [](QQuickItem* shown) { return shown->mapToScene({0, 0}).y(); };
    EXPECT_FALSE(item("lowPowerNotice")->isVisible());
    // One gap of 22 lies between the neighbours. A hidden notice that kept its place would add its
    // own height and a second gap.
    EXPECT_EQ(topOf(item("opportunitiesSection")) - bottomOf(item("metricGrid")), 22);

    // Nothing else differs from the snapshot before, so any shift in the layout comes from the
    // notice.
    busy.isLowPowerModeEnabled = true;
    ASSERT_TRUE(driver->nextPass(busy));
    QCoreApplication::processEvents();
    QQuickItem* notice = item("lowPowerNotice");
    ASSERT_TRUE(notice->isVisible());
    // The rows stay as they were, so the page lays the notice out on its next frame.
    EXPECT_TRUE(waitUntil([&] { return topOf(notice) - bottomOf(item("metricGrid")) == 22; }));
    // Repeats the condition of the wait so that a failure prints the actual distance.
    EXPECT_EQ(topOf(notice) - bottomOf(item("metricGrid")), 22);
    EXPECT_EQ(topOf(item("opportunitiesSection")) - bottomOf(notice), 22);
    EXPECT_TRUE(test::visibleTexts(notice).contains(QStringLiteral("Corvane is getting out of your way")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, RowsLeavingHeavyAppsOrThePageLeavingLeavesNoWarning)
{
    // With 1 the list becomes empty when the app goes; with 3 two rows remain.
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        driver = std::make_unique<PerformanceDriver>();
        load("routed");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(count))));
        QCoreApplication::processEvents();
        ASSERT_EQ(items("applicationRow").size(), count);
        // An app that quit leaves the list while the page is shown; its row goes with it.
        ASSERT_TRUE(driver->nextPass(test::sample(3, 30, PerformanceDriver::apps(count - 1))));
        // Removed rows are deleted later, through an event that processEvents() may leave in the
        // queue. Sending those events here makes the deletion, and any warning it causes, happen
        // now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(items("applicationRow").size(), count - 1);
        // The app comes back, so that the page is left below with its rows in place.
        ASSERT_TRUE(driver->nextPass(test::sample(3, 30, PerformanceDriver::apps(count))));
        QCoreApplication::processEvents();
        ASSERT_EQ(items("applicationRow").size(), count);

        // Another route takes its place, as when the sidebar moves on, while the rows are shown.
        window->setProperty("route", "status");
        ASSERT_TRUE(waitUntil([this] {
            // The old page is deleted late as well, so each look delivers the pending deletions
            // first; otherwise the view might stay findable until the wait gives up.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return item("performanceView") == nullptr;
        }));
        // A page that goes has to sign off from the model, the counterpart of the one page counted
        // in loadPageWith().
        EXPECT_EQ(driver->model->pagesShown(), 0);
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(PerformanceViewsTest, FindingCardsActOpenTheirExplanationsAndHandOverToTheCleanup)
{
    load("page");
    ASSERT_FALSE(HasFatalFailure());
    // Before the first measurement nothing is known, so not even the all-clear is shown.
    EXPECT_FALSE(item("opportunitiesSection")->isVisible());
    ASSERT_TRUE(driver->publish(test::sample(2, 30)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(item("allClearCard")->isVisible());
    EXPECT_EQ(test::findVisualItem(item("opportunitiesHeader"), QStringLiteral("sectionSubtitle"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Nothing needs your attention"));

    // Busy long enough for App 101 to count, warm, and short of disk.
    QList<PerformanceAppObservation> apps{test::sampledApp(101, 10, 90), test::sampledApp(102, 10, 5)};
    // Ten seconds at 60% overall, with App 101 at 90% and App 102 at 5%, so only one app gives
    // rise to a finding.
    PerformanceSnapshot busy = test::sample(10, 60, apps);
    busy.thermalState = PerformanceThermalState::fair;
    // A share of 0.01, far below the 0.08 at which the storage tile warns.
    busy.availableDiskBytes = 1'000;
    busy.totalDiskBytes = 100'000;
    ASSERT_TRUE(driver->nextPass(busy));
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("allClearCard")->isVisible());
    EXPECT_EQ(test::findVisualItem(item("opportunitiesHeader"), QStringLiteral("sectionSubtitle"))
                  ->property("text")
                  .toString(),
              QStringLiteral("3 evidence-backed suggestions"));
    // The order is processor, heat, storage, and the indexes below depend on it.
    const QList<QQuickItem*> cards = items("opportunityCard");
    ASSERT_EQ(cards.size(), 3);
    const auto part = [](QQuickItem* card, const char* name) {
        return test::findVisualItem(card, QString::fromLatin1(name));
    };
    EXPECT_EQ(part(cards[0], "opportunityTitle")->property("text").toString(),
              QStringLiteral("App 101 has been working hard"));
    EXPECT_EQ(part(cards[1], "opportunityHint")->property("text").toString(),
              QStringLiteral("Let the Mac cool before intensive work"));
    // Nothing can be clicked away about heat, so this card offers only its explanation.
    EXPECT_FALSE(part(cards[1], "opportunityActionButton")->isVisible());
    EXPECT_TRUE(part(cards[1], "whyButton")->isVisible());

    QQuickItem* review = part(cards[0], "opportunityActionButton");
    EXPECT_EQ(review->property("text").toString(), QStringLiteral("Review"));
    ASSERT_NO_FATAL_FAILURE(click(review));
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{101});
    // The button is the same item as before the click; its text follows the selection.
    EXPECT_EQ(review->property("text").toString(), QStringLiteral("Selected"));
    // The same tick shows on the app's row.
    EXPECT_TRUE(test::findVisualItem(items("applicationRow")[0], QStringLiteral("quitCheckbox"))
                    ->property("selected")
                    .toBool());

    EXPECT_FALSE(part(cards[1], "opportunityDetail")->isVisible());
    ASSERT_NO_FATAL_FAILURE(click(part(cards[1], "whyButton")));
    // Explanations open one card at a time: the neighbour stays closed.
    EXPECT_TRUE(part(cards[1], "opportunityDetail")->isVisible());
    EXPECT_FALSE(part(cards[0], "opportunityDetail")->isVisible());
    EXPECT_EQ(
        part(cards[1], "opportunityDetail")->property("text").toString(),
        QStringLiteral("Corvane will avoid intensive background work until the thermal state returns to normal."));

    QQuickItem* cleanup = part(cards[2], "opportunityActionButton");
    EXPECT_EQ(cleanup->property("text").toString(), QStringLiteral("Review Cleanup"));
    ASSERT_NO_FATAL_FAILURE(click(cleanup));
    // The card asks the window for the cleanup just as the sheet's button does, and no sheet has
    // to be opened for it.
    EXPECT_EQ(window->property("verifiedCleanupRequests").toInt(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, AnOpenExplanationShowsOpenAgainWhenItsFindingComesBack)
{
    load("page");
    ASSERT_FALSE(HasFatalFailure());
    // Pressure raised after two weeks up: the memory finding and the restart finding.
    PerformanceSnapshot raised = test::sample(2, 10);
    raised.memoryPressure = MemoryPressureLevel::warning;
    // 14 days × 86,400 seconds = 1,209,600.
    raised.systemUptime = 1'209'600;
    ASSERT_TRUE(driver->publish(raised));
    QCoreApplication::processEvents();
    const auto part = [](QQuickItem* card, const char* name) {
        return test::findVisualItem(card, QString::fromLatin1(name));
    };
    // Looks the header up at each call, so it reads the current text even after the cards have
    // changed.
    const auto subtitle = [this] {
        return test::findVisualItem(item("opportunitiesHeader"), QStringLiteral("sectionSubtitle"))
            ->property("text")
            .toString();
    };
    QList<QQuickItem*> cards = items("opportunityCard");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(subtitle(), QStringLiteral("2 evidence-backed suggestions"));
    // Neither the memory finding nor the restart finding has an action, so the explanation is all
    // there is to open.
    for (QQuickItem* card : cards) {
        EXPECT_FALSE(part(card, "opportunityActionButton")->isVisible());
        EXPECT_TRUE(part(card, "whyButton")->isVisible());
    }
    ASSERT_NO_FATAL_FAILURE(click(part(cards[0], "whyButton")));
    EXPECT_TRUE(part(cards[0], "opportunityDetail")->isVisible());

    // Back to normal: the cards go and the all-clear card takes their place.
    PerformanceSnapshot calm = raised;
    // The uptime stays at two weeks, yet both cards have to go: a long uptime alone is no finding
    // without raised pressure.
    calm.memoryPressure = MemoryPressureLevel::normal;
    ASSERT_TRUE(driver->nextPass(calm));
    // From here on the old card pointers must not be used, because the items are removed.
    ASSERT_TRUE(waitUntil([this] { return items("opportunityCard").isEmpty(); }));
    EXPECT_TRUE(item("allClearCard")->isVisible());

    // Raised again: the memory finding's explanation is open as it was left, the other closed.
    ASSERT_TRUE(driver->nextPass(raised));
    ASSERT_TRUE(waitUntil([this] { return items("opportunityCard").size() == 2; }));
    // Fetched again, since these are new items. The title is checked first to make sure that the
    // memory finding is the one at index 0.
    cards = items("opportunityCard");
    EXPECT_EQ(part(cards[0], "opportunityTitle")->property("text").toString(),
              QStringLiteral("Memory pressure is elevated"));
    // The card that was opened no longer exists, so the open state has to be kept outside it and
    // tied to the finding. The second card shows that it is not applied to the whole list.
    EXPECT_TRUE(part(cards[0], "opportunityDetail")->isVisible());
    EXPECT_FALSE(part(cards[1], "opportunityDetail")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
