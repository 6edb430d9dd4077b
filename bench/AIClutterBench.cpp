// Times one AI clutter scan of a home folder, as the page runs it (nothing open, the
// standard minimum size). With --list, prints every location of the kept items first, one
// per line, so that du can be run over the same places.

#include "platform/foundation/SystemLocations.h"
#include "tools/aiclutter/AIClutterScanner.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool lists = argc == 3 && std::strcmp(argv[1], "--list") == 0;
    if (argc != 2 && !lists) {
        std::fprintf(stderr, "usage: %s [--list] <home>\n", argv[0]);
        return 2;
    }

    corvane::AIClutterScanner scanner;
    scanner.home = QString::fromLocal8Bit(argv[argc - 1]);
    scanner.now = QDateTime::currentDateTimeUtc();
    scanner.claudeTemp = corvane::AIClutterScanner::defaultClaudeTemp(corvane::SystemLocations::production());

    long long reports = 0;
    const auto start = std::chrono::steady_clock::now();
    const QList<corvane::AIClutterItem> items = scanner.scan([&](const corvane::AIClutterScanProgress&) { ++reports; });
    const auto elapsed = std::chrono::steady_clock::now() - start;

    long long bytes = 0;
    for (const corvane::AIClutterItem& item : items) {
        bytes += item.bytes;
        if (lists) {
            for (const QString& url : item.urls)
                std::printf("%s\n", url.toLocal8Bit().constData());
        }
    }
    std::fprintf(stderr, "reports=%lld\n", reports);
    std::printf("items=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(items.size()), bytes,
                std::chrono::duration<double>(elapsed).count());
    return 0;
}
