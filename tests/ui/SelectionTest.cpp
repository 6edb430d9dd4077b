/*
 * Checks band selection from plain arithmetic up to real mouse events. The tracker tests feed
 * presses and moves in directly and log the bands and ends that come out. The selection tests feed
 * bands to three published tiles and collect each selection handed to the callback. There, the
 * first drag call after construction or end() fixes the selection and tiles the drag starts from,
 * and later calls build on those. The last tests send mouse events through a shown window, once
 * with the item inside a scroll area, and read its signals.
 */
#include "ui/DragSelection.h"
#include "ui/MarqueeTracker.h"
#include "ui/quick/LFMarqueeSelection.h"

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;

namespace {

const QRectF kBounds(0, 0, 400, 300);

// What one tracker reported: the bands in order, and how often it said a drag was over.
struct TrackerLog {
    std::vector<MarqueeDrag> changes;
    int ends = 0;
};

void attach(MarqueeTracker& tracker, TrackerLog& log)
{
    tracker.setHandlers([&log](const MarqueeDrag& drag) { log.changes.push_back(drag); }, [&log] { ++log.ends; });
}

void dragTo(MarqueeTracker& tracker, QPointF p, bool alt = false)
{
    // The position goes in as a function because drag reads it after any autoscroll has run; here
    // it gives the same point at each call.
    tracker.drag([p] { return p; }, kBounds, alt);
}

TEST(MarqueeTrackerTest, TheBandStartsAfterSixPoints)
{
    // The limit is inclusive and measured in a straight line: (103, 104) is 3 and 4 away, so 5 in
    // all, and starts nothing. Adding the two axes would give 7 and start a band.
    struct Case {
        QPointF to;
        bool starts;
    };
    const Case cases[] = {
        {{105, 100}, false}, // 5 points
        {{106, 100}, true}, // 6 points
        {{103, 104}, false}, // 5 points on a slant
        {{104, 105}, true}, // about 6.4 on a slant
        {{100, 94}, true},
    };
    for (const Case& c : cases) {
        MarqueeTracker tracker;
        TrackerLog log;
        attach(tracker, log);
        tracker.press({100, 100}, kBounds);
        dragTo(tracker, c.to);
        EXPECT_EQ(log.changes.size(), c.starts ? 1u : 0u) << c.to.x() << ',' << c.to.y();
        tracker.release();
        EXPECT_EQ(log.ends, c.starts ? 1 : 0) << c.to.x() << ',' << c.to.y();
    }
}

TEST(MarqueeTrackerTest, OncePastTheThresholdEveryMoveReports)
{
    MarqueeTracker tracker;
    TrackerLog log;
    attach(tracker, log);
    tracker.press({100, 100}, kBounds);
    dragTo(tracker, {120, 130});
    // This is only about 1.4 points from the press, yet it reports: the threshold is passed once
    // per press. Alt is taken from each move.
    dragTo(tracker, {101, 101}, true); // back near the start, Alt now held
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0], (MarqueeDrag{QRectF(100, 100, 20, 30), {100, 100}, false}));
    EXPECT_EQ(log.changes[1], (MarqueeDrag{QRectF(100, 100, 1, 1), {100, 100}, true}));
}

TEST(MarqueeTrackerTest, TheBandStopsAtTheBoundsAndKeepsAStraightLine)
{
    MarqueeTracker tracker;
    TrackerLog log;
    attach(tracker, log);
    tracker.press({50, 40}, kBounds);
    // The position is held to (0, 300) before the band is built, so the band runs from x 0 to 50
    // and from y 40 to 300.
    dragTo(tracker, {-30, 500});
    dragTo(tracker, {90, 40}); // straight sideways: a band of no height
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].rect, QRectF(0, 40, 50, 260));
    // QRectF calls a rectangle of no height empty, so code that dropped empty bands would lose a
    // drag along a straight line.
    EXPECT_EQ(log.changes[1].rect.topLeft(), QPointF(50, 40));
    EXPECT_EQ(log.changes[1].rect.width(), 40);
    EXPECT_EQ(log.changes[1].rect.height(), 0);
}

TEST(MarqueeTrackerTest, PressesOutsideTheVisibleAreaAndDisabledTrackersStartNothing)
{
    const QRectF visible(0, 0, 400, 150); // the lower half is scrolled away
    struct Case {
        const char* name;
        QPointF press;
        bool enabled;
    };
    const Case cases[] = {{"below the visible area", {100, 200}, true}, {"disabled", {100, 100}, false}};
    for (const Case& c : cases) {
        MarqueeTracker tracker;
        TrackerLog log;
        attach(tracker, log);
        tracker.setEnabled(c.enabled);
        tracker.press(c.press, visible);
        // The move is about 57 points long, far past the threshold, so the silence comes from the
        // refused press or the disabled tracker.
        dragTo(tracker, c.press + QPointF(40, 40));
        tracker.release();
        EXPECT_TRUE(log.changes.empty()) << c.name;
        EXPECT_EQ(log.ends, 0) << c.name;
    }
}

TEST(MarqueeTrackerTest, DisablingMidDragEndsOnceAndTheLaterReleaseSaysNothing)
{
    MarqueeTracker tracker;
    TrackerLog log;
    attach(tracker, log);
    tracker.press({10, 10}, kBounds);
    dragTo(tracker, {40, 40});
    // Disabling ends the running drag at once, without waiting for the button, so the later
    // release has no drag left to end.
    tracker.setEnabled(false);
    EXPECT_EQ(log.ends, 1);
    dragTo(tracker, {80, 80});
    tracker.release();
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changes.size(), 1u);
}

TEST(MarqueeTrackerTest, AutoscrollRunsBeforeThePositionIsReadAgain)
{
    MarqueeTracker tracker;
    TrackerLog log;
    attach(tracker, log);
    tracker.press({10, 10}, kBounds);
    QPointF pointer(10, 280);
    // The last argument moves the pointer from 280 to 295, as a scroll would. The band is then 295
    // - 10 = 285 high; a position read before the scroll would give 270, one step behind.
    tracker.drag([&pointer] { return pointer; }, kBounds, false, [&pointer] { pointer.ry() += 15; });
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].rect, QRectF(10, 10, 0, 285));
}

// Three tiles in a row, 40 wide with 10 between: a at 0, b at 50, c at 100.
class DragSelectionTest : public ::testing::Test {
protected:
    // The callback writes to applied, which is constructed after selection, so it may run only
    // once the fixture is complete.
    DragSelection selection{[this](const DragSelection::Selection& next) { applied.push_back(next); }};
    std::vector<DragSelection::Selection> applied;

    void SetUp() override
    {
        selection.publishTile("a", QRectF(0, 0, 40, 40));
        selection.publishTile("b", QRectF(50, 0, 40, 40));
        selection.publishTile("c", QRectF(100, 0, 40, 40));
    }

    static MarqueeDrag band(QPointF start, QPointF to, bool alt = false)
    {
        // Sorting the corners loses where the drag began, so start travels beside the rectangle.
        // From (45, 45) to (30, 30) the rectangle begins at (30, 30) while start stays (45, 45).
        return {QRectF(start, to).normalized(), start, alt};
    }
};

TEST_F(DragSelectionTest, TheAnchorsStateDecidesTickOrUntick)
{
    using Set = DragSelection::Selection;
    struct Case {
        const char* name;
        Set before;
        QPointF start;
        QPointF to;
        bool alt;
        Set after;
        bool unticks;
    };
    // A tile at the start, or within 4 points of it, sets the mode by its state before the drag.
    // From empty space, the touched tile nearest the start does. In the sixth case the band from
    // (95, 45) to (20, 20) covers a and b; b is nearer and unticked, so both are ticked, and c,
    // outside the band, keeps its tick.
    const Case cases[] = {
        {"from an unticked tile, ticks all", {"b"}, {10, 10}, {130, 30}, false, {"a", "b", "c"}, false},
        {"from a ticked tile, unticks all", {"a", "c"}, {10, 10}, {130, 30}, false, {}, true},
        // The band covers nothing, yet the start decides: nothing new is ticked.
        {"within 4 points outside a ticked tile", {"a"}, {43, 10}, {47, 30}, false, {"a"}, true},
        {"5 points outside counts as empty space", {"a"}, {45, 10}, {60, 30}, false, {"a", "b"}, false},
        {"from empty space, the first tile touched", {"b"}, {95, 45}, {60, 20}, false, {}, true},
        {"from empty space, the nearest of several", {"c"}, {95, 45}, {20, 20}, false, {"a", "b", "c"}, false},
        {"Alt always unticks", {"b"}, {10, 10}, {130, 30}, true, {}, true},
    };
    for (const Case& c : cases) {
        applied.clear();
        // All cases share one selection; without end() the next case would go on with the previous
        // drag's mode and starting selection.
        selection.end();
        selection.drag(band(c.start, c.to, c.alt), c.before);
        ASSERT_EQ(applied.size(), 1u) << c.name;
        EXPECT_EQ(applied.back(), c.after) << c.name;
        EXPECT_EQ(selection.unticks(), c.unticks) << c.name;
    }
}

TEST_F(DragSelectionTest, EmptySpaceChangesNothingUntilATileIsTouched)
{
    selection.drag(band({45, 45}, {47, 60}), {"a"});
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(selection.modeDecided());
    ASSERT_TRUE(selection.marquee().has_value());
    // The mode is then settled once, by the first tile touched (a ticked one: untick).
    selection.drag(band({45, 45}, {30, 30}), {"ignored: the drag already began"});
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.back(), DragSelection::Selection{});
    selection.drag(band({45, 45}, {60, 30}), {});
    EXPECT_EQ(applied.back(), DragSelection::Selection{"a"}); // b was not ticked: nothing to untick
    EXPECT_TRUE(selection.unticks());
}

TEST_F(DragSelectionTest, TilesTheBandLeavesReturnToTheirStateBeforeTheDrag)
{
    selection.drag(band({10, 10}, {130, 30}), {"b"});
    EXPECT_EQ(applied.back(), (DragSelection::Selection{"a", "b", "c"}));
    // Each result is worked out from the selection before the drag, {b}, not from the last result.
    // As the band shrinks to a, c loses its tick while b keeps the one it had.
    selection.drag(band({10, 10}, {30, 30}), {"a", "b", "c"});
    EXPECT_EQ(applied.back(), (DragSelection::Selection{"a", "b"}));

    // And in unticking: a ticked tile the band leaves comes back ticked.
    selection.end();
    selection.drag(band({60, 10}, {130, 30}), {"b", "c"});
    EXPECT_EQ(applied.back(), DragSelection::Selection{});
    selection.drag(band({60, 10}, {80, 30}), {});
    EXPECT_EQ(applied.back(), DragSelection::Selection{"c"});
}

TEST_F(DragSelectionTest, TilesLaidOutOrWithdrawnDuringADragStaySelectable)
{
    // This call starts the drag with a, b and c known. Tiles that appear later join dragging(),
    // but a withdrawn one stays there until the drag ends.
    selection.drag(band({10, 10}, {20, 20}), {});
    selection.withdrawTile("c"); // scrolled out of a lazy grid
    selection.publishTile("d", QRectF(150, 0, 40, 40)); // laid out for the first time
    selection.drag(band({10, 10}, {170, 30}), {});
    EXPECT_EQ(applied.back(), (DragSelection::Selection{"a", "b", "c", "d"}));
    EXPECT_EQ(selection.tiles().count("c"), 0u);
    EXPECT_EQ(selection.dragging().count("c"), 1u);

    // The next drag starts from the tiles laid out now.
    selection.end();
    selection.drag(band({10, 10}, {170, 30}), {});
    EXPECT_EQ(applied.back(), (DragSelection::Selection{"a", "b", "d"}));
}

// A lazy grid hands all its frames at once; mid-drag that acts as a withdrawal of the tiles left
// out and a publication of each frame.
TEST_F(DragSelectionTest, ReplacedTilesActAsWithdrawnAndPublishedOnes)
{
    selection.drag(band({10, 10}, {20, 20}), {});
    selection.replaceTiles({{"a", QRectF(0, 0, 40, 40)}, {"d", QRectF(150, 0, 40, 40)}});
    selection.drag(band({10, 10}, {170, 30}), {});
    EXPECT_EQ(applied.back(), (DragSelection::Selection{"a", "b", "c", "d"}));
    EXPECT_EQ(selection.tiles().size(), 2u);
    EXPECT_EQ(selection.dragging().count("d"), 1u);

    selection.end();
    selection.drag(band({10, 10}, {170, 30}), {});
    EXPECT_EQ(applied.back(), (DragSelection::Selection{"a", "d"}));
}

TEST_F(DragSelectionTest, ALaterFrameForTheSameTileWins)
{
    selection.publishTile("a", QRectF(200, 200, 40, 40));
    selection.drag(band({10, 10}, {30, 30}), {});
    EXPECT_TRUE(applied.empty()); // a is no longer under the band, and nothing else is
    selection.drag(band({10, 10}, {210, 210}), {});
    EXPECT_TRUE(applied.back().contains("a"));
}

TEST_F(DragSelectionTest, TouchingEdgesAreNoHit)
{
    // Both bands begin at x 140, exactly where c ends. A comparison that included the edge would
    // count c as touched.
    selection.drag(band({160, 60}, {140, 40}), {}); // touches c's bottom-right corner only
    selection.drag(band({160, 60}, {140, 20}), {}); // runs along c's right edge
    EXPECT_TRUE(applied.empty());
}

// The tracker item in a real window: mouse events reach it through the window, and the
// item under the pointer still gets them.
class MarqueeItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        tracker = new LFMarqueeSelection;
        tracker->setParentItem(window.contentItem());
        // The tracker fills the window from its top left corner, so window positions are also
        // positions in the tracker.
        tracker->setSize(QSizeF(300, 200));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QQuickWindow window;
    LFMarqueeSelection* tracker = nullptr;
};

TEST_F(MarqueeItemTest, ReportsBandsFromTheWindowsMouseEvents)
{
    struct Case {
        int distance;
        int reports;
    };
    const Case cases[] = {{5, 0}, {6, 1}};
    for (const Case& c : cases) {
        QSignalSpy changes(tracker, &LFMarqueeSelection::change);
        QSignalSpy ends(tracker, &LFMarqueeSelection::end);
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseMove(&window, QPoint(50 + c.distance, 50));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50 + c.distance, 50));
        EXPECT_EQ(changes.count(), c.reports) << c.distance;
        EXPECT_EQ(ends.count(), c.reports) << c.distance;
    }
}

TEST_F(MarqueeItemTest, AltMakesTheReportUntickingAndEventsStillArrive)
{
    // An item above the tracker that takes presses, as a tile would.
    class PressTaker : public QQuickItem {
    public:
        using QQuickItem::QQuickItem;
        int presses = 0;

    protected:
        void mousePressEvent(QMouseEvent* event) override
        {
            ++presses;
            event->accept();
        }
    };
    // Created after the tracker under the same parent, the tile is stacked above it and takes a
    // press the tracker must still notice.
    auto* tile = new PressTaker(window.contentItem());
    // A QQuickItem accepts no mouse buttons by default, so without this the tile would get no
    // press.
    tile->setAcceptedMouseButtons(Qt::LeftButton);
    tile->setSize(QSizeF(100, 100));

    QSignalSpy changes(tracker, &LFMarqueeSelection::change);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&window, QPoint(60, 70));
    // A move with Alt held: only the event's modifiers count.
    QMouseEvent altMove(QEvent::MouseMove, QPointF(70, 80), QPointF(70, 80), window.mapToGlobal(QPointF(70, 80)),
                        Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &altMove);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(70, 80));

    EXPECT_EQ(tile->presses, 1);
    // The release may bring one more move of its own.
    ASSERT_GE(changes.count(), 2);
    // The first index picks the emission, the second its argument: 0 is the band, 2 the Alt flag.
    // From (20, 20) to (60, 70) the band is 40 by 50.
    EXPECT_EQ(changes.at(0).at(0).toRectF(), QRectF(20, 20, 40, 50));
    EXPECT_FALSE(changes.at(0).at(2).toBool());
    EXPECT_TRUE(changes.at(1).at(2).toBool());
}

// The tracker as the content of a scroll area 150 high over 600 of content.
TEST(MarqueeInScrollAreaTest, PressesBelowTheViewportStartNothingAndDragsPastItScroll)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The Flickable is not interactive, so dragging it cannot scroll it and a change of contentY
    // must come from the tracker. The window is twice the viewport's height, which leaves room to
    // press below it.
    component.setData(R"(
        import QtQuick
        import Corvane.UI
        Window {
            width: 300; height: 300; visible: true
            property alias scroller: scroller
            property alias tracker: tracker
            Flickable {
                id: scroller
                width: 300; height: 150
                contentHeight: 600
                interactive: false
                LFMarqueeSelection { id: tracker; width: 300; height: 600 }
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* tracker = root->property("tracker").value<LFMarqueeSelection*>();
    QObject* scroller = root->property("scroller").value<QObject*>();
    ASSERT_NE(tracker, nullptr);
    QSignalSpy changes(tracker, &LFMarqueeSelection::change);

    // Below the viewport the tracker is laid out but not seen.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 200));
    QTest::mouseMove(window, QPoint(90, 240));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(90, 240));
    EXPECT_EQ(changes.count(), 0);

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 50));
    // The pointer stops 30 below the viewport's edge at 150, and the content scrolls by 30. In the
    // tracker's own coordinates the pointer is then at 180 + 30 = 210, so the band is 210 - 50 =
    // 160 high.
    QTest::mouseMove(window, QPoint(50, 180));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(scroller->property("contentY").toReal(), 30);
    EXPECT_EQ(changes.at(0).at(0).toRectF(), QRectF(50, 50, 0, 160));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(50, 180));
}

} // namespace
