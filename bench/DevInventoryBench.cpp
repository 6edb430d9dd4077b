// Times the full developer scan of a chosen folder, recording into the in-memory inventory
// store as the Developer Files page does. With --list, each folder's path, sizes, counts and
// latest date, then each record's path, category and sizes come first, one a line, to compare
// two builds' results.

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "storage/LiveFileInventoryStore.h"
#include "tools/developercleanup/DeveloperInventoryScanService.h"

#include <QDir>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool list = argc == 3 && std::strcmp(argv[1], "--list") == 0;
    if (argc != 2 && !list) {
        std::fprintf(stderr, "usage: %s [--list] <folder>\n", argv[0]);
        return 2;
    }
    using namespace corvane;
    const QString folder = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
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
    if (list) {
        for (const StorageDirectoryNode& node : nodes)
            std::printf("%s\t%lld\t%lld\t%lld\t%lld\t%s\n", qUtf8Printable(node.relativePath),
                        static_cast<long long>(node.logicalSize), static_cast<long long>(node.allocatedSize),
                        static_cast<long long>(node.fileCount), static_cast<long long>(node.directoryCount),
                        qUtf8Printable(node.latestModificationDate
                                           ? node.latestModificationDate->toString(Qt::ISODateWithMs)
                                           : QString()));
        for (const FileInventoryRecord& record : store->records(session.id))
            std::printf("%s\t%s\t%lld\t%lld\n", qUtf8Printable(record.relativePath), qUtf8Printable(record.category),
                        static_cast<long long>(record.logicalSize), static_cast<long long>(record.allocatedSize));
    }
    std::printf("files=%lld records=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(session.scannedItemCount),
                static_cast<long long>(store->records(session.id).size()),
                static_cast<long long>(nodes.isEmpty() ? 0 : nodes.first().allocatedSize), seconds);
    return 0;
}
