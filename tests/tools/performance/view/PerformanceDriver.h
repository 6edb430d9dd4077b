#pragma once

#include "platform/concurrency/ManualClock.h"
#include "support/WaitUntil.h"
#include "tools/performance/PerformanceViewModel.h"
#include "tools/performance/ScriptedPerformanceMonitor.h"

#include <QString>

#include <memory>

namespace corvane::test {

// A Performance view model over a scripted monitor and a manual clock, with the steps the views'
// tests take it through: a measurement published, a boost run to its result.
struct PerformanceDriver {
    PerformanceDriver() { model = std::make_unique<PerformanceViewModel>(monitor, clock); }

    // `count` apps, the first the busiest, each with its own memory.
    static QList<PerformanceAppObservation> apps(int count)
    {
        QList<PerformanceAppObservation> list;
        for (int index = 0; index < count; ++index) {
            PerformanceAppObservation app = sampledApp(101 + index, 2 + index, 60.0 - index);
            app.residentBytes = 100'000'000LL * (index + 1);
            list.append(app);
        }
        return list;
    }

    // Answers the measurement asked for last and waits until it is published.
    [[nodiscard]] bool publish(const PerformanceSnapshot& snapshot)
    {
        if (monitor->requests.empty())
            return false;
        const std::optional<PerformanceSnapshot> before = model->snapshot();
        monitor->answer(snapshot);
        return waitUntil([&] { return model->snapshot() != before; });
    }

    // The next pass of the running loop brings `snapshot`; the first one is asked for already.
    [[nodiscard]] bool nextPass(const PerformanceSnapshot& snapshot)
    {
        const std::size_t asked = monitor->requests.size();
        if (model->hasSnapshot()) {
            clock.advance(PerformanceViewModel::pause);
            if (!waitUntil([&] { return monitor->requests.size() == asked + 1; }))
                return false;
        }
        return publish(snapshot);
    }

    // Runs a boost of the ticked apps to its result, measuring `after` once the apps settled.
    [[nodiscard]] bool boostTo(const PerformanceSnapshot& after)
    {
        model->requestBoost();
        if (model->stateCase() != PerformanceViewModel::State::Boosting)
            return false;
        const std::size_t asked = monitor->requests.size();
        clock.advance(PerformanceViewModel::pause);
        if (!waitUntil([&] { return monitor->requests.size() == asked + 1; }))
            return false;
        monitor->answer(after);
        return waitUntil([&] { return model->stateCase() == PerformanceViewModel::State::Completed; });
    }

    ManualClock clock;
    std::shared_ptr<ScriptedPerformanceMonitor> monitor = std::make_shared<ScriptedPerformanceMonitor>();
    PerformancePoolDrain drain;
    std::unique_ptr<PerformanceViewModel> model;
};

} // namespace corvane::test
