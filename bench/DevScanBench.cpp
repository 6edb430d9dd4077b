// Times the quick developer scan of a home folder (the Developer Files page's scope), once
// without an inventory store and once recording into the in-memory one.

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "disk/FallbackDirectoryReader.h"
#include "storage/LiveFileInventoryStore.h"
#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"

#include <QDir>
#include <QString>

#include <chrono>
#include <cstdio>

namespace {

using namespace corvane;

// Builds a new service for each call, so the two runs share just the root and the home path, then
// drains the event stream until it returns no event. Progress events supply the file count, and
// completed or limited results supply the findings whose bytes are summed. The clock covers the
// whole drain, and each call prints one line.
void run(const AuthorizedScanRoot& root, const QString& home, std::shared_ptr<FileInventoryStore> store)
{
    using Service = TargetedDeveloperInventoryScanService;
    Service service(root, std::move(store), makeStandardDirectoryReader(), Service::Scope::developerCleanup);
    // Counted before the clock starts, so this call is not in the measured time.
    const auto units = service.workUnits(home).size();

    const auto start = std::chrono::steady_clock::now();
    ScanEventStream stream = service.scan();
    qint64 files = 0;
    qint64 bytes = 0;
    while (std::optional<ScanEvent> event = stream.next()) {
        // The largest count is kept, not the sum: events reporting 100, 250 and 250 give 250.
        if (const ScanProgress* progress = event->progressValue())
            files = std::max(files, progress->scannedItemCount);
        const ScanResult* result = event->completedResult();
        // A limited result wraps an ordinary one, so both kinds reach the same loop; the pointer
        // is valid only while this event lives.
        if (const LimitedScanResult* limited = event->limitedResult())
            result = &limited->result;
        if (result) {
            for (const ScanFinding& finding : result->findings)
                bytes += finding.bytes;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("units=%lld files=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(units),
                static_cast<long long>(files), static_cast<long long>(bytes), seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <home>\n", argv[0]);
        return 2;
    }
    const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Home"), createBookmarkData(home, false), false,
                                  QDateTime::currentDateTimeUtc()};
    run(root, home, nullptr);
    run(root, home, LiveFileInventoryStore::openIsolated());
    return 0;
}
