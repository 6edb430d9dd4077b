// Times a full System Junk scan of one home folder: its Library (caches, logs, launch agents,
// Application Support, containers), its Trash and its Applications folder, nothing of the
// system's. Ends with "inspected=<n> items=<n> bytes=<n> seconds=<s>"; with --list first, each
// item's category, identifier, files, sizes, date, path and block reason come first, one a line,
// to compare two builds' results. A tree of many
// first-level cache folders:
//   mkdir -p <home>/Library && FANOUT=40 DEPTH=2 LEAF_FILES=125 bench/make-tree.sh <home>/Library/Caches

#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupService.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool list = argc == 3 && std::strcmp(argv[1], "--list") == 0;
    if (argc != 2 && !list) {
        std::fprintf(stderr, "usage: %s [--list] <home>\n", argv[0]);
        return 2;
    }
    const QCoreApplication application(argc, argv);
    const QString home = QDir::cleanPath(QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath());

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

    if (list) {
        for (const corvane::JunkCleanupItem& item : result.items)
            std::printf("%s\t%s\t%lld\t%lld\t%lld\t%lld\t%lld.%09d\t%s\t%s\t%s\t%s\n",
                        qUtf8Printable(corvane::toString(item.category)), qUtf8Printable(item.id),
                        static_cast<long long>(item.fileCount), static_cast<long long>(item.logicalSize),
                        static_cast<long long>(item.allocatedSize), static_cast<long long>(item.reclaimableBytes()),
                        static_cast<long long>(item.modificationDate.seconds), item.modificationDate.nanoseconds,
                        qUtf8Printable(item.displayPath), qUtf8Printable(item.displayName),
                        qUtf8Printable(item.groupDisplayName.value_or(QString())),
                        qUtf8Printable(item.cleanupBlockReason.value_or(QString())));
    }
    std::printf("inspected=%lld items=%lld bytes=%lld seconds=%.6f\n",
                static_cast<long long>(result.inspectedItemCount), static_cast<long long>(result.items.size()),
                static_cast<long long>(result.reclaimableBytes), seconds);
    return 0;
}
