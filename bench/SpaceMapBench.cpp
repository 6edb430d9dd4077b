// Times the Space Map's fast scan over one folder taken as the startup volume, from the start to
// the map on screen (`snapshot`), to the saved map (`completed`), and the saved map opened again.
// Modes: "index", the folder is the indexed home and its index is made by the scan (no saved
// index); "index-warm", the index is ready from a first pass; "du", no index, every partition
// measured by du. An optional third argument says how the page's run hears the scan: "stream" (its
// events, as the page runs it), "lifecycle" (besides, a tool run on the shared pool that waits for
// the closing event, as a run of the lifecycle would, and ends the measurement once its end is
// heard) or "lifecycle-busy" (the same with every other thread of the shared pool waiting too).

#include "disk/DiskIndex.h"
#include "disk/DiskIndexWalker.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/BackgroundWork.h"
#include "storage/LiveFileInventoryStore.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/veviroduz/FastVevirOduzScanService.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>

namespace {

using SpaceMapBenchClock = std::chrono::steady_clock;

double spaceMapSecondsSince(SpaceMapBenchClock::time_point start, SpaceMapBenchClock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

std::shared_ptr<corvane::DiskIndex> spaceMapBenchIndex(const QString& folder)
{
    corvane::DiskIndex::Configuration configuration;
    configuration.rootPath = QFile::encodeName(folder);
    configuration.directoryReader = corvane::makeStandardDirectoryReader();
    configuration.workerCount = corvane::DiskIndexWalker::standardWorkerCount();
    configuration.watchesForChanges = false;
    return std::make_shared<corvane::DiskIndex>(std::move(configuration));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const char* const modes[] = {"index", "index-warm", "du"};
    const bool knownMode = (argc == 3 || argc == 4)
        && (std::strcmp(argv[2], modes[0]) == 0 || std::strcmp(argv[2], modes[1]) == 0
            || std::strcmp(argv[2], modes[2]) == 0);
    const QByteArray how(argc == 4 ? argv[3] : "stream");
    if (!knownMode || (how != "stream" && how != "lifecycle" && how != "lifecycle-busy")) {
        std::fprintf(stderr, "usage: %s <folder> <index|index-warm|du> [stream|lifecycle|lifecycle-busy]\n", argv[0]);
        return 2;
    }
    const QString folder = QFileInfo(QFile::decodeName(argv[1])).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "not a folder: %s\n", argv[1]);
        return 2;
    }
    const QByteArray mode(argv[2]);

    std::shared_ptr<corvane::DiskIndex> index;
    if (mode != "du")
        index = spaceMapBenchIndex(folder);
    if (mode == "index-warm")
        index->prepare();

    const QTemporaryDir mapsFolder;
    corvane::VevirOduzSnapshotStore snapshots({mapsFolder.path(), std::nullopt});
    corvane::DiskWorkCoordinator diskWork;
    corvane::VevirOduzTransientMapCache cache;
    corvane::FastVevirOduzScanService::Environment environment;
    environment.diskWork = &diskWork;
    environment.mapCache = &cache;
    environment.cacheMode = [] { return corvane::PerformanceCacheMode::balanced; };
    environment.homePath = folder;
    corvane::FastVevirOduzScanService service(corvane::LiveFileInventoryStore::openIsolated(), snapshots,
                                              corvane::vevirOduzMaximumDepth, corvane::makeStandardDirectoryReader(),
                                              corvane::vevirOduzMaximumConcurrentProcesses, index, environment);

    corvane::VevirOduzVolume volume;
    volume.displayName = QStringLiteral("Macintosh HD");
    volume.mountURL = QUrl::fromLocalFile(folder);
    volume.scanURL = volume.mountURL;

    corvane::prepareBackgroundPool();
    const int poolThreads = corvane::backgroundPool().maxThreadCount();
    std::promise<void> closed;
    const std::shared_future<void> closedFuture = closed.get_future().share();
    const bool onLifecycle = how != "stream";
    if (how == "lifecycle-busy") {
        for (int waiter = 1; waiter < poolThreads; ++waiter)
            corvane::startInBackground(corvane::WorkPriority::userInitiated, [closedFuture] { closedFuture.wait(); });
    }

    const auto start = SpaceMapBenchClock::now();
    std::optional<SpaceMapBenchClock::time_point> pictured;
    std::optional<SpaceMapBenchClock::time_point> saved;
    std::optional<corvane::VevirOduzScanEvent> closing;
    corvane::ToolRunLifecycle runs;
    if (onLifecycle) {
        runs.start<bool>([closedFuture](const corvane::ToolRunLifecycle::Run&) { return (closedFuture.wait(), true); },
                         [&](corvane::ToolRunEnd<bool>) {
                             saved = SpaceMapBenchClock::now();
                             application.quit();
                         });
    }
    corvane::VevirOduzScanStream stream = service.scan(volume);
    stream.listen(&application, [&](const corvane::VevirOduzScanEvent& event) {
        if (event.current() == corvane::VevirOduzScanEvent::Case::snapshot)
            pictured = SpaceMapBenchClock::now();
        if (event.current() == corvane::VevirOduzScanEvent::Case::persistenceFailed)
            std::fprintf(stderr, "%s\n", qPrintable(*event.message()));
        if (event.isClosing()) {
            closing = event;
            closed.set_value();
            if (!onLifecycle) {
                saved = SpaceMapBenchClock::now();
                application.quit();
            }
        }
    });
    application.exec();

    const corvane::VevirOduzScanResult* result = closing ? closing->result() : nullptr;
    if (!result || !pictured) {
        std::fprintf(stderr, "the scan did not complete: %s\n",
                     closing && closing->message() ? qPrintable(*closing->message()) : "cancelled");
        return 1;
    }

    const auto reopenStart = SpaceMapBenchClock::now();
    const corvane::VevirOduzMapHandle reopened =
        snapshots.readSnapshot(snapshots.snapshotPath(result->scanIdentifier), result->scanIdentifier);
    const auto reopenEnd = SpaceMapBenchClock::now();
    if (reopened.nodeCount() != result->scannedItemCount + 1)
        std::fprintf(stderr, "the saved map has %lld nodes\n", static_cast<long long>(reopened.nodeCount()));

    std::printf(
        "mode=%s how=%s pool_threads=%d folders=%lld bytes=%lld first_picture_seconds=%.6f saved_seconds=%.6f "
        "reopen_seconds=%.6f\n",
        mode.constData(), how.constData(), poolThreads, static_cast<long long>(result->scannedItemCount),
        static_cast<long long>(result->indexedBytes), spaceMapSecondsSince(start, *pictured),
        spaceMapSecondsSince(start, *saved), spaceMapSecondsSince(reopenStart, reopenEnd));
    return 0;
}
