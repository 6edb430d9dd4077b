/*
 * Measures the listed applications and reports their figures while the work is still going on.
 * Last-use dates are read one after another and handed over first; a task group then takes the
 * measurements, four at a time, and finished summaries collect in a batch that is published from
 * time to time. The last partial batch is returned instead of published, and an empty optional
 * means the run was stopped.
 */
#include "tools/uninstaller/ApplicationSizeMeasurementRun.h"

#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationSizeCache.h"

#include <QThread>

#include <chrono>
#include <utility>

namespace corvane {

using namespace std::chrono_literals;

namespace {

constexpr auto measurementPublicationWindow = 250ms;
constexpr int concurrentMeasurements = 4;

} // namespace

ApplicationSizeMeasurementRun::ApplicationSizeMeasurementRun(Host host)
    : host_(std::move(host))
{
}

std::optional<QList<InstalledApplicationSummary>>
ApplicationSizeMeasurementRun::run(const QList<InstalledApplicationSummary>& applications, const Callbacks& callbacks,
                                   const std::stop_token& stop) const
{
    QHash<QString, QDateTime> dates;
    for (const InstalledApplicationSummary& summary : applications) {
        if (const std::optional<QDateTime> date = host_.lastUse->lastUse(summary.id()))
            dates.insert(summary.id(), *date);
    }
    if (stop.stop_requested())
        return std::nullopt;
    callbacks.lastUsed(dates);

    // Applications without remembered sizes first; the others are measured again afterwards.
    QList<InstalledApplicationDescriptor> queue;
    QList<InstalledApplicationDescriptor> remembered;
    // With A and C remembered and B not, the order becomes B, A, C, so missing sizes appear
    // soonest.
    for (const InstalledApplicationSummary& summary : applications) {
        (host_.cache->cachedSummary(summary.application) ? remembered : queue).append(summary.application);
    }
    queue.append(remembered);

    QList<InstalledApplicationSummary> batch;
    Clock::TimePoint lastPublication = host_.clock->monotonicNow();
    try {
        BoundedTaskGroup(concurrentMeasurements)
            .forEachAsFinished(
                static_cast<std::size_t>(queue.size()),
                [&](std::size_t index, const std::stop_token& jobStop) {
                    // The priority belongs to the thread, not to the job, so it is set back once
                    // the measurement returns.
                    QThread* thread = QThread::currentThread();
                    thread->setPriority(QThread::LowPriority);
                    std::optional<InstalledApplicationSummary> measured =
                        host_.measure(host_.service, queue[static_cast<qsizetype>(index)], jobStop);
                    thread->setPriority(QThread::NormalPriority);
                    return measured;
                },
                [&](std::size_t, std::optional<InstalledApplicationSummary> measured) {
                    if (stop.stop_requested())
                        return;
                    if (measured)
                        batch.append(std::move(*measured));
                    // The window is checked only when a job finishes: results at 100, 240 and 400
                    // ms all go out together at 400 ms.
                    if (!batch.isEmpty()
                        && host_.clock->monotonicNow() - lastPublication >= measurementPublicationWindow) {
                        callbacks.measured(std::exchange(batch, {}));
                        lastPublication = host_.clock->monotonicNow();
                    }
                },
                stop);
    } catch (const CancellationError&) {
    }
    // A cancellation is swallowed above, so the token alone decides between nothing and the
    // leftover batch.
    if (stop.stop_requested())
        return std::nullopt;
    return batch;
}

} // namespace corvane
