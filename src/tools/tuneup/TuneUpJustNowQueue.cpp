/*
 * Shows queued fixes one at a time; each turn schedules the next until one finds nothing waiting.
 */
#include "tools/tuneup/TuneUpJustNowQueue.h"

#include <utility>

namespace corvane {

TuneUpJustNowQueue::TuneUpJustNowQueue(MotionScheduler scheduler)
    : scheduler_(std::move(scheduler))
{
}

TuneUpJustNowQueue::~TuneUpJustNowQueue()
{
    // The scheduled call captures this, so it must not outlive the queue.
    if (cancelTurn_)
        cancelTurn_();
}

void TuneUpJustNowQueue::enqueue(TuneUpFix fix)
{
    if (shown_ == fix || waiting_.contains(fix))
        return;
    waiting_.append(fix);
    // A turn under way reaches it.
    if (!isTurning())
        turn();
}

void TuneUpJustNowQueue::turn()
{
    cancelTurn_ = nullptr;
    if (waiting_.isEmpty())
        return;
    shown_ = waiting_.takeFirst();
    // Set before the handler runs, so a fix enqueued from there waits.
    cancelTurn_ = scheduler_(turnSeconds, [this] { turn(); });
    if (onShown_)
        onShown_(*shown_);
}

} // namespace corvane
