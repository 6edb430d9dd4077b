// Times the installed-application list of one folder as the uninstaller fills it: the listing,
// then every bundle measured four at a time, without related data.

#include "tools/applications/InstalledApplicationInventoryService.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const corvane::InstalledApplicationInventoryService inventory = corvane::InstalledApplicationInventoryService::make(
        {QString::fromLocal8Bit(argv[1])}, QString(), corvane::RelatedDataScope::bundleOnly);

    const auto start = std::chrono::steady_clock::now();
    const QList<corvane::InstalledApplicationSummary> listed = inventory.installedApplications();
    std::atomic<qsizetype> next = 0;
    std::atomic<long long> bytes = 0;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker) {
        workers.emplace_back([&] {
            for (qsizetype index = next++; index < listed.size(); index = next++) {
                if (const auto measured = inventory.measuredSummary(listed.at(index).application))
                    bytes += measured->applicationSize;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("apps=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(listed.size()), bytes.load(), seconds);
    return 0;
}
