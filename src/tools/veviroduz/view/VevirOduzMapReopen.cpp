/*
 * Reads a saved map on a worker, then plays a short run of made-up scanning progress before
 * handing the map over. One shared run object is passed from step to step and keeps the callbacks
 * and the stop token alive between them. Each step looks at the token before it calls back, so a
 * stop takes effect at the next step.
 */
#include "tools/veviroduz/view/VevirOduzMapReopen.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "ui/RelativeDayPhrase.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>
#include <memory>

namespace corvane {

namespace {

// What one reopen holds while its frames run.
struct MapReopenRun {
    QObject* context;
    // A reference, so the clock has to outlive the last wait of the run.
    Clock& clock;
    VevirOduzSavedMap saved;
    VevirOduzMapReopen::Callbacks callbacks;
    std::stop_token stop;
};

// Shows one frame, waits, then calls itself for the next. The map is handed over after the wait
// that follows frame 14, about 1.26 seconds after the first frame.
void showMapReopenFrame(const std::shared_ptr<const MapReopenRun>& run, const VevirOduzMapHandle& map, int frame)
{
    run->callbacks.frame(VevirOduzMapReopen::frameProgress(map, run->saved.date, frame, run->clock.now()));
    runInBackground<bool>(
        run->context, WorkPriority::userInitiated,
        [run] { return run->clock.sleepFor(VevirOduzMapReopen::frameInterval, run->stop); },
        [run, map, frame](bool) {
            // The wait's own result is ignored: the token alone decides, also when the frame
            // callback just shown asked for the stop.
            if (run->stop.stop_requested())
                return;
            if (frame < VevirOduzMapReopen::frameCount)
                showMapReopenFrame(run, map, frame + 1);
            else
                run->callbacks.opened(map);
        });
}

} // namespace

std::stop_source VevirOduzMapReopen::start(QObject* context, VevirOduzSnapshotStore& snapshotStore, Clock& clock,
                                           const VevirOduzSavedMap& saved, Callbacks callbacks)
{
    std::stop_source source;
    auto run = std::make_shared<const MapReopenRun>(
        MapReopenRun{context, clock, saved, std::move(callbacks), source.get_token()});
    // The store is captured by reference and used on the worker, so it must outlive the read.
    runInBackground<std::optional<VevirOduzMapHandle>>(
        context, WorkPriority::userInitiated,
        [&snapshotStore, id = saved.id]() -> std::optional<VevirOduzMapHandle> {
            try {
                return snapshotStore.readSnapshot(snapshotStore.snapshotPath(id), id);
            } catch (...) {
                // Whatever the read throws ends here as no map, which is told as unreadable.
                return std::nullopt;
            }
        },
        [run](std::optional<VevirOduzMapHandle> map) {
            if (run->stop.stop_requested())
                return;
            if (!map)
                run->callbacks.unreadable();
            else
                showMapReopenFrame(run, *map, 1);
        });
    return source;
}

VevirOduzProgress VevirOduzMapReopen::frameProgress(const VevirOduzMapHandle& map, const QDateTime& savedAt, int frame,
                                                    const QDateTime& now)
{
    constexpr quint64 largest = static_cast<quint64>(std::numeric_limits<qint64>::max());
    // The root is not counted as a folder, and an empty map gives 0 rather than -1.
    const qint64 folders = std::max<qint64>(map.nodeCount() - 1, 0);
    const std::optional<VevirOduzCompactNodeRecord> root = map.record(0);
    const qint64 rootBytes = root ? static_cast<qint64>(std::min(root->allocatedBytes, largest)) : 0;
    VevirOduzProgress progress;
    progress.phase = VevirOduzProgress::Phase::scanning;
    progress.scannedItemCount = folders * frame / frameCount;
    // Divided before it is multiplied, so that a huge total can't overflow: 1400 bytes give 100 at
    // frame 1 and 700 at frame 7.
    progress.discoveredBytes = rootBytes / frameCount * frame;
    progress.currentLocation =
        QStringLiteral("Opening the map from ") + relativeDayPhrase(savedAt, now, QTimeZone::systemTimeZone());
    return progress;
}

} // namespace corvane
