#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "ui/MotionScheduler.h"

#include <QList>

#include <functional>
#include <optional>

namespace corvane {

// The just-now card's turn through the fixes that landed: each is shown in landing order for
// at least turnSeconds, so fixes landing close together are each seen. A fix already shown or
// waiting is not queued again. Dropping the queue (the card leaving the screen) cancels the
// turn. GUI thread.
class TuneUpJustNowQueue {
public:
    static constexpr double turnSeconds = 0.9;

    using ShownHandler = std::function<void(TuneUpFix shown)>;

    explicit TuneUpJustNowQueue(MotionScheduler scheduler);
    ~TuneUpJustNowQueue();

    TuneUpJustNowQueue(const TuneUpJustNowQueue&) = delete;
    TuneUpJustNowQueue& operator=(const TuneUpJustNowQueue&) = delete;

    // Called each time another fix is shown.
    void setShownHandler(ShownHandler handler) { onShown_ = std::move(handler); }

    // A fix landed.
    void enqueue(TuneUpFix fix);

    std::optional<TuneUpFix> shown() const { return shown_; }
    const QList<TuneUpFix>& waiting() const { return waiting_; }
    // A turn is under way: the shown fix has not had its time yet.
    bool isTurning() const { return static_cast<bool>(cancelTurn_); }

private:
    void turn();

    MotionScheduler scheduler_;
    ShownHandler onShown_;
    std::optional<TuneUpFix> shown_;
    QList<TuneUpFix> waiting_;
    CancelDelayedWork cancelTurn_;
};

} // namespace corvane
