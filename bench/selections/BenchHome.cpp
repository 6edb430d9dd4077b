/*
 * Makes the benchmark's home in a temporary directory, which Qt removes with the object, and names
 * the application's folders within it.
 */
#include "BenchHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::bench {

BenchHome::BenchHome()
{
    QDir().mkpath(home());
}

void BenchHome::plantFile(const QString& path)
{
    // open() makes no missing folders, so they come first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

AppPaths BenchHome::appPaths() const
{
    return AppPaths(AppPaths::Locations{home(), filePath(QStringLiteral("data")), filePath(QStringLiteral("caches")),
                                        QString(), root()});
}

} // namespace corvane::bench
