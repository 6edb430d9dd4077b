/*
 * Each thread has one slot for the progress its removals report to; `Watched` fills the slot and
 * restores the previous one, so watchers on a thread must end in reverse order.
 */
#include "cleanup/removal/RemovalProgress.h"

namespace corvane {

namespace {

thread_local RemovalProgress* watchedOnThisThread = nullptr;

} // namespace

RemovalProgress::Count RemovalProgress::count() const
{
    const quint64 packed = packed_.load(std::memory_order_relaxed);
    return Count{static_cast<int>(packed & 0xffff'ffffu), static_cast<int>(packed >> 32)};
}

void RemovalProgress::set(Count count)
{
    // Total goes high, completed low: 3 of 10 is 10 shifted left by 32, plus 3.
    packed_.store((static_cast<quint64>(static_cast<quint32>(count.total)) << 32)
                      | static_cast<quint32>(count.completed),
                  std::memory_order_relaxed);
}

RemovalProgress::Watched::Watched(std::shared_ptr<RemovalProgress> progress)
    : progress_(std::move(progress))
    , previous_(watchedOnThisThread)
{
    watchedOnThisThread = progress_.get();
}

RemovalProgress::Watched::~Watched()
{
    watchedOnThisThread = previous_;
}

void RemovalProgress::report(Count count)
{
    if (watchedOnThisThread != nullptr)
        watchedOnThisThread->set(count);
}

} // namespace corvane
