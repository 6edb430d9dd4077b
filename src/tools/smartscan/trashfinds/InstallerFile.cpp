/*
 * Turns the scan's installer finds into rows for display. It goes through the finds twice, because
 * a row's copy count depends on the names of all of them, and sorts the finished rows by size at
 * the end.
 */
#include "tools/smartscan/trashfinds/InstallerFile.h"

#include "platform/foundation/PathText.h"
#include "tools/smartscan/trashfinds/InstalledAppMatcher.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

QString lastComponent(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

QString InstallerFile::folder(const QString& home) const
{
    const qsizetype slash = find.url.lastIndexOf(QLatin1Char('/'));
    // A file directly below the root has its slash at 0, where cutting would leave an empty text.
    const QString holding = slash <= 0 ? QStringLiteral("/") : find.url.left(slash);
    const QString homePath = QDir::cleanPath(home);
    // The added slash keeps "/Users/me2/Downloads" from passing as a folder below "/Users/me".
    if (holding.startsWith(homePath + QLatin1Char('/')))
        return shownPathText(holding.mid(homePath.size() + 1));
    return shownPathText(holding);
}

QList<InstallerFile> installerFiles(const QList<TrashFind>& finds, const InstalledAppMatcher& matcher)
{
    QHash<QString, int> nameCounts;
    for (const TrashFind& find : finds)
        ++nameCounts[lastComponent(find.url).toLower()];

    QList<InstallerFile> files;
    files.reserve(finds.size());
    for (const TrashFind& find : finds) {
        const QString name = lastComponent(find.url);
        // The name is lower-cased exactly as in the counting pass; a different form would look up
        // a missing entry and give 0 copies.
        files.append({find, matcher.installedAppName(name), nameCounts.value(name.toLower())});
    }
    std::stable_sort(files.begin(), files.end(), [](const InstallerFile& left, const InstallerFile& right) {
        return left.find.bytes > right.find.bytes;
    });
    return files;
}

} // namespace corvane
