// Times a System Junk clean of everything a scan offers: n aged cache files spread over 100
// first-level folders of the user's Caches in a temporary Mac-shaped home. Only the clean is
// timed. Ends with "items=<n> deleted=<n> seconds=<s>".
//   corvane-bench-junk-clean <n>
// The same files, to time find -delete and rm -r on:
//   corvane-bench-junk-clean --make-tree <n> <folder>

#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int folderCount = 100;

// n files of a few hundred bytes to a few kilobytes, dated 40 days back, round the folders.
bool makeCacheFiles(const QString& home, long long count)
{
    const QString caches = home + QStringLiteral("/Library/Caches");
    for (int folder = 0; folder < folderCount; ++folder) {
        if (!QDir().mkpath(caches + QStringLiteral("/com.example.bench%1").arg(folder)))
            return false;
    }
    const QDateTime aged = QDateTime::currentDateTimeUtc().addDays(-40);
    for (long long index = 0; index < count; ++index) {
        QFile file(caches + QStringLiteral("/com.example.bench%1/entry-%2.cache").arg(index % folderCount).arg(index));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QByteArray(static_cast<qsizetype>(200 + (index * 7919) % 4000), 'x'));
        if (!file.setFileTime(aged, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

long long countFiles(const QString& folder)
{
    long long files = 0;
    QDirIterator iterator(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
        iterator.next();
        ++files;
    }
    return files;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s <n>\n       %s --make-tree <n> <folder>\n", program, program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--make-tree") {
        const long long count = std::atoll(argv[2]);
        return count > 0 && makeCacheFiles(QFile::decodeName(argv[3]), count) ? 0 : 1;
    }
    if (argc != 2 || std::atoll(argv[1]) <= 0)
        return usage(argv[0]);
    const long long count = std::atoll(argv[1]);

    QTemporaryDir directory;
    const QString home = QDir::cleanPath(directory.path());
    if (!directory.isValid() || !makeCacheFiles(home, count)) {
        std::fprintf(stderr, "could not build the home in %s\n", qPrintable(home));
        return 1;
    }

    corvane::JunkCleanupScanRoots roots;
    roots.libraryURL = home + QStringLiteral("/Library");
    roots.includesXcodeJunk = false;
    corvane::JunkCleanupService::Configuration configuration;
    configuration.scanRoots = roots;
    configuration.homePath = home;
    const corvane::JunkCleanupService service(std::move(configuration));

    QList<corvane::JunkCleanupItem> ticked;
    for (const corvane::JunkCleanupItem& item : service.scan(std::nullopt, {}).items) {
        if (item.isCleanable())
            ticked.append(item);
    }
    long long tickedFiles = 0;
    for (const corvane::JunkCleanupItem& item : std::as_const(ticked))
        tickedFiles += item.fileCount;

    const auto start = std::chrono::steady_clock::now();
    const corvane::JunkCleanupReceipt receipt = service.clean(ticked, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const long long deleted = count - countFiles(home + QStringLiteral("/Library/Caches"));
    std::printf("items=%lld deleted=%lld seconds=%.6f\n", tickedFiles, deleted, seconds);
    return receipt.outcomes.size() == ticked.size() ? 0 : 1;
}
