// Times the full developer scan of a chosen folder, recording into the in-memory inventory
// store as the Developer Files page does.

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "storage/LiveFileInventoryStore.h"
#include "tools/developer/DeveloperInventoryScanService.h"

#include <QDir>
#include <QString>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    using namespace corvane;
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Bench"), createBookmarkData(folder, false),
                                  false, QDateTime::currentDateTimeUtc()};
    const std::shared_ptr<LiveFileInventoryStore> store = LiveFileInventoryStore::openIsolated();
    DeveloperInventoryScanService service(root, store, 50'000'000);

    const auto start = std::chrono::steady_clock::now();
    ScanEventStream stream = service.scan();
    while (stream.next()) {}
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const QList<InventoryScanSession> sessions = store->sessions();
    if (sessions.isEmpty()) {
        std::fprintf(stderr, "the scan kept no session\n");
        return 1;
    }
    const InventoryScanSession& session = sessions.first();
    const QList<StorageDirectoryNode> nodes = store->directoryNodes(session.id);
    std::printf("files=%lld records=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(session.scannedItemCount),
                static_cast<long long>(store->records(session.id).size()),
                static_cast<long long>(nodes.isEmpty() ? 0 : nodes.first().allocatedSize), seconds);
    return 0;
}
