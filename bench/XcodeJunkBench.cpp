// Times the Xcode share of a System Junk scan over a home folder: the Xcode locations of its
// Library are listed and every folder found there is measured. Simulator runtimes are left
// out, so only the file system is timed.

#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/XcodeJunkScanner.h"

#include <QString>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <home>\n", argv[0]);
        return 2;
    }
    const QString home = QString::fromLocal8Bit(argv[1]);
    corvane::XcodeJunkScanner::Configuration configuration;
    configuration.libraryURL = home + QStringLiteral("/Library");
    configuration.homePath = home;
    configuration.includesSystemRuntimes = false;
    const corvane::XcodeJunkScanner scanner(std::move(configuration));

    const auto start = std::chrono::steady_clock::now();
    const QList<corvane::JunkCleanupItem> items = scanner.scan(QSet<QString>{}, std::nullopt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long long bytes = 0;
    for (const corvane::JunkCleanupItem& item : items)
        bytes += item.reclaimableBytes();
    std::printf("items=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(items.size()), bytes, seconds);
    return 0;
}
