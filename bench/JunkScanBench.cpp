// Times a full System Junk scan of one home folder: its Library (caches, logs, launch agents,
// Application Support, containers), its Trash and its Applications folder, nothing of the
// system's. Ends with "inspected=<n> items=<n> bytes=<n> seconds=<s>". A tree of many
// first-level cache folders:
//   mkdir -p <home>/Library && FANOUT=40 DEPTH=2 LEAF_FILES=125 bench/make-tree.sh <home>/Library/Caches

#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupService.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <home>\n", argv[0]);
        return 2;
    }
    const QCoreApplication application(argc, argv);
    const QString home = QDir::cleanPath(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());

    corvane::JunkCleanupScanRoots roots;
    roots.libraryURL = home + QStringLiteral("/Library");
    roots.applicationDirectoryURLs = {home + QStringLiteral("/Applications")};
    roots.includesXcodeJunk = false;
    corvane::JunkCleanupService::Configuration configuration;
    configuration.scanRoots = roots;
    configuration.homePath = home;
    const corvane::JunkCleanupService service(std::move(configuration));

    const auto start = std::chrono::steady_clock::now();
    const corvane::JunkCleanupScanResult result = service.scan(std::nullopt, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("inspected=%lld items=%lld bytes=%lld seconds=%.6f\n",
                static_cast<long long>(result.inspectedItemCount), static_cast<long long>(result.items.size()),
                static_cast<long long>(result.reclaimableBytes), seconds);
    return 0;
}
