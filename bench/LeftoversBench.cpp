// Times the App Leftovers scan of one home folder as the page runs it, without progress: two
// scans, the second reusing the kept snapshot of installed applications.

#include "tools/leftovers/ApplicationLeftoverScanService.h"

#include <QString>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <home>\n", argv[0]);
        return 2;
    }
    const corvane::ApplicationLeftoverScanService service =
        corvane::ApplicationLeftoverScanService::standard(QString::fromLocal8Bit(argv[1]));
    for (int run = 0; run < 2; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const corvane::AppLeftoverScanResult result = service.scanLeftovers();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        long long bytes = 0;
        for (const corvane::AppLeftoverFinding& finding : result.findings) {
            for (const corvane::OwnedApplicationItem& item : finding.items)
                bytes += item.candidate.allocatedSize;
        }
        std::printf("candidates=%d findings=%lld routed=%lld bytes=%lld seconds=%.6f\n",
                    result.coverage.enumeratedCandidateCount, static_cast<long long>(result.findings.size()),
                    static_cast<long long>(result.routedFindings.size()), bytes, seconds);
    }
    return 0;
}
