// Times the personal large-file scan over one folder taken as the main root: first by the walk,
// then by the disk-index road (the index of the folder made ready before the clock starts, no
// reveal pacing), each into the in-memory inventory store as the tool records.

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskIndex.h"
#include "disk/DiskIndexWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "storage/LiveFileInventoryStore.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

struct LargeFilesBenchRun {
    double seconds = 0;
    QList<corvane::FileInventoryRecord> records;
};

// Runs one scan and returns its time and what it recorded. A null index means the walk, any other
// the index road. Each call opens a store of its own, so the second run starts as empty as the
// first and their records can be compared.
LargeFilesBenchRun runLargeFilesScan(const corvane::AuthorizedScanRoot& root, std::shared_ptr<corvane::DiskIndex> index)
{
    using namespace std::chrono_literals;
    const std::shared_ptr<corvane::LiveFileInventoryStore> store = corvane::LiveFileInventoryStore::openIsolated();
    corvane::PersonalLargeFileScanService service(root, {}, 0ms, store, {}, corvane::personalScanMinimumFileSize,
                                                  corvane::makeStandardDirectoryReader(), std::move(index));
    const auto start = std::chrono::steady_clock::now();
    corvane::ScanEventStream stream = service.scan();
    std::optional<corvane::ScanEvent> last;
    // The stream has to be read to its end, as the time is taken only after next() returns
    // nothing. Of the events only the last is kept, since it tells how the scan ended.
    while (std::optional<corvane::ScanEvent> event = stream.next())
        last = std::move(event);
    LargeFilesBenchRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // This only warns. Whatever was recorded is still returned, so the figures printed later may
    // come from a partial scan.
    if (!last || last->current() != corvane::ScanEvent::Case::completed)
        std::fprintf(stderr, "the scan did not complete cleanly\n");
    // Reading the records back happens after the time is taken. Without a session the list stays
    // empty.
    const QList<corvane::InventoryScanSession> sessions = store->sessions();
    if (!sessions.isEmpty())
        run.records = store->records(sessions.first().id);
    return run;
}

// The highest resident memory of the process so far, in kilobytes on Linux. It never goes down, so
// the moment of the call decides what it covers.
long largeFilesBenchPeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    const bool lists = argc == 3 && std::strcmp(argv[1], "--list") == 0;
    if (argc != 2 && !lists) {
        std::fprintf(stderr, "usage: %s [--list] <folder>\n", argv[0]);
        return 2;
    }
    // The folder is the last argument with or without --list, hence argc - 1.
    const QString folder = QFileInfo(QFile::decodeName(argv[argc - 1])).absoluteFilePath();
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "not a folder: %s\n", argv[argc - 1]);
        return 2;
    }
    const corvane::AuthorizedScanRoot root = corvane::makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Bench"),
                                                                          folder, QDateTime::currentDateTimeUtc());

    // The walk goes first and may leave the folder's metadata in the system's cache, which the
    // later index work can profit from. Keep this in mind when setting the two times side by side.
    const LargeFilesBenchRun walked = runLargeFilesScan(root, nullptr);
    // The walk's own peak, before the index takes its memory.
    const long walkPeakKb = largeFilesBenchPeakKb();

    corvane::DiskIndex::Configuration configuration;
    configuration.rootPath = QFile::encodeName(folder);
    configuration.largeFileThreshold = 100'000; // the home index's
    configuration.directoryReader = corvane::makeStandardDirectoryReader();
    configuration.workerCount = corvane::DiskIndexWalker::standardWorkerCount();
    // Without watching, the index stays as prepare() leaves it while the scan reads it.
    configuration.watchesForChanges = false;
    const auto index = std::make_shared<corvane::DiskIndex>(std::move(configuration));
    index->prepare();
    // The clock starts inside this call, so prepare() is not part of index_seconds.
    const LargeFilesBenchRun indexed = runLargeFilesScan(root, index);
    // Only the number of records is compared, not which files they are. A difference goes to
    // stderr and leaves the exit code at 0.
    if (indexed.records.size() != walked.records.size())
        std::fprintf(stderr, "the index road kept %lld files, the walk %lld\n",
                     static_cast<long long>(indexed.records.size()), static_cast<long long>(walked.records.size()));

    long long bytes = 0;
    for (const corvane::FileInventoryRecord& record : walked.records) {
        // The larger size counts for each file: a sparse file of 900 MB with 100 MB on disk adds
        // 900 MB, while a file whose blocks exceed its length adds the blocks.
        bytes += std::max(record.logicalSize, record.allocatedSize);
        if (lists)
            std::printf("%s\n", record.relativePath.toUtf8().constData());
    }
    // The file count and bytes come from the walk's records; the index run adds only its time.
    std::printf("files=%lld bytes=%lld walk_seconds=%.6f index_seconds=%.6f peak_rss_kb=%ld\n",
                static_cast<long long>(walked.records.size()), bytes, walked.seconds, indexed.seconds, walkPeakKb);
    return 0;
}
