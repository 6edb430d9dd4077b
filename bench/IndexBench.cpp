// Times the disk index over one folder: the first index from nothing (parallel walk and
// tree), writing its snapshot file, and loading that file back.

#include "BenchOutput.h"
#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexPaths.h"
#include "disk/DiskIndexSnapshot.h"
#include "disk/DiskIndexWalker.h"
#include "disk/FallbackDirectoryReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    // The steady clock is never set back, so a change of the system time during a run cannot
    // distort a result.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return corvane::bench::usage(argv[0]);
    // The argument is made absolute before it is canonicalised, so a relative folder works too.
    // This one spelling is then the root given to the walk, the encoder and the decoder.
    const QByteArray root =
        corvane::canonicalPathOfRequest(QFile::encodeName(QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath()));
    constexpr qint64 threshold = 100000;
    // The decoder gets the same root, volume and threshold as the encoder. Change one of them in
    // both calls, not in one.
    const QByteArray volume = "BENCH";
    // The folder is deleted with its contents when this object goes out of scope, so the early
    // returns below leave no snapshot behind.
    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString snapshot = temporary.filePath(QStringLiteral("bench.lfindex"));

    const int workers = corvane::DiskIndexWalker::standardWorkerCount();
    const corvane::DiskIndexWalker walker(corvane::makeStandardDirectoryReader(), threshold, workers);
    const Clock::time_point walkStart = Clock::now();
    const std::unique_ptr<corvane::DiskIndexNode> tree = walker.walk(root, std::nullopt);
    const double walkSeconds = secondsSince(walkStart);

    const Clock::time_point saveStart = Clock::now();
    // Encoding is inside the save time, so save_seconds covers turning the tree into bytes as well
    // as writing them.
    const std::optional<QByteArray> bytes = corvane::encodeDiskIndexSnapshot(*tree, root, 1, volume, threshold);
    QSaveFile file(snapshot);
    // The order matters: bytes is tested before it is dereferenced, and commit comes last because
    // QSaveFile puts the file under its final name only then. A short write therefore never
    // reaches that name.
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        std::fprintf(stderr, "could not write the snapshot\n");
        return 1;
    }
    const double saveSeconds = secondsSince(saveStart);

    // Opening, reading and decoding are all counted. The file was written a moment ago, so the
    // read may be served from the system's cache rather than from the disk.
    const Clock::time_point loadStart = Clock::now();
    QFile saved(snapshot);
    if (!saved.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "could not read the snapshot back\n");
        return 1;
    }
    const std::optional<corvane::DecodedDiskIndexSnapshot> loaded =
        corvane::decodeDiskIndexSnapshot(saved.readAll(), root, volume, threshold);
    const double loadSeconds = secondsSince(loadStart);
    // Only the totals of the two roots are compared, not the trees node by node. The load clock
    // has already stopped, so the check costs the result nothing.
    if (!loaded || loaded->root->totals != tree->totals) {
        std::fprintf(stderr, "the snapshot did not read back the same\n");
        return 1;
    }

    const corvane::DiskIndexTotals& totals = tree->totals;
    std::printf("workers=%d unreadable=%lld snapshot_bytes=%lld save_seconds=%.6f\n", workers,
                static_cast<long long>(totals.unreadableDirectoryCount), static_cast<long long>(bytes->size()),
                saveSeconds);
    std::printf("folders=%lld files=%lld bytes=%lld walk_seconds=%.6f load_seconds=%.6f\n",
                static_cast<long long>(totals.directoryCount), static_cast<long long>(totals.fileCount),
                static_cast<long long>(totals.allocatedBytes), walkSeconds, loadSeconds);
    return 0;
}
