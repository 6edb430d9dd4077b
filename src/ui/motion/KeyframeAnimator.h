#pragma once

#include "ui/motion/KeyframeTimeline.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace corvane {

// A value that plays its timeline once each time its trigger changes. It holds no clock: its
// driver tells it how far into the current play it is.
template <class Record>
class KeyframeAnimator {
public:
    KeyframeAnimator(Record initial, KeyframeTimeline<Record> timeline)
        : value_(std::move(initial))
        , from_(value_)
        , timeline_(std::move(timeline))
    {
    }

    // The first trigger is the one the view is first shown with: it is only remembered. Any
    // later change, up or down, starts a play from the value held now, also during a play.
    // Returns whether a play started.
    bool setTrigger(std::int64_t trigger)
    {
        const bool changed = trigger_.has_value() && *trigger_ != trigger;
        trigger_ = trigger;
        if (!changed)
            return false;
        from_ = value_;
        playing_ = true;
        advance(0);
        return true;
    }

    // Moves the current play to `seconds` after its start; at its length the play ends and the
    // value rests at every track's last keyframe. Without a play nothing changes.
    void advance(double seconds)
    {
        if (!playing_)
            return;
        const double length = timeline_.duration();
        value_ = timeline_.sample(from_, std::min(seconds, length));
        if (seconds >= length)
            playing_ = false;
    }

    // The tracks of the plays to come (and of the rest of the current one).
    void setTimeline(KeyframeTimeline<Record> timeline) { timeline_ = std::move(timeline); }

    const Record& value() const { return value_; }
    bool isPlaying() const { return playing_; }
    std::optional<std::int64_t> trigger() const { return trigger_; }
    const KeyframeTimeline<Record>& timeline() const { return timeline_; }

private:
    Record value_;
    Record from_;
    KeyframeTimeline<Record> timeline_;
    std::optional<std::int64_t> trigger_;
    bool playing_ = false;
};

} // namespace corvane
