// Downloaded disk images and installer packages: the search of three home folders, one
// finding per installer, and how long ago each arrived.

#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include "disk/DiskPath.h"
#include "platform/foundation/PathText.h"
#include "tools/smartscan/trashfinds/InstalledAppMatcher.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

using namespace std::string_view_literals;

struct SearchedPlace {
    const char* folder; // under home
    int deepest; // levels searched below it
};

// The place itself is level 0, so with 3 the folder Downloads/a/b/c is still listed but its
// subfolders are not.
constexpr std::array<SearchedPlace, 3> searchedPlaces{{
    {"Downloads", 3},
    {"Desktop", 2},
    {"Documents", 3},
}};

// Lower case without the dot, which is the form collectInstallers() looks up.
const QSet<QString>& installerExtensions()
{
    static const QSet<QString> extensions{QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("mpkg"),
                                          QStringLiteral("iso"), QStringLiteral("xip")};
    return extensions;
}

// Folders that are documents of their own, never searched.
bool isAppBundleExtension(const QString& extension)
{
    return extension == QLatin1String("app") || extension == QLatin1String("photoslibrary")
        || extension == QLatin1String("musiclibrary");
}

// An installer kept in a repository or a project belongs to it.
bool isRepositoryOrProject(const std::vector<TrashFindsScanner::DirectoryEntry>& entries)
{
    // One matching entry is enough, and only the folder's direct entries are looked at, by name.
    return std::any_of(entries.begin(), entries.end(), [](const TrashFindsScanner::DirectoryEntry& entry) {
        const std::string_view name = entry.name.bytes();
        return name == ".git"sv || name.ends_with(".xcodeproj"sv) || name.ends_with(".xcworkspace"sv)
            || TrashFindsScanner::isProjectMarker(name);
    });
}

QString installerLastComponent(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

// Gathers the installers of all places first and then writes one finding for each. The finds stay
// in search order while the findings run largest first, so the two lists do not line up by
// position; the shared rule identifier links them.
TrashFindsScanner::Output TrashFindsScanner::installerFinds() const
{
    Output output;
    for (const SearchedPlace& place : searchedPlaces)
        collectInstallers(homePlace(place.folder), 0, place.deepest, output.finds);
    // Returning here spares the listing of the application folders when there is nothing to match.
    if (output.finds.isEmpty())
        return output;

    // A matcher already set on the scanner is used as it is; otherwise the apps are listed once
    // here and serve all finds.
    const std::shared_ptr<const InstalledAppMatcher> apps = installedApps
        ? installedApps
        : std::make_shared<const InstalledAppMatcher>(InstalledAppMatcher::installedIn(system, home));
    // A copy is sorted so that output.finds keeps its order. The stable sort leaves installers of
    // equal size in search order.
    QList<TrashFind> largestFirst = output.finds;
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [](const TrashFind& left, const TrashFind& right) { return left.bytes > right.bytes; });

    const QString separator = QStringLiteral(" \u00B7 ");
    const qsizetype homeLength = QDir::cleanPath(home).size();
    for (const TrashFind& find : std::as_const(largestFirst)) {
        const QString name = installerLastComponent(find.url);
        // The section drops the file name, and mid() drops home with the slash after it: for home
        // "/Users/me", "/Users/me/Downloads/Old/a.dmg" shows "Downloads/Old". A whole line may
        // read "In Downloads/Old · added 3 days ago · Slack is installed".
        QString explanation = QStringLiteral("In ")
            + shownPathText(find.url.section(QLatin1Char('/'), 0, -2).mid(homeLength + 1)) + separator
            + addedPhrase(find.modified, now);
        if (const std::optional<QString> app = apps->installedAppName(name))
            explanation += separator + shownPathText(*app) + QStringLiteral(" is installed");

        ScanFinding finding;
        finding.name = shownPathText(name);
        finding.category = QStringLiteral("Installers");
        finding.explanation = std::move(explanation);
        finding.possibleEffect =
            QStringLiteral("Once the app is installed the installer isn\u2019t needed. It goes to the Trash.");
        finding.bytes = find.bytes;
        finding.itemCount = 1;
        finding.risk = CleanupRisk::moderate;
        finding.isRecoverable = true;
        finding.ruleIdentifier = find.ruleIdentifier;
        output.findings.append(std::move(finding));
    }
    return output;
}

// Searches depth first and appends to `finds` as it goes, so the caller's list collects the
// results of all levels and places.
void TrashFindsScanner::collectInstallers(const QByteArray& folder, int depth, int deepest,
                                          QList<TrashFind>& finds) const
{
    const std::optional<std::vector<DirectoryEntry>> entries = listDirectory(folder);
    // Checked before any entry is taken, so a repository or project contributes nothing, neither
    // its own installers nor those in its subfolders. This holds for the starting folder too.
    if (!entries || isRepositoryOrProject(*entries))
        return;
    for (const DirectoryEntry& entry : *entries) {
        const QString extension = pathExtensionOfName(entry.name.toString()).toLower();
        const QByteArray path = childPath(folder, entry.name.bytes());
        // The extension is tested before the type, so a package that is a folder counts as one
        // installer and is never searched for others, even when it yields no find.
        if (installerExtensions().contains(extension)) {
            if (std::optional<TrashFind> find = installerFind(path, entry))
                finds.append(std::move(*find));
        } else if (entry.isDirectory && depth < deepest && !entry.name.startsWithDot()
                   && !isAppBundleExtension(extension)) {
            collectInstallers(path, depth + 1, deepest, finds);
        }
    }
}

// Builds the find for one installer, using the listing's sizes for a plain file and a measurement
// of the whole tree for a package folder.
std::optional<TrashFind> TrashFindsScanner::installerFind(const QByteArray& path, const DirectoryEntry& entry) const
{
    qint64 bytes = entry.allocatedBytes;
    qint64 logicalSize = entry.logicalBytes;
    if (entry.isDirectory) {
        // A package bundle counts whole; its size is all the removal can check it by.
        const std::optional<FastAllocatedSize::Result> size = measured(path);
        // A failed measurement becomes 0 and is dropped by the check below, so no package is shown
        // with an unknown size.
        bytes = size ? size->bytes : 0;
        logicalSize = bytes;
    }
    // An installer that takes no space on disk would free nothing and is left out.
    if (bytes < 1)
        return std::nullopt;
    std::optional<TrashFind> find = itemFind(path, TrashFindGroup::installer, bytes, entry.isDirectory);
    if (!find)
        return std::nullopt;
    // Set after itemFind(), because it needs the find's id. Each installer so gets an identifier
    // of its own, which its separate finding carries as well.
    find->ruleIdentifier = QStringLiteral("trash.installer.") + find->id;
    find->logicalSize = logicalSize;
    return find;
}

// Words the age in steps that grow coarser: 12 days is "added 12 days ago", 45 days is "a month
// old", and 100 days is "3 months old", since 100 / 30 gives 3.
QString TrashFindsScanner::addedPhrase(const std::optional<QDateTime>& date, const QDateTime& now)
{
    if (!date)
        return QStringLiteral("date unknown");
    // Whole days, truncated toward zero; a date in the future is today.
    const qint64 days = (now.toMSecsSinceEpoch() - date->toMSecsSinceEpoch()) / 86'400'000;
    if (days <= 0)
        return QStringLiteral("added today");
    // Counts spans of 24 hours, not calendar days: 30 hours ago is 1 and reads as yesterday, while
    // 20 hours ago is 0 and reads as today even if midnight lies between.
    if (days == 1)
        return QStringLiteral("added yesterday");
    if (days < 30)
        return QStringLiteral("added %1 days ago").arg(days);
    if (days < 60)
        return QStringLiteral("a month old");
    // At least 60 days are left here, so the number is 2 or more and the plural fits. Months count
    // as 30 days and are never turned into years: 400 days is "13 months old".
    return QStringLiteral("%1 months old").arg(days / 30);
}

} // namespace corvane
