// Times the developer folder cleanup: <count> small files in 50 project folders of a
// throw-away home's derived data, cleaned with 8 workers. With --make-tree <count> <folder> it
// only builds the same files, to time rm -rf on.

#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int projectCount = 50;

// Each project gets its share, ten files to a folder.
bool makeDerivedData(const QString& derivedData, long long count)
{
    for (long long index = 0; index < count; ++index) {
        const long long project = index % projectCount;
        const long long inProject = index / projectCount;
        const QString folder = QStringLiteral("%1/Project%2-abcdefghijklmnopqrstuvwx/Build/Intermediates/f%3")
                                   .arg(derivedData)
                                   .arg(project)
                                   .arg(inProject / 10);
        if (inProject % 10 == 0 && !QDir().mkpath(folder))
            return false;
        QFile file(QStringLiteral("%1/o%2.o").arg(folder).arg(inProject % 10));
        if (!file.open(QIODevice::WriteOnly) || file.write("object", 6) != 6)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace corvane;
    if (argc == 4 && QByteArray(argv[1]) == "--make-tree")
        return makeDerivedData(QString::fromLocal8Bit(argv[3]), std::atoll(argv[2])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <count> | --make-tree <count> <folder>\n", argv[0]);
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    QTemporaryDir scratch;
    const QString home = scratch.path() + QStringLiteral("/home");
    if (!scratch.isValid() || !makeDerivedData(home + QStringLiteral("/Library/Developer/Xcode/DerivedData"), count)) {
        std::fprintf(stderr, "could not build the files\n");
        return 1;
    }
    DeveloperFolderCleanupService::Settings settings{home, scratch.path() + QStringLiteral("/cache/Removing"), 8,
                                                     [] { return std::optional<QSet<QString>>(QSet<QString>()); }};
    StagingDeveloperFolderCleanupService service(settings);

    const auto start = std::chrono::steady_clock::now();
    const auto result = service.cleanNow({DeveloperCleanupCategory::xcodeDerivedData}, {}, {}, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.failures.isEmpty())
        std::fprintf(stderr, "%lld places failed\n", static_cast<long long>(result.failures.size()));
    std::printf("items=%lld seconds=%.6f\n", count, seconds);
    return 0;
}
