// Times one trash-finds scan of a home folder, as Smart Scan runs it: single-threaded, every
// finder in order. With --list, prints the folder of every find first, one per line, so that
// du can be run over the same places.

#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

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
    corvane::TrashFindsScanner scanner;
    scanner.home = QString::fromLocal8Bit(argv[argc - 1]);
    scanner.now = QDateTime::currentDateTimeUtc();

    const auto start = std::chrono::steady_clock::now();
    const corvane::TrashFindsScanner::Output output = scanner.scan();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long long bytes = 0;
    for (const corvane::TrashFind& find : output.finds) {
        bytes += find.bytes;
        if (lists)
            std::printf("%s\n", find.url.toLocal8Bit().constData());
    }
    std::printf("finds=%lld findings=%lld bytes=%lld seconds=%.6f\n", static_cast<long long>(output.finds.size()),
                static_cast<long long>(output.findings.size()), bytes, seconds);
    return 0;
}
