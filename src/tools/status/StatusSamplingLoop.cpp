/*
 * Drives the sampling steps from two nested loops: the outer one samples and delivers, the inner
 * one naps in short steps until the next sample is due.
 */
#include "tools/status/StatusSamplingLoop.h"

#include "platform/concurrency/Clock.h"

#include <chrono>

namespace corvane {

namespace {

constexpr Clock::Duration statusFirstSampleDelay = std::chrono::milliseconds(700);
constexpr Clock::Duration statusWakeInterval = std::chrono::milliseconds(250);
constexpr Clock::Duration statusSamplePeriod = std::chrono::seconds(2);
constexpr Clock::Duration statusSpeedTestSamplePeriod = std::chrono::milliseconds(500);

} // namespace

void runStatusSamplingLoop(const StatusSamplingSteps& steps, Clock& clock, std::stop_token stop)
{
    steps.sample();
    clock.sleepFor(statusFirstSampleDelay, stop);
    while (!stop.stop_requested()) {
        steps.deliver(steps.sample());
        // Read once per sample, so a test that ends during the wait leaves the short period in
        // force, while one that starts cuts a long wait at the next wake.
        const bool testWasRunning = steps.speedTestRunning();
        Clock::Duration elapsed{};
        while (!stop.stop_requested()) {
            clock.sleepUntil(clock.monotonicNow() + statusWakeInterval, stop);
            if (stop.stop_requested())
                return;
            // Adds the nominal nap, not a clock reading: two naps make 500 ms, eight make 2 s.
            elapsed += statusWakeInterval;
            if (testWasRunning) {
                if (elapsed >= statusSpeedTestSamplePeriod)
                    break;
            } else if (steps.speedTestRunning() || elapsed >= statusSamplePeriod) {
                break;
            }
        }
    }
}

} // namespace corvane
