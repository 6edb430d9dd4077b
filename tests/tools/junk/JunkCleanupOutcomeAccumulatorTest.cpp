/*
 * Checks how cleanup outcomes are gathered into progress figures and how the set of running
 * applications is followed during a clean. Batches go in through record, progress comes out
 * through the handler, and finish is called before the delivered values are read. The tracker test
 * works from a snapshot variable that it rewrites between refreshes.
 */
#include "tools/junk/JunkCleanupOutcomeAccumulator.h"
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace corvane {
namespace {

using D = JunkCleanupOutcomeDisposition;

IndexedJunkCleanupOutcome outcome(qsizetype index, D disposition, qint64 bytes, const char* name)
{
    // The id is made from the index, so two outcomes for one position differ only in name,
    // disposition and bytes.
    return {index,
            QString::fromLatin1(name),
            {QStringLiteral("id-%1").arg(index), disposition, bytes, QStringLiteral("sentence")}};
}

// What reached the progress callback, in order.
struct Deliveries {
    std::mutex mutex;
    QList<JunkCleanupProgress> values;

    JunkCleanupOutcomeAccumulator::ProgressHandler handler()
    {
        // The handler keeps a bare pointer to this object, so a Deliveries has to be declared
        // before the accumulator that calls it and so outlive it.
        return [this](const JunkCleanupProgress& progress) {
            // Callbacks can come on a thread other than the test's, so the append takes the lock.
            std::lock_guard lock(mutex);
            values.append(progress);
        };
    }
};

TEST(JunkCleanupOutcomeAccumulator, TheFirstOutcomeForAPositionStandsAndAloneCounts)
{
    Deliveries deliveries;
    JunkCleanupOutcomeAccumulator accumulator(3, deliveries.handler());

    accumulator.record(
        {outcome(0, D::deleted, 100, "a"), outcome(0, D::deleted, 900, "a again"), outcome(1, D::skipped, 0, "b")});
    // Nothing new: still published, named after the batch's last element.
    accumulator.record({outcome(1, D::deleted, 50, "b again")});
    accumulator.finish();

    const QHash<qsizetype, JunkCleanupOutcome> stored = accumulator.outcomesByIndex();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.value(0).bytes, 100);
    EXPECT_EQ(stored.value(1).disposition, D::skipped);
    EXPECT_EQ(accumulator.deletedBytes(), 100);
    ASSERT_FALSE(deliveries.values.isEmpty());
    // Two of three positions are filled. The 900 and 50 bytes of the repeats are left out, yet the
    // name is the last repeat's. Only the last delivery is compared, as the two batches may arrive
    // in one callback.
    EXPECT_EQ(deliveries.values.constLast(), (JunkCleanupProgress{2, 3, QStringLiteral("b again"), 100}));
}

TEST(JunkCleanupOutcomeAccumulator, AnEmptyBatchPublishesNothing)
{
    Deliveries deliveries;
    JunkCleanupOutcomeAccumulator accumulator(2, deliveries.handler());
    accumulator.record({});
    accumulator.finish();
    EXPECT_TRUE(deliveries.values.isEmpty());
    EXPECT_TRUE(accumulator.outcomesByIndex().isEmpty());
}

TEST(JunkCleanupOutcomeAccumulator, BatchesDuringASlowCallbackGiveOneMoreCallbackWithTheNewestFigures)
{
    std::promise<void> entered;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    Deliveries deliveries;
    JunkCleanupOutcomeAccumulator accumulator(4, [&](const JunkCleanupProgress& progress) {
        bool first = false;
        {
            std::lock_guard lock(deliveries.mutex);
            deliveries.values.append(progress);
            first = deliveries.values.size() == 1;
        }
        // Only the first callback may signal and wait: a second set_value on the same promise
        // would throw.
        if (first) {
            entered.set_value();
            released.wait(); // the page is busy with this value
        }
    });

    // Has to return while its callback is still blocked. If record ran the callback on this
    // thread, the test would hang here, because release is set further down.
    accumulator.record({outcome(0, D::deleted, 10, "a")});
    entered.get_future().wait();
    accumulator.record({outcome(1, D::deleted, 20, "b")});
    accumulator.record({outcome(2, D::skipped, 0, "c")});
    accumulator.record({outcome(3, D::deleted, 30, "d")});
    release.set_value();
    accumulator.finish();

    ASSERT_EQ(deliveries.values.size(), 2);
    EXPECT_EQ(deliveries.values.at(0), (JunkCleanupProgress{1, 4, QStringLiteral("a"), 10}));
    // Positions 1 to 3 were recorded while the first callback waited, so one value covers them
    // all: 4 of 4, and 10 + 20 + 0 + 30 = 60 bytes.
    EXPECT_EQ(deliveries.values.at(1), (JunkCleanupProgress{4, 4, QStringLiteral("d"), 60}));
}

TEST(JunkCleanupRunningApplicationTracker, CountsWhatRanAtTheStartAndWhatStartedSince)
{
    const QString atStart = QStringLiteral("com.example.atstart");
    const QString later = QStringLiteral("com.example.later");
    RunningBundleIdentifierSnapshot now = QSet<QString>{atStart};
    // The reader captures now by reference, so each assignment below changes what the next refresh
    // sees.
    JunkCleanupRunningApplicationTracker tracker(QSet<QString>{atStart}, [&now] { return now; });
    EXPECT_EQ(tracker.snapshot().generation, 0);

    now = QSet<QString>{later}; // the first quits, another starts
    tracker.refresh();
    EXPECT_EQ(tracker.snapshot().generation, 1);
    EXPECT_EQ(tracker.snapshot().bundleIdentifiers, (QSet<QString>{atStart, later}));
    tracker.refresh(); // nothing changed
    EXPECT_EQ(tracker.snapshot().generation, 1);

    now = QSet<QString>{}; // the later one quits again
    tracker.refresh();
    // An application from the start stays in the set after it quits, but one that came later drops
    // out again. That change is generation 2.
    EXPECT_EQ(tracker.snapshot().bundleIdentifiers, (QSet<QString>{atStart}));
    now = std::nullopt; // cannot tell: every owner counts as running
    tracker.refresh();
    EXPECT_EQ(tracker.snapshot().bundleIdentifiers, std::nullopt);
    EXPECT_EQ(tracker.snapshot().generation, 3);

    // Without a reader there is nothing to look at again, so refresh leaves both the set and the
    // generation alone.
    JunkCleanupRunningApplicationTracker fixed(QSet<QString>{atStart});
    fixed.refresh();
    EXPECT_EQ(fixed.snapshot().generation, 0);
    EXPECT_EQ(fixed.snapshot().bundleIdentifiers, (QSet<QString>{atStart}));
}

} // namespace
} // namespace corvane
