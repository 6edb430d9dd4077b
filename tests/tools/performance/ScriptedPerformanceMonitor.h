#pragma once

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "support/TestConstants.h"
#include "tools/performance/PerformanceMonitoring.h"

#include <QPromise>
#include <QUrl>

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace corvane::test {

// Hands out one pending measurement per request; the test answers them in turn, and a stop ends
// one with the cancellation error, as the monitor does. Quitting is recorded and answered by
// `quit` (every app accepts without one). GUI thread only.
class ScriptedPerformanceMonitor final : public PerformanceMonitoring {
public:
    struct Request {
        double window = 0;
        std::stop_token stop;
        std::shared_ptr<QPromise<PerformanceSnapshot>> promise;
        std::shared_ptr<std::stop_callback<std::function<void()>>> endsOnStop;
    };

    QFuture<PerformanceSnapshot> snapshot(double sampleWindow, std::stop_token stop) override
    {
        auto promise = std::make_shared<QPromise<PerformanceSnapshot>>();
        promise->start();
        QFuture<PerformanceSnapshot> future = promise->future();
        Request request{sampleWindow, stop, promise, nullptr};
        request.endsOnStop = std::make_shared<std::stop_callback<std::function<void()>>>(
            stop, std::function<void()>([this, promise, future] {
                if (!endsOnStop || future.isFinished())
                    return;
                promise->setException(std::make_exception_ptr(CancellationError()));
                promise->finish();
            }));
        requests.push_back(std::move(request));
        return future;
    }

    QList<qint32> quitApplications(const QList<PerformanceAppObservation>& applications) override
    {
        asked.append(applications);
        if (quit)
            return quit(applications);
        QList<qint32> accepted;
        for (const PerformanceAppObservation& app : applications)
            accepted.append(app.processIdentifier);
        return accepted;
    }

    // Answers the latest request.
    void answer(const PerformanceSnapshot& snapshot)
    {
        requests.back().promise->addResult(snapshot);
        requests.back().promise->finish();
    }
    // Answers the latest pending request over `window` seconds; false when there is none.
    bool answerWindow(double window, const PerformanceSnapshot& snapshot)
    {
        for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
            if (request->window == window && !request->promise->future().isFinished()) {
                request->promise->addResult(snapshot);
                request->promise->finish();
                return true;
            }
        }
        return false;
    }
    template <typename Error>
    void fail(const Error& error)
    {
        requests.back().promise->setException(std::make_exception_ptr(error));
        requests.back().promise->finish();
    }

    bool endsOnStop = true; // false: a measurement brings its snapshot even when stopped
    std::vector<Request> requests;
    QList<QList<PerformanceAppObservation>> asked;
    std::function<QList<qint32>(const QList<PerformanceAppObservation>&)> quit;
};

inline PerformanceAppObservation sampledApp(qint32 processIdentifier, double seconds, double cpuPercent)
{
    PerformanceAppObservation app;
    app.processIdentifier = processIdentifier;
    app.name = QStringLiteral("App %1").arg(processIdentifier);
    app.applicationURL = QUrl::fromLocalFile(QStringLiteral("/Applications/App %1.app").arg(processIdentifier));
    app.averageCPUPercent = cpuPercent;
    app.observedDuration = seconds;
    return app;
}

inline PerformanceSnapshot sample(double seconds, double cpuPercent, QList<PerformanceAppObservation> apps = {})
{
    PerformanceSnapshot snapshot;
    snapshot.observedDuration = seconds;
    snapshot.averageCPUPercent = cpuPercent;
    snapshot.applications = std::move(apps);
    snapshot.capturedAt = test::fixedNow;
    return snapshot;
}

// Declared after the clock and before the model: once the model is gone, waits for its pauses on
// the pool, which end at once, so none of them reaches a clock already destroyed.
struct PerformancePoolDrain {
    ~PerformancePoolDrain() { corvane::backgroundPool().waitForDone(); }
};

} // namespace corvane::test
