#pragma once

#include <functional>

class QObject;

namespace corvane {

// Runs work once after a delay in seconds, on the calling thread; calling the returned
// function before then cancels it (calling it later does nothing). Views' delays go
// through one of these so tests can move time themselves.
using CancelDelayedWork = std::function<void()>;
using MotionScheduler = std::function<CancelDelayedWork(double seconds, std::function<void()> work)>;

// A scheduler over single-shot timers owned by context; work never runs after context
// is destroyed.
MotionScheduler timerMotionScheduler(QObject* context);

// Seconds since 2001-01-01 00:00:00 UTC, the reference date of the half-second ticks.
using MotionClock = std::function<double()>;
MotionClock systemMotionClock();

} // namespace corvane
