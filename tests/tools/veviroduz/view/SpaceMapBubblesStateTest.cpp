/*
 * Checks how the bubbles view state moves between folder layouts, with both of its outside
 * dependencies replaced: delayed work runs only when a test advances a hand-moved clock, and
 * packing requests wait in a list until a test finishes them. A typical test sets path, size and
 * slices, runs a turn so that the state acts on them, finishes a request by its index and compares
 * the poses with ones worked out here from the disc geometry. Finished layouts go into a
 * process-wide cache, so the fixture empties it around its tests. The last test drives a cache of
 * its own.
 */
#include "tools/veviroduz/view/SpaceMapBubblesState.h"
#include "tools/veviroduz/view/SpaceMapBubbleLayoutCache.h"

#include "SpaceMapTestItems.h"
#include "support/ItemModelCheck.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapLayout.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace corvane {
namespace {

using test::spaceMapFile;
using test::spaceMapItem;
using Pose = SpaceMapBubblePose;

// Delayed work that runs only when the test moves time; zero seconds is the next turn.
class BubblesManualTime {
public:
    // The returned function keeps a pointer to this clock, so the clock must outlive the states
    // that schedule work through it.
    MotionScheduler scheduler()
    {
        return [this](double seconds, std::function<void()> work) -> CancelDelayedWork {
            // The flag is shared by the job and its cancel function, so cancelling after the job
            // has run and left the list simply has no effect.
            auto cancelled = std::make_shared<bool>(false);
            jobs_.push_back({now_ + seconds, ++order_, std::move(work), cancelled});
            return [cancelled] { *cancelled = true; };
        };
    }
    void advance(double seconds)
    {
        // The slack lets a job run when rounding has put its due time just past the target, as can
        // happen with steps of 0.5 and 0.1 towards a job due at 0.6.
        const double until = now_ + seconds + 1e-9;
        // The earliest job is looked up afresh on each pass, because work may schedule more. A
        // zero-delay job added during a turn is due at the current time and so runs in that same
        // turn.
        for (;;) {
            auto next = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
                // Jobs due at the same moment run in the order they were scheduled, which keeps a
                // turn repeatable.
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
            if (next == jobs_.end() || next->due > until)
                break;
            // Copied and erased before it runs: the work may add to jobs_, which can move the
            // elements and leave the iterator invalid.
            const Job job = *next;
            jobs_.erase(next);
            // The clock stands at the job's due time while the job runs, so delays it asks for
            // count from there and not from the end of the advance. A cancelled job is removed
            // without doing its work.
            now_ = std::max(now_, job.due);
            if (!*job.cancelled)
                job.work();
        }
        // Takes the slack off again, so that it does not add up over many advances.
        now_ = std::max(now_, until - 1e-9);
    }
    void turn() { advance(0); }

private:
    struct Job {
        double due;
        quint64 order;
        std::function<void()> work;
        std::shared_ptr<bool> cancelled;
    };
    double now_ = 0;
    quint64 order_ = 0;
    std::vector<Job> jobs_;
};

// Packing requests held until the test finishes them.
struct BubblesPendingLayouts {
    struct Request {
        std::vector<double> weights;
        QRectF rect;
        QSizeF size;
        std::function<void(BubbleField)> done;
    };
    // Finished requests stay in the list, so its size counts the requests made so far and an index
    // keeps naming the same one until a test clears it.
    std::vector<Request> requests;

    SpaceMapBubblesState::LayoutRunner runner()
    {
        return [this](QObject*, std::vector<double> weights, QRectF rect, QSizeF size,
                      std::function<void(BubbleField)> done) {
            requests.push_back({std::move(weights), rect, size, std::move(done)});
        };
    }
    // Packs on the calling thread and hands the result over before returning. Calling it late or
    // out of order plays the part of a slow worker.
    void finish(std::size_t index)
    {
        const Request& request = requests.at(index);
        request.done(BubbleField(request.weights, request.rect, request.size));
    }
};

// The discs as the drawing reads them, each row's roles by name.
QVariantList discValues(const ValueRowsModel& discs)
{
    QVariantList values;
    // The names come from the model, so a role that is missing there reads as an invalid value in
    // the checks that look it up.
    const QHash<int, QByteArray> names = discs.roleNames();
    for (int row = 0; row < discs.rowCount(); ++row) {
        QVariantMap disc;
        for (auto name = names.cbegin(); name != names.cend(); ++name)
            disc.insert(QString::fromLatin1(name.value()), discs.value(row, name.key()));
        values << disc;
    }
    return values;
}

// Goes through the real layout with a limit of 14 slices; what lies beyond it is gathered in one
// more slice with the id "other". The 17 items of the disc test become 15 slices that way.
QList<SpaceMapSliceValue> bubblesSlices(const QList<VevirOduzItem>& items)
{
    QList<SpaceMapItemValue> values;
    for (const VevirOduzItem& item : items)
        values << SpaceMapItemValue(item);
    return SpaceMapLayout().slices(values, 14);
}

// The sizes agree with the child folders below: Users is 600 here and 500 + 100 there,
// Applications 300 in both. The lists are static, so a table of cases can hold pointers to them.
const QList<VevirOduzItem>& bubblesRoot()
{
    static const QList<VevirOduzItem> items{spaceMapItem("Users", 600), spaceMapItem("Applications", 300),
                                            spaceMapFile("notes.txt", 100)};
    return items;
}

const QList<VevirOduzItem>& bubblesUsers()
{
    static const QList<VevirOduzItem> items{spaceMapItem("Users/tester", 500), spaceMapItem("Users/Shared", 100)};
    return items;
}

const QList<VevirOduzItem>& bubblesApplications()
{
    static const QList<VevirOduzItem> items{spaceMapItem("Applications/Editor.app", 300)};
    return items;
}

void expectPose(const Pose& actual, const Pose& expected, const char* label)
{
    EXPECT_NEAR(actual.scale, expected.scale, 1e-9) << label;
    EXPECT_NEAR(actual.anchor.x(), expected.anchor.x(), 1e-9) << label;
    EXPECT_NEAR(actual.anchor.y(), expected.anchor.y(), 1e-9) << label;
    EXPECT_NEAR(actual.offset.x(), expected.offset.x(), 1e-9) << label;
    EXPECT_NEAR(actual.offset.y(), expected.offset.y(), 1e-9) << label;
    EXPECT_NEAR(actual.opacity, expected.opacity, 1e-9) << label;
}

constexpr double bubblesW = 400;
constexpr double bubblesH = 300;

class SpaceMapBubblesStateTest : public ::testing::Test {
protected:
    // With a layout left over from an earlier test, the state would find it in the cache and never
    // make the request that the test is waiting to finish.
    void SetUp() override { SpaceMapBubbleLayoutCache::shared().clear(); }
    void TearDown() override { SpaceMapBubbleLayoutCache::shared().clear(); }

    void show(const QString& path, const QList<VevirOduzItem>& items, bool loading = false)
    {
        state.setPath(path);
        state.setLoading(loading);
        state.setSlices(bubblesSlices(items));
        // The state acts on changed inputs on the next turn, so the settings above take effect
        // together.
        time.turn();
    }
    // The root laid out and settled on screen.
    void showRoot()
    {
        // The size comes before the turn inside show, because no layout is requested until there
        // is room for one.
        state.setViewWidth(bubblesW);
        state.setViewHeight(bubblesH);
        show(QString(), bubblesRoot());
        ASSERT_EQ(layouts.requests.size(), 1u);
        // Finishing shows the layer in its starting pose; the turn after it brings the layer to
        // rest.
        layouts.finish(0);
        time.turn();
        ASSERT_TRUE(state.currentLayer());
    }
    // Gives the disc of the path itself or, when the path lies deeper, of the folder in this layer
    // that holds it. The size is fixed, so it fits only layers laid out at 400 by 300.
    SpaceMapBubbleCircle discOf(const SpaceMapBubbleLayer& layer, const QString& path) const
    {
        return layer.focusCircle(path, QSizeF(bubblesW, bubblesH));
    }
    // The pose in which a disc fills the view: its width is scaled to 1.15 times the view's, at
    // most 9 times, and its centre moves to the middle. A disc of radius 50 at (100, 150) gives
    // scale 400 / 100 * 1.15 = 4.6, anchor (0.25, 0.5) and offset (100, 0). The cap applies once
    // the radius is below about 25.6.
    static Pose blownUp(const SpaceMapBubbleCircle& c)
    {
        return {std::min(bubblesW / (2 * c.radius) * 1.15, 9.0), QPointF(c.x / bubblesW, c.y / bubblesH),
                QPointF(bubblesW / 2 - c.x, bubblesH / 2 - c.y), 0};
    }
    // The opposite pose: the whole view made as small as the disc and moved onto it. Radius 50 at
    // (100, 150) gives scale 100 / 300, about 0.33, and offset (-100, 0). Below a radius of 12 the
    // scale stays at 0.08.
    static Pose shrunk(const SpaceMapBubbleCircle& c)
    {
        return {std::max(2 * c.radius / bubblesH, 0.08), QPointF(0.5, 0.5),
                QPointF(c.x - bubblesW / 2, c.y - bubblesH / 2), 0};
    }

    // The order matters: the state is built from functions that point at the clock and the request
    // list, so both come first and are destroyed after it.
    BubblesManualTime time;
    BubblesPendingLayouts layouts;
    SpaceMapBubblesState state{{time.scheduler(), layouts.runner()}};
};

TEST_F(SpaceMapBubblesStateTest, TheFirstLayoutWaitsForLoadingAndRoomThenGrowsFromItsStartingPose)
{
    struct Case {
        const char* label;
        bool reduceMotion;
    };
    for (const Case c : {Case{"with motion", false}, Case{"reduced motion", true}}) {
        SpaceMapBubbleLayoutCache::shared().clear();
        BubblesPendingLayouts pending;
        SpaceMapBubblesState fresh({time.scheduler(), pending.runner()});
        fresh.setReduceMotion(c.reduceMotion);
        fresh.setPath(QString());
        fresh.setLoading(true);
        fresh.setSlices(bubblesSlices(bubblesRoot()));
        // Too narrow: 80 points would leave 36 between the side insets. Loading ends at this width
        // as well, which shows that the width alone holds the request back.
        fresh.setViewWidth(80);
        fresh.setViewHeight(bubblesH);
        time.turn();
        fresh.setLoading(false);
        time.turn();
        EXPECT_TRUE(pending.requests.empty()) << c.label << ": 80 points wide";

        // Loading is switched on again before the turn, so the state never sees enough room and
        // finished loading together until the last step.
        fresh.setViewWidth(bubblesW);
        fresh.setLoading(true);
        time.turn();
        EXPECT_TRUE(pending.requests.empty()) << c.label << ": loading";
        fresh.setLoading(false);
        time.turn();
        // Several changes of input still give a single request. In numbers its rect is 356 by 192
        // points: 400 - 44 wide and 300 - 26 - 82 high.
        ASSERT_EQ(pending.requests.size(), 1u) << c.label;
        // Inset by 22 points left and right, 26 at the top and 82 at the foot, where the hint
        // runs; weights in slice order.
        EXPECT_EQ(pending.requests[0].rect, QRectF(22, 26, bubblesW - 44, bubblesH - 108)) << c.label;
        EXPECT_EQ(pending.requests[0].weights, (std::vector<double>{600, 300, 100})) << c.label;
        // The root's path is an empty string, which is not the same as no path: wantedPath holds a
        // value while a layout is awaited and none once it has arrived.
        EXPECT_EQ(fresh.wantedPath(), QString()) << c.label;

        pending.finish(0);
        ASSERT_TRUE(fresh.currentLayer()) << c.label;
        // The layer is placed slightly small and transparent without animation, and the resting
        // pose follows on the next turn with animation. Setting both at once would leave no
        // starting point to animate from. Reduced motion changes nothing here.
        expectPose(fresh.currentPose(), {0.92, QPointF(0.5, 0.5), QPointF(), 0}, c.label);
        EXPECT_FALSE(fresh.currentPoseAnimated()) << c.label;
        EXPECT_FALSE(fresh.appeared()) << c.label;
        EXPECT_FALSE(fresh.wantedPath()) << c.label;
        time.turn();
        expectPose(fresh.currentPose(), Pose{}, c.label);
        EXPECT_TRUE(fresh.currentPoseAnimated()) << c.label;
        EXPECT_TRUE(fresh.appeared()) << c.label;
    }
}

TEST_F(SpaceMapBubblesStateTest, EnteringAnUncachedChildBlowsTheOldLayoutUpAroundItsDisc)
{
    // Attached before the first layout, so that it also sees the rows that showRoot brings in.
    test::ItemModelCheck currentDiscs(state.currentDiscs());
    showRoot();
    // Copied, because the state is about to replace its current layer and the expected poses are
    // still worked out from this one.
    const SpaceMapBubbleLayer root = *state.currentLayer();
    const SpaceMapBubbleCircle disc = discOf(root, QStringLiteral("Users/tester"));
    // The disc of "Users", the folder that holds the target.
    EXPECT_EQ(disc.radius, root.field.bodies[0].radius);
    QSignalSpy hoverCleared(&state, &SpaceMapBubblesState::hoverCleared);

    // Entering while the child is still loading asks for nothing until it has loaded.
    show(QStringLiteral("Users"), bubblesUsers(), true);
    EXPECT_EQ(hoverCleared.count(), 1);
    EXPECT_FALSE(state.currentLayer());
    ASSERT_TRUE(state.outgoingLayer());
    EXPECT_EQ(state.outgoingLayer()->id, root.id);
    // The drawing's rows follow the layers: the old discs leave, none are shown yet.
    EXPECT_FALSE(state.hasCurrent());
    EXPECT_EQ(state.currentDiscs()->rowCount(), 0);
    EXPECT_TRUE(state.hasOutgoing());
    EXPECT_EQ(state.outgoingDiscs()->rowCount(), root.slices.size());
    expectPose(state.outgoingPose(), blownUp(discOf(root, QStringLiteral("Users"))), "leaving");
    EXPECT_TRUE(state.outgoingPoseAnimated());
    // There is no layer to place yet, so the pose the child will start from is kept as the arrival
    // until its layout comes.
    ASSERT_TRUE(state.arrival());
    expectPose(*state.arrival(), shrunk(discOf(root, QStringLiteral("Users"))), "arrival");
    EXPECT_EQ(layouts.requests.size(), 1u);

    state.setLoading(false);
    // The two steps place the removal of the old layer between 0.5 and 0.6 seconds after the
    // change of folder. The end of loading in between does not start that time anew.
    time.advance(0.5);
    ASSERT_EQ(layouts.requests.size(), 2u);
    EXPECT_TRUE(state.outgoingLayer());
    time.advance(0.1);
    EXPECT_FALSE(state.outgoingLayer());
    EXPECT_FALSE(state.hasOutgoing());
    EXPECT_EQ(state.outgoingDiscs()->rowCount(), 0);

    // The old layer is gone by now, yet the child still starts from the disc it belongs to,
    // because the arrival pose was kept apart from that layer. Showing the child uses the arrival
    // up.
    layouts.finish(1);
    ASSERT_TRUE(state.currentLayer());
    EXPECT_EQ(state.currentLayer()->path, QStringLiteral("Users"));
    EXPECT_TRUE(state.hasCurrent());
    EXPECT_EQ(discValues(*state.currentDiscs()).size(), state.currentLayer()->slices.size());
    EXPECT_TRUE(currentDiscs.failures().isEmpty()) << currentDiscs.text();
    expectPose(state.currentPose(), shrunk(discOf(root, QStringLiteral("Users"))), "entering");
    EXPECT_FALSE(state.currentPoseAnimated());
    EXPECT_FALSE(state.arrival());
    time.turn();
    expectPose(state.currentPose(), Pose{}, "settled");
}

TEST_F(SpaceMapBubblesStateTest, GoingUpToACachedParentShowsItAtOnceFromItsBlownUpPose)
{
    showRoot();
    show(QStringLiteral("Users"), bubblesUsers());
    layouts.finish(1);
    // One second is past the end of the transition, so the child is at rest and nothing is leaving
    // any more.
    time.advance(1);
    const SpaceMapBubbleLayer child = *state.currentLayer();

    show(QString(), bubblesRoot());
    // Still only the two earlier requests: the root's layout comes from the cache.
    EXPECT_EQ(layouts.requests.size(), 2u);
    ASSERT_TRUE(state.currentLayer());
    const SpaceMapBubbleLayer parent = *state.currentLayer();
    EXPECT_EQ(parent.path, QString());
    const SpaceMapBubbleCircle disc = discOf(parent, QStringLiteral("Users"));
    EXPECT_EQ(state.outgoingLayer()->id, child.id);
    // Going up mirrors going in: the child shrinks into the disc of Users, while the parent starts
    // blown up around that same disc.
    expectPose(state.outgoingPose(), shrunk(disc), "leaving");
    // The presented pose was the blown-up one, already replaced on this turn by the spring's target.
    EXPECT_TRUE(state.currentPoseAnimated());
    expectPose(state.currentPose(), Pose{}, "settled");
    EXPECT_FALSE(state.arrival());

    QSignalSpy poses(&state, &SpaceMapBubblesState::currentPoseChanged);
    show(QStringLiteral("Users"), bubblesUsers());
    ASSERT_GE(poses.count(), 1);
    // Back into the cached child: it shows at once, first from the disc's place and size.
    EXPECT_EQ(layouts.requests.size(), 2u);
    EXPECT_EQ(state.currentLayer()->path, QStringLiteral("Users"));
}

TEST_F(SpaceMapBubblesStateTest, PresentingACachedLayerSetsItsStartingPoseWithoutAnimation)
{
    showRoot();
    show(QStringLiteral("Users"), bubblesUsers());
    layouts.finish(1);
    time.advance(1);

    // Watch the pose as it is set, before the next turn's spring.
    std::vector<std::pair<Pose, bool>> seen;
    // Both poses are set within one turn, so reading the state afterwards would show only the
    // last. Each is copied as its signal arrives.
    QObject::connect(&state, &SpaceMapBubblesState::currentPoseChanged, &state,
                     [&] { seen.emplace_back(state.currentPose(), state.currentPoseAnimated()); });
    state.setPath(QString());
    state.setSlices(bubblesSlices(bubblesRoot()));
    time.turn();
    // The first is set when the layer is presented, the second by the zero-delay work which that
    // schedules.
    ASSERT_EQ(seen.size(), 2u);
    const SpaceMapBubbleCircle disc = discOf(*state.currentLayer(), QStringLiteral("Users"));
    expectPose(seen[0].first, blownUp(disc), "blown up");
    EXPECT_FALSE(seen[0].second);
    expectPose(seen[1].first, Pose{}, "identity");
    EXPECT_TRUE(seen[1].second);
}

TEST_F(SpaceMapBubblesStateTest, ASiblingCrossFadesAndReducedMotionMakesEveryChangeAPlainCrossFade)
{
    struct Case {
        const char* label;
        bool reduceMotion;
        QString path;
        const QList<VevirOduzItem>* items;
        Pose leaving;
        Pose entering;
    };
    // Full size, centred and at opacity 0, so that nothing but the fade is left of the transition.
    const Pose plain{1, QPointF(0.5, 0.5), QPointF(), 0};
    // For siblings the old layer shrinks from 1 to 0.94 while the new one comes down from 1.06 to
    // 1, with no disc involved because neither folder holds the other.
    const Case cases[] = {
        {"sibling",
         false,
         QStringLiteral("Applications"),
         &bubblesApplications(),
         {0.94, QPointF(0.5, 0.5), QPointF(), 0},
         {1.06, QPointF(0.5, 0.5), QPointF(), 0}},
        {"reduced sibling", true, QStringLiteral("Applications"), &bubblesApplications(), plain, plain},
        {"reduced zoom in", true, QStringLiteral("Users/tester"), &bubblesUsers(), plain, plain},
        {"reduced zoom out", true, QString(), &bubblesRoot(), plain, plain},
    };
    for (const Case& c : cases) {
        // Each case begins with only Users laid out. The target is therefore never cached, the
        // root included, and has to go through a second request with its entering pose held as the
        // arrival.
        SpaceMapBubbleLayoutCache::shared().clear();
        layouts.requests.clear();
        BubblesPendingLayouts pending;
        SpaceMapBubblesState fresh({time.scheduler(), pending.runner()});
        fresh.setReduceMotion(c.reduceMotion);
        fresh.setViewWidth(bubblesW);
        fresh.setViewHeight(bubblesH);
        fresh.setPath(QStringLiteral("Users"));
        fresh.setSlices(bubblesSlices(bubblesUsers()));
        time.turn();
        pending.finish(0);
        time.advance(1);

        fresh.setPath(c.path);
        fresh.setSlices(bubblesSlices(*c.items));
        time.turn();
        expectPose(fresh.outgoingPose(), c.leaving, c.label);
        ASSERT_TRUE(fresh.arrival()) << c.label;
        expectPose(*fresh.arrival(), c.entering, c.label);
        ASSERT_EQ(pending.requests.size(), 2u) << c.label;
        pending.finish(1);
        expectPose(fresh.currentPose(), c.entering, c.label);
    }
}

TEST_F(SpaceMapBubblesStateTest, AResultForAFolderLeftBehindIsNeitherShownNorCached)
{
    showRoot();
    show(QStringLiteral("Users"), bubblesUsers());
    ASSERT_EQ(layouts.requests.size(), 2u);
    show(QStringLiteral("Applications"), bubblesApplications());
    ASSERT_EQ(layouts.requests.size(), 3u);
    EXPECT_EQ(state.wantedPath(), QStringLiteral("Applications"));

    // Users finishes after Applications has been asked for, so its result is dropped and the count
    // stays at 1, the root's layout.
    layouts.finish(1);
    EXPECT_FALSE(state.currentLayer());
    EXPECT_EQ(SpaceMapBubbleLayoutCache::shared().count(), 1);
    layouts.finish(2);
    ASSERT_TRUE(state.currentLayer());
    EXPECT_EQ(state.currentLayer()->path, QStringLiteral("Applications"));
    EXPECT_EQ(SpaceMapBubbleLayoutCache::shared().count(), 2);

    // A cached change cancels the request in flight: its late result changes nothing.
    show(QStringLiteral("Users"), bubblesUsers());
    // A fourth request is needed because the dropped result was not stored.
    ASSERT_EQ(layouts.requests.size(), 4u);
    show(QString(), bubblesRoot());
    EXPECT_FALSE(state.wantedPath());
    const QUuid shown = state.currentLayer()->id;
    layouts.finish(3);
    EXPECT_EQ(state.currentLayer()->id, shown);
    EXPECT_EQ(SpaceMapBubbleLayoutCache::shared().count(), 2);
}

TEST_F(SpaceMapBubblesStateTest, ResizingLaysTheSameFolderOutAgainAndSwapsTheLayerWithoutATransition)
{
    showRoot();
    const QUuid first = state.currentLayer()->id;
    // Attached once the root is at rest, so the zero counts checked below cover the resizes alone.
    QSignalSpy poses(&state, &SpaceMapBubblesState::currentPoseChanged);
    QSignalSpy outgoing(&state, &SpaceMapBubblesState::outgoingChanged);

    state.setViewWidth(600);
    time.turn();
    ASSERT_EQ(layouts.requests.size(), 2u);
    // The old layout stays up while the new one is being packed, which avoids an empty view during
    // a resize.
    EXPECT_EQ(state.currentLayer()->id, first);
    layouts.finish(1);
    ASSERT_TRUE(state.currentLayer());
    EXPECT_NE(state.currentLayer()->id, first);
    EXPECT_EQ(state.currentLayer()->field.size, QSizeF(600, bubblesH));

    // Back to the first size: the cached layout, at once.
    state.setViewWidth(bubblesW);
    time.turn();
    EXPECT_EQ(layouts.requests.size(), 2u);
    EXPECT_EQ(state.currentLayer()->field.size, QSizeF(bubblesW, bubblesH));
    // Lets delayed work run before the counts are read, so that a late transition would be caught
    // too.
    time.advance(1);
    EXPECT_EQ(poses.count(), 0);
    EXPECT_EQ(outgoing.count(), 0);
    EXPECT_FALSE(state.outgoingLayer());

    // The same folder reloading keeps what is shown.
    state.setLoading(true);
    time.turn();
    EXPECT_EQ(layouts.requests.size(), 2u);
    EXPECT_TRUE(state.currentLayer());
}

TEST_F(SpaceMapBubblesStateTest, DiscsOpenOnlyFoldersAndLabelOnlyLargeRadii)
{
    // The two large items outweigh the rest so far that small discs are certain to appear. Of the
    // 15 small folders, 12 get a disc of their own and 3 go into "other".
    QList<VevirOduzItem> items{spaceMapItem("a", 1000), spaceMapFile("b.txt", 1000)};
    for (int index = 0; index < 15; ++index)
        items << spaceMapItem(QStringLiteral("small%1").arg(index), 1);
    state.setViewWidth(bubblesW);
    state.setViewHeight(bubblesH);
    show(QString(), items);
    layouts.finish(0);
    const QVariantList discs = discValues(*state.currentDiscs());
    ASSERT_EQ(discs.size(), 15);
    bool sawSmall = false;
    for (const QVariant& value : discs) {
        const QVariantMap disc = value.toMap();
        const QString id = disc.value("slice").value<SpaceMapSliceValue>().id();
        // The "other" disc stands for several items, so there is no single folder to open.
        EXPECT_EQ(disc.value("opensFolder").toBool(), id != QLatin1String("other") && id != QLatin1String("b.txt"))
            << id.toStdString();
        const double r = disc.value("r").toDouble();
        EXPECT_EQ(disc.value("showsLabel").toBool(), r > 34) << id.toStdString();
        sawSmall = sawSmall || r <= 34;
    }
    // Without a disc at or under 34 the label check above would never have met its false case.
    EXPECT_TRUE(sawSmall);
    // Items of equal size keep their order here, so b.txt comes second, after a. Its 1000 bytes
    // read as 1 KB, so the units are decimal.
    const QVariantMap file = discs[1].toMap();
    EXPECT_EQ(file.value("toolTip").toString(), QStringLiteral("b.txt \u00B7 1 KB"));
    EXPECT_EQ(file.value("accessibleName").toString(), QStringLiteral("b.txt, 1 KB"));
}

TEST(SpaceMapBubbleLayoutCacheTest, StoringPastSixtyFiveEntriesEmptiesTheCacheFirst)
{
    SpaceMapBubbleLayoutCache cache;
    // The keys differ in width alone, which is enough to make each one a separate entry.
    auto key = [](int index) {
        return SpaceMapBubbleLayoutKey{QStringLiteral("f"), {QStringLiteral("a")}, QSizeF(100 + index, 100)};
    };
    for (int index = 0; index < 65; ++index)
        cache.store(key(index), BubbleField());
    EXPECT_EQ(cache.count(), 65);
    EXPECT_TRUE(cache.find(key(0)));
    // The 66th entry finds the cache full, so everything is dropped before it is stored: the count
    // is 1 and not 66.
    cache.store(key(65), BubbleField());
    EXPECT_EQ(cache.count(), 1);
    EXPECT_FALSE(cache.find(key(0)));
    EXPECT_TRUE(cache.find(key(65)));

    // A zero of either sign is the same key.
    cache.store({QStringLiteral("z"), {}, QSizeF(-0.0, 0.0)}, BubbleField());
    // 0.0 and -0.0 compare equal but differ in their bits, so a hash taken from the raw bits would
    // miss this entry.
    EXPECT_TRUE(cache.find({QStringLiteral("z"), {}, QSizeF(0.0, -0.0)}));
    // The slice ids belong to the key: the same path and size with other contents is a different
    // layout.
    EXPECT_FALSE(cache.find({QStringLiteral("z"), {QStringLiteral("a")}, QSizeF(0.0, 0.0)}));
}

} // namespace
} // namespace corvane
