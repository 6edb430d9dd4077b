/*
 * Feeds a VevirOduzScanEventPump from a queue the test fills and checks what reaches the handler,
 * in which order, and how often the pump reports its end. The handler finishes events at once
 * except a snapshot, whose done callback the test keeps and calls itself, which decides when the
 * pump may go on.
 */
#include "tools/veviroduz/view/VevirOduzScanEventPump.h"

#include "support/WaitUntil.h"
#include "tools/veviroduz/VevirOduzScanEventQueue.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Records the events handed over; the handling of a snapshot waits until the test finishes it.
class SpaceMapPumpLog {
public:
    // The closure keeps a pointer to this log, so the log must outlive the pump's last call of it.
    VevirOduzScanEventPump::Handler handler()
    {
        return [this](const VevirOduzScanEvent& event, std::function<void()> done) {
            handled.append(event.current());
            if (event.current() == VevirOduzScanEvent::Case::snapshot)
                waiting = std::move(done);
            else
                done();
        };
    }

    QList<VevirOduzScanEvent::Case> handled;
    // Null until a snapshot arrives, which the cancel test waits for. A second snapshot would
    // overwrite the first one's callback.
    std::function<void()> waiting;
    int ended = 0;
};

VevirOduzProgress pumpProgress(qint64 folders)
{
    VevirOduzProgress progress;
    progress.scannedItemCount = folders;
    return progress;
}

using Case = VevirOduzScanEvent::Case;

TEST(VevirOduzScanEventPumpTest, AnEventWaitingForItsMapHoldsBackTheOnesAfterIt)
{
    QObject context;
    int consumersLeft = 0;
    auto queue = std::make_shared<VevirOduzScanEventQueue>([&] { ++consumersLeft; });
    SpaceMapPumpLog log;
    const auto pump =
        VevirOduzScanEventPump::start(VevirOduzScanStream(queue), &context, log.handler(), [&] { ++log.ended; });
    const QUuid scan = QUuid::createUuid();
    queue->send(VevirOduzScanEvent::progress(pumpProgress(1)));
    queue->send(VevirOduzScanEvent::snapshot(scan));
    queue->send(VevirOduzScanEvent::persistenceSkipped());
    queue->send(VevirOduzScanEvent::completed(VevirOduzScanResult{scan}));
    ASSERT_TRUE(waitUntil([&] { return log.handled.size() == 2; }));
    // One more turn of the event loop would let a wrongly released event through before the log is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.handled, (QList<Case>{Case::progress, Case::snapshot}));
    EXPECT_EQ(log.ended, 0);

    // The two events held back, and the end, are expected within this call, with no turn of the
    // event loop.
    log.waiting();
    EXPECT_EQ(log.handled, (QList<Case>{Case::progress, Case::snapshot, Case::persistenceSkipped, Case::completed}));
    EXPECT_EQ(log.ended, 1);
    // The closed stream is let go; nothing is stopped by it.
    EXPECT_EQ(consumersLeft, 1);
    pump->cancel();
    EXPECT_EQ(log.ended, 1);
}

TEST(VevirOduzScanEventPumpTest, ACancelDropsWhatIsQueuedAndStopsTheScan)
{
    QObject context;
    int consumersLeft = 0;
    auto queue = std::make_shared<VevirOduzScanEventQueue>([&] { ++consumersLeft; });
    SpaceMapPumpLog log;
    const auto pump =
        VevirOduzScanEventPump::start(VevirOduzScanStream(queue), &context, log.handler(), [&] { ++log.ended; });
    queue->send(VevirOduzScanEvent::snapshot(QUuid::createUuid()));
    queue->send(VevirOduzScanEvent::progress(pumpProgress(2)));
    ASSERT_TRUE(waitUntil([&] { return log.waiting != nullptr; }));
    QCoreApplication::processEvents();

    // The progress event is still queued behind the snapshot here. The end is reported before
    // cancel returns, not when the snapshot's handling finishes.
    pump->cancel();
    EXPECT_TRUE(pump->isCancelled());
    EXPECT_EQ(log.ended, 1);
    EXPECT_EQ(consumersLeft, 1);
    // The handling that was under way finishes; nothing after it is handed over.
    log.waiting();
    // An event sent after the cancel must be dropped as well, and must not report the end a second
    // time.
    queue->send(VevirOduzScanEvent::cancelled(std::nullopt));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.handled, QList<Case>{Case::snapshot});
    EXPECT_EQ(log.ended, 1);
}

} // namespace
