#pragma once

#include "status/SystemStatsReading.h"

#include <functional>
#include <stop_token>

namespace corvane {

class Clock;

// What the Status page's sampling loop does between its sleeps. All run on the loop's thread.
struct StatusSamplingSteps {
    std::function<SystemStatsReading()> sample;
    // Hands a reading over to be shown.
    std::function<void(SystemStatsReading)> deliver;
    // Whether a speed test runs now; during one the loop samples more often.
    std::function<bool()> speedTestRunning;
};

// Takes one sample to prime the sampler's counters and throws it away, waits 0.7 s, then
// samples and delivers every 2 s, every 0.5 s while a speed test runs, and within 0.25 s of a
// test starting: it wakes every 0.25 s on the clock to look. Only the sleeps count as time
// passed, not the samples. Runs on the calling thread until `stop` is asked (tested before each
// sample and after each sleep).
void runStatusSamplingLoop(const StatusSamplingSteps& steps, Clock& clock, std::stop_token stop);

} // namespace corvane
