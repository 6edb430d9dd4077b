#pragma once

#include "ui/MotionScheduler.h"

#include <functional>
#include <optional>

namespace corvane {

// When a rolling number shows a new value. The first value, and any value after a zero,
// shows at once; while a number is shown, changes wait for the next half-second tick of
// the clock and the tick shows the newest of them, so fast updates change the text at
// most twice a second.
class RollingNumberThrottle {
public:
    // How a newly shown value arrives.
    enum class Reveal {
        instantly, // no animation
        easedIn, // the start text gives way to the number, eased out over 0.35 s
        rolled, // at a tick: the digits roll
    };

    using ShownHandler = std::function<void(double shown, Reveal how)>;

    RollingNumberThrottle(MotionClock clock, MotionScheduler scheduler);
    ~RollingNumberThrottle();

    RollingNumberThrottle(const RollingNumberThrottle&) = delete;
    RollingNumberThrottle& operator=(const RollingNumberThrottle&) = delete;

    void setHasStartText(bool hasStartText) { hasStartText_ = hasStartText; }
    void setShownHandler(ShownHandler handler) { onShown_ = std::move(handler); }

    // The view came on screen showing value.
    void appear(double value);
    // The value changed while on screen.
    void valueChanged(double value);
    // The view left the screen: a pending tick is dropped and shows nothing.
    void disappear();

    // The number on screen; none before the view first appeared.
    std::optional<double> shown() const { return shown_; }
    bool tickPending() const { return static_cast<bool>(cancelTick_); }

    static constexpr double kTickSeconds = 0.5;

private:
    void show(double value, Reveal how);
    void tick();

    MotionClock clock_;
    MotionScheduler scheduler_;
    ShownHandler onShown_;
    bool hasStartText_ = false;
    std::optional<double> shown_;
    double latest_ = 0;
    CancelDelayedWork cancelTick_;
};

} // namespace corvane
