/*
 * Exercises the event stream of a scan, the reference scan that feeds it, and the flags that pause
 * and cancel a scan. Streams are read to their end on a second thread, while the test steers the
 * scan and waits with a time limit. A stream ends after its closing event, or without one when the
 * writing side is destroyed.
 */
#include "SmartScanFixtures.h"
#include "tools/scanning/ReferenceScanService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace corvane {
namespace {

using namespace smartscan_fixtures;
using E = ScanEvent::Case;

// A guard against a hung test, not a timing check.
constexpr auto hangGuard = std::chrono::seconds(30);

// Reads the stream to its end on another thread; the cases in order.
std::future<QList<ScanEvent>> readAll(ScanEventStream stream)
{
    // The stream is moved into the task, which is then its sole reader. The future from std::async
    // blocks in its destructor until the task ends, so a test must make sure the stream ends
    // before it leaves.
    return std::async(std::launch::async, [stream = std::move(stream)]() mutable {
        QList<ScanEvent> events;
        while (std::optional<ScanEvent> event = stream.next())
            events.append(std::move(*event));
        return events;
    });
}

QList<E> casesOf(const QList<ScanEvent>& events)
{
    QList<E> cases;
    for (const ScanEvent& event : events)
        cases.append(event.current());
    return cases;
}

QList<ScanFinding> threeFindings()
{
    return {finding(QStringLiteral("developer.a"), 1), finding(QStringLiteral("developer.b"), 2),
            finding(QStringLiteral("developer.c"), 3)};
}

TEST(ScanEventsTest, TheStreamEndsAfterItsOneClosingEvent)
{
    auto [stream, continuation] = ScanEventStream::make();
    EXPECT_TRUE(continuation.yield(ScanEvent::progress({std::nullopt, QStringLiteral("Inspecting Projects"), {}, 1})));
    EXPECT_TRUE(continuation.yield(ScanEvent::completedLimited(
        {{}, reportDate}, {QStringLiteral("The saved folder authorization should be refreshed")})));
    // yield() returns false once a closing event is in, and the late events are dropped: the
    // reader below gets two events and then the end.
    EXPECT_FALSE(continuation.yield(ScanEvent::progress({})));
    EXPECT_FALSE(continuation.yield(ScanEvent::cancelled(std::nullopt)));

    std::optional<ScanEvent> first = stream.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->current(), E::progress);
    std::optional<ScanEvent> closing = stream.next();
    ASSERT_TRUE(closing);
    ASSERT_NE(closing->limitedResult(), nullptr);
    EXPECT_EQ(closing->limitedResult()->inaccessibleLocations.size(), 1);
    EXPECT_FALSE(stream.next());
}

TEST(ScanEventsTest, AStreamWhoseScanIsGoneEndsAndAStoppedReaderLeaves)
{
    auto made = ScanEventStream::make();
    std::future<QList<ScanEvent>> events = readAll(std::move(made.first));
    made.second.yield(ScanEvent::progress({}));
    {
        // Moving the writing side into this block destroys it at the closing brace. The reader
        // then sees the one progress event and the end, with no closing event made up for it.
        const ScanEventStream::Continuation gone = std::move(made.second);
    }
    ASSERT_EQ(events.wait_for(hangGuard), std::future_status::ready);
    EXPECT_EQ(casesOf(events.get()), QList<E>{E::progress});

    // `feed` stays alive and sends nothing, so the stop request is the sole reason for next() to
    // return. It is made beforehand, so no second thread is needed.
    auto [waiting, feed] = ScanEventStream::make();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(waiting.next(stop.get_token()));
}

TEST(ScanEventsTest, AStreamOfAnEndedScanHoldsOnlyItsClosingEvent)
{
    ScanEventStream stream =
        ScanEventStream::closedWith(ScanEvent::failed(ScanIssue(QStringLiteral("Gone")), std::nullopt));
    std::optional<ScanEvent> closing = stream.next();
    ASSERT_TRUE(closing);
    ASSERT_NE(closing->failure(), nullptr);
    EXPECT_EQ(closing->failure()->issue.message(), QStringLiteral("Gone"));
    EXPECT_FALSE(stream.next());
}

TEST(ScanEventsTest, TheReferenceScanReportsEachItemThenCompletes)
{
    ReferenceScanService service(threeFindings());
    service.cancel(); // left from before: a new scan clears it
    std::future<QList<ScanEvent>> reading = readAll(service.scan());
    ASSERT_EQ(reading.wait_for(hangGuard), std::future_status::ready);
    const QList<ScanEvent> events = reading.get();
    EXPECT_EQ(casesOf(events), (QList<E>{E::progress, E::progress, E::progress, E::completed}));
    // The count includes the item being reported, so the second event says 2.
    EXPECT_EQ(events[1].progressValue()->scannedItemCount, 2);
    ASSERT_NE(events.last().completedResult(), nullptr);
    EXPECT_EQ(events.last().completedResult()->findings.size(), 3);
}

TEST(ScanEventsTest, APauseFollowedByACancelEndsTheScanWithoutAResume)
{
    std::promise<void> pausedBeforeSecondItem;
    // The callback has to be written before the service it steers exists, so it reaches the
    // service through this pointer, set before scan() starts.
    ReferenceScanService* steer = nullptr;
    ReferenceScanService service(threeFindings(), [&](qsizetype index) {
        if (index == 1) {
            // Pauses before signalling, so the cancel below is sure to meet a paused scan. Index 1
            // is the second item, which leaves one progress event and one finding in the partial
            // result.
            steer->pause();
            pausedBeforeSecondItem.set_value();
        }
    });
    steer = &service;
    std::future<QList<ScanEvent>> reading = readAll(service.scan());
    ASSERT_EQ(pausedBeforeSecondItem.get_future().wait_for(hangGuard), std::future_status::ready);
    service.cancel();

    if (reading.wait_for(hangGuard) != std::future_status::ready) {
        // Without this, leaving the test would block in the destructor of `reading`, which waits
        // for its thread.
        service.resume(); // let the held scan go so the test can end
        FAIL() << "the paused scan did not stop on cancel";
    }
    const QList<ScanEvent> events = reading.get();
    EXPECT_EQ(casesOf(events), (QList<E>{E::progress, E::cancelled}));
    // Two levels to check: the pointer is null for an event of another kind, and the optional is
    // empty for a cancel that brought no partial result.
    const std::optional<ScanResult>* partial = events.last().cancelledPartialResult();
    ASSERT_NE(partial, nullptr);
    ASSERT_TRUE(partial->has_value());
    EXPECT_EQ((*partial)->findings.size(), 1);
}

TEST(ScanEventsTest, FlagsHoldOnlyWhilePausedAndNotCancelled)
{
    struct Case {
        const char* what;
        std::function<void(ScanControlFlags&)> steps;
        // What waitWhilePaused() should return: true to continue the scan, false when it is
        // cancelled.
        bool goesOn;
        bool paused;
    };
    const Case cases[] = {
        {"fresh", [](ScanControlFlags&) {}, true, false},
        {"paused, then cancelled",
         [](ScanControlFlags& f) {
             f.pause();
             f.cancel();
         },
         false, false},
        {"paused, then resumed",
         [](ScanControlFlags& f) {
             f.pause();
             f.resume();
         },
         true, false},
        {"cancelled, then a new scan",
         [](ScanControlFlags& f) {
             f.cancel();
             f.reset();
         },
         true, false},
        {"cancelled, then paused",
         [](ScanControlFlags& f) {
             f.cancel();
             // Cancel wins over a later pause: the flag reads as paused, yet waitWhilePaused()
             // returns false without holding. In the opposite order, the cancel clears the pause.
             f.pause();
         },
         false, true},
    };
    for (const Case& example : cases) {
        ScanControlFlags flags;
        example.steps(flags);
        EXPECT_EQ(flags.isPaused(), example.paused) << example.what;
        // Waits on another thread, so that a call that never returns shows up as a timeout.
        // `flags` is declared earlier and so outlives the task that refers to it.
        std::future<bool> goesOn = std::async(std::launch::async, [&flags] { return flags.waitWhilePaused(); });
        if (goesOn.wait_for(hangGuard) != std::future_status::ready) {
            // Has to come before `continue`, because the destructor of `goesOn` waits for the held
            // thread.
            flags.reset(); // let it go so the test can end
            ADD_FAILURE() << example.what << ": held";
            continue;
        }
        EXPECT_EQ(goesOn.get(), example.goesOn) << example.what;
    }
}

} // namespace
} // namespace corvane
