// Project build output: the walk for projects by their marker files, the outputs each marker
// claims, and one finding per outermost project.

#include "platform/foundation/CountPhrase.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include "disk/DiskPath.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/ItemAttributes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace corvane {

namespace {

using namespace std::string_view_literals;

// A marker file and the output folders it claims, in the order that credits an output to
// the first marker that claims it.
struct ProjectMarker {
    std::string_view marker;
    std::array<std::string_view, 2> outputs; // an empty name ends the list
};

// A new marker or output must be named in decisiveNames as well, because DecisiveEntries keeps
// only those names and a row missing there would never match. Row order matters too, since the
// walk tries the rows from the top.
constexpr std::array<ProjectMarker, 8> projectMarkers{{
    {"package.json"sv, {"node_modules"sv, {}}},
    {"pubspec.yaml"sv, {"build"sv, ".dart_tool"sv}},
    {"Cargo.toml"sv, {"target"sv, {}}},
    {"Podfile"sv, {"Pods"sv, {}}},
    {"build.gradle"sv, {"build"sv, ".gradle"sv}},
    {"build.gradle.kts"sv, {"build"sv, ".gradle"sv}},
    {"settings.gradle"sv, {"build"sv, ".gradle"sv}},
    {"settings.gradle.kts"sv, {"build"sv, ".gradle"sv}},
}};

// Never entered, at any depth.
constexpr std::array<std::string_view, 3> unwalkedFolderNames{"node_modules"sv, "Pods"sv, "DerivedData"sv};
// Folders with these extensions (in any case) are documents, never entered.
constexpr std::array<std::string_view, 9> packageExtensions{
    "app"sv,    "photoslibrary"sv, "musiclibrary"sv, "framework"sv,   "xcarchive"sv,
    "bundle"sv, "xcassets"sv,      "xcodeproj"sv,    "xcworkspace"sv,
};
// Not entered as children of home itself.
constexpr std::array<std::string_view, 6> homeFoldersNotWalked{
    "Library"sv, "Applications"sv, "Pictures"sv, "Music"sv, "Movies"sv, "Public"sv,
};
// The only hidden folders entered.
constexpr std::array<std::string_view, 2> hiddenFoldersWalked{".claude"sv, ".worktrees"sv};

// The names a folder is judged by: markers, outputs and the two of a Flutter checkout.
constexpr std::array<std::string_view, 16> decisiveNames{
    "package.json"sv,
    "pubspec.yaml"sv,
    "Cargo.toml"sv,
    "Podfile"sv,
    "build.gradle"sv,
    "build.gradle.kts"sv,
    "settings.gradle"sv,
    "settings.gradle.kts"sv,
    "node_modules"sv,
    "build"sv,
    ".dart_tool"sv,
    "target"sv,
    "Pods"sv,
    ".gradle"sv,
    "bin"sv,
    "packages"sv,
};

// A template so that the fixed arrays above and the growing list of claimed outputs share one
// search. The comparison is exact and case-sensitive.
template <typename Names>
bool isOneOf(std::string_view name, const Names& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Takes the text after the last dot and compares it without regard to case, so "Old.PhotosLibrary"
// matches "photoslibrary" and "my.app.backup" does not match "app".
bool hasPackageExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // A name with no dot, or one that ends in its dot, has no extension to compare.
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return false;
    const std::string_view extension = name.substr(dot + 1);
    return std::any_of(packageExtensions.begin(), packageExtensions.end(), [&](std::string_view package) {
        return QByteArrayView(extension.data(), static_cast<qsizetype>(extension.size()))
                   .compare(QByteArrayView(package.data(), static_cast<qsizetype>(package.size())), Qt::CaseInsensitive)
            == 0;
    });
}

// The entries of one listing whose names decide what the folder is, found in one pass.
class DecisiveEntries {
public:
    // The map's keys view the entries' own names and its values point into the vector, so the
    // listing must outlive this object and must not be changed while it is in use.
    explicit DecisiveEntries(const std::vector<TrashFindsScanner::DirectoryEntry>& entries)
    {
        for (const TrashFindsScanner::DirectoryEntry& entry : entries) {
            const std::string_view name = entry.name.bytes();
            if (isOneOf(name, decisiveNames))
                found_[name] = &entry;
        }
    }

    const TrashFindsScanner::DirectoryEntry* entry(std::string_view name) const
    {
        const auto found = found_.find(name);
        return found == found_.end() ? nullptr : found->second;
    }

    bool has(std::string_view name) const { return entry(name) != nullptr; }

private:
    // Few and short: a flat map would do, this keeps the lookups plain.
    std::map<std::string_view, const TrashFindsScanner::DirectoryEntry*> found_;
};

bool somethingAt(const QByteArray& path)
{
    ItemAttributes attributes;
    return readItemAttributes(path.constData(), &attributes) == 0;
}

// A Flutter or Dart SDK checkout: its packages are the SDK's own, not projects.
bool isFlutterCheckout(const QByteArray& folder, const DecisiveEntries& entries)
{
    // The two names come from the listing already in hand, so the extra attribute reads below
    // happen only in the few folders that hold both.
    if (!entries.has("bin"sv) || !entries.has("packages"sv))
        return false;
    const QByteArray bin = childPath(folder, "bin"sv);
    return somethingAt(childPath(bin, "flutter"sv)) || somethingAt(childPath(bin, "dart"sv));
}

// True for the folder itself and for whatever lies below it, compared as bytes, so both paths must
// be written in the same form.
bool isSameOrInside(const QByteArray& path, const QByteArray& folder)
{
    if (path == folder)
        return true;
    if (!path.startsWith(folder))
        return false;
    // A shared prefix is not enough: "/h/app2" starts with "/h/app" but the next byte is "2", not
    // a slash. The index is in range because an unequal path with this prefix is longer than the
    // folder. A folder that already ends in a slash, such as "/", needs no further check.
    return folder.endsWith('/') || path.at(folder.size()) == '/';
}

} // namespace

bool TrashFindsScanner::isProjectMarker(std::string_view name)
{
    return std::any_of(projectMarkers.begin(), projectMarkers.end(),
                       [name](const ProjectMarker& row) { return row.marker == name; });
}

// Walks depth first and appends to both lists, which the caller owns. Each folder that yields an
// output is pushed once to projectRoots, so every output's projectRoot is also in that list;
// enclosingProjectRoot relies on this.
void TrashFindsScanner::findProjectOutputs(const QByteArray& folder, int depth, std::vector<ProjectOutput>& outputs,
                                           std::vector<QByteArray>& projectRoots) const
{
    // A stopped scan keeps nothing it has not measured, so there is no use walking on.
    if (depth > deepestProjectFolder || stop.stop_requested())
        return;
    const std::optional<std::vector<DirectoryEntry>> entries = listWalkedFolder(folder);
    // A folder that cannot be listed ends only this branch; the caller's loop goes on with its
    // siblings.
    if (!entries)
        return;
    const DecisiveEntries decisive(*entries);
    if (isFlutterCheckout(folder, decisive))
        return;

    // Views of the names in projectMarkers, which live as long as the program. The list is per
    // folder: it stops a second claim here and keeps the walk below out of the claimed outputs.
    std::vector<std::string_view> claimed;
    for (const ProjectMarker& row : projectMarkers) {
        if (!decisive.has(row.marker))
            continue;
        for (const std::string_view output : row.outputs) {
            // With pubspec.yaml and build.gradle side by side, "build" goes to pubspec.yaml, whose
            // row comes first, and build.gradle is left with ".gradle". Without this check "build"
            // would be recorded and counted twice.
            if (output.empty() || isOneOf(output, claimed))
                continue;
            const DirectoryEntry* entry = decisive.entry(output);
            // An output not on disk, or present as something other than a folder, stays unclaimed,
            // so a later row may still try the same name.
            if (entry == nullptr || !entry->isDirectory)
                continue;
            claimed.push_back(output);
            outputs.push_back({folder, childPath(folder, output), childPath(folder, row.marker)});
        }
    }
    // A marker alone does not make a root: a package.json without node_modules beside it adds
    // nothing, and projects below it are then grouped without it.
    if (!claimed.empty())
        projectRoots.push_back(folder);

    // The walk goes on below a project root as well, so that nested projects are found; they are
    // joined to the outermost one afterwards.
    for (const DirectoryEntry& entry : *entries) {
        if (!entry.isDirectory)
            continue;
        const std::string_view name = entry.name.bytes();
        // An output name is skipped here only when a marker claimed it. A plain "build" or
        // "target" folder with no marker beside it is walked like any other, whereas node_modules
        // and Pods are skipped either way.
        if (isOneOf(name, claimed) || (depth == 0 && isOneOf(name, homeFoldersNotWalked))
            || (entry.name.startsWithDot() && !isOneOf(name, hiddenFoldersWalked)) || isOneOf(name, unwalkedFolderNames)
            || hasPackageExtension(name))
            continue;
        findProjectOutputs(childPath(folder, name), depth + 1, outputs, projectRoots);
    }
}

// Returns the first root that holds the output's project. With the roots sorted shortest first
// that is the outermost one: for "/h/app" and "/h/app/ios", an output of "/h/app/ios" is credited
// to "/h/app".
QByteArray TrashFindsScanner::enclosingProjectRoot(const ProjectOutput& output,
                                                   const std::vector<QByteArray>& sortedRoots)
{
    for (const QByteArray& root : sortedRoots) {
        if (isSameOrInside(output.projectRoot, root))
            return root;
    }
    return output.projectRoot;
}

// Works in two passes: the walk first gathers all outputs and roots, then each output is measured
// and grouped. Grouping has to wait for the full list of roots, since the outermost root is looked
// up among them.
TrashFindsScanner::Output TrashFindsScanner::projectBuildFinds() const
{
    std::vector<ProjectOutput> outputs;
    std::vector<QByteArray> roots;
    findProjectOutputs(homeBytes(), 0, outputs, roots);
    // A folder's path is shorter than any path inside it, so sorting by length puts each enclosing
    // root before the roots it encloses, whatever the order among unrelated ones.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const QByteArray& left, const QByteArray& right) { return left.size() < right.size(); });

    struct Project {
        QString ruleIdentifier;
        QString root;
        QList<TrashFind> finds;
    };
    std::vector<Project> projects;
    // Maps a rule identifier to a position in projects. Positions stay valid when the vector
    // grows, which pointers to its elements would not.
    QHash<QString, std::size_t> projectIndex;

    Output output;
    for (const ProjectOutput& projectOutput : outputs) {
        // The rule identifier is left empty because it depends on the enclosing root, worked out
        // below. The floor applies to each output by itself, so small outputs are dropped even
        // where their sum would reach it.
        std::optional<TrashFind> find =
            folderFind(projectOutput.folder, TrashFindGroup::projectBuild, {}, projectOutputFloor);
        if (!find)
            continue;
        const QString root = pathText(enclosingProjectRoot(projectOutput, roots));
        const std::optional<QString> rootPath = relativePath(root);
        if (!rootPath)
            continue;
        // All outputs under one outermost root get the same identifier, for example
        // "trash.project.dev/app", and this is what ties the finds to their single finding.
        find->ruleIdentifier = QStringLiteral("trash.project.") + *rootPath;
        // Keeps the marker that claimed this output, which may lie in a nested project and not in
        // the root; projectChangeSentence compares its folder with the output's.
        find->projectMarker = pathText(projectOutput.marker);

        auto known = projectIndex.constFind(find->ruleIdentifier);
        if (known == projectIndex.constEnd()) {
            // The size before the push is the index the new project is about to take, so the
            // insert must come first.
            known = projectIndex.insert(find->ruleIdentifier, projects.size());
            projects.push_back({find->ruleIdentifier, root, {}});
        }
        // The project receives a copy before the find is moved into the output, so this order must
        // stay.
        projects[*known].finds.append(*find);
        output.finds.append(std::move(*find));
    }

    for (const Project& project : projects)
        output.findings.append(projectFinding(project.ruleIdentifier, project.root, project.finds));
    std::stable_sort(output.findings.begin(), output.findings.end(),
                     [](const ScanFinding& left, const ScanFinding& right) { return left.bytes > right.bytes; });
    return output;
}

// Takes the finds by value and sorts its own copy, largest first, so the explanation names the
// biggest folders while the caller's order is unchanged.
ScanFinding TrashFindsScanner::projectFinding(const QString& ruleIdentifier, const QString& root,
                                              QList<TrashFind> finds) const
{
    std::stable_sort(finds.begin(), finds.end(),
                     [](const TrashFind& left, const TrashFind& right) { return left.bytes > right.bytes; });

    QStringList folders;
    for (const TrashFind& find : std::as_const(finds)) {
        // Three folders are named and the rest counted: five finds give three names and "2 more".
        if (folders.size() == 3) {
            folders.append(groupedCount(finds.size() - 3) + QStringLiteral(" more"));
            break;
        }
        const QStringList parts =
            relativePath(find.url, root).value_or(find.url).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // Keeps at most the last two components, so "packages/app/ios/Pods" is shown as "ios/Pods"
        // and a lone "build" stays as it is.
        folders.append(parts.mid(std::max<qsizetype>(0, parts.size() - 2)).join(QLatin1Char('/')));
    }

    const QString separator = QStringLiteral(" \u00B7 ");
    QString age = projectAgePhrase(latestActivity(pathBytes(root)), now);
    // Safe to index because projectAgePhrase returns a non-empty phrase on every path.
    age[0] = age[0].toUpper();

    ScanFinding finding;
    finding.name = shownPathText(QFileInfo(QDir::cleanPath(root)).fileName());
    finding.category = QStringLiteral("Project Builds");
    finding.explanation = age + separator + shownPathText(folders.join(separator));
    finding.possibleEffect = QStringLiteral(
        "Rebuilt by the project\u2019s own tools (flutter, npm, cargo, pod install) the next time you build. Goes to "
        "the Trash.");
    for (const TrashFind& find : std::as_const(finds))
        finding.bytes = saturatingAdd(finding.bytes, find.bytes);
    finding.itemCount = finds.size();
    finding.risk = CleanupRisk::moderate;
    finding.isRecoverable = true;
    finding.ruleIdentifier = ruleIdentifier;
    return finding;
}

// Looks at the direct entries of the folder only, not deeper. An unreadable folder, an empty one
// and one whose entries carry no date all give none, which becomes "not opened recently".
std::optional<QDateTime> TrashFindsScanner::latestActivity(const QByteArray& folder) const
{
    const std::optional<std::vector<DirectoryEntry>> entries = listDirectory(folder);
    if (!entries)
        return std::nullopt;
    std::optional<FileTimestamp> latest;
    for (const DirectoryEntry& entry : *entries) {
        // The date is tested before it is dereferenced; entries without one are passed over.
        if (entry.modified && (!latest || *entry.modified > *latest))
            latest = entry.modified;
    }
    if (!latest)
        return std::nullopt;
    return latest->toDateTime();
}

// Counts elapsed spans of 24 hours, not calendar days: work done 20 hours ago reads as today even
// if midnight has passed.
QString TrashFindsScanner::projectAgePhrase(const std::optional<QDateTime>& date, const QDateTime& now)
{
    if (!date)
        return QStringLiteral("not opened recently");
    // Whole days, truncated toward zero.
    const qint64 days = (now.toMSecsSinceEpoch() - date->toMSecsSinceEpoch()) / 86'400'000;
    // A date in the future gives zero or a negative count and also reads as today.
    if (days <= 0)
        return QStringLiteral("worked on today");
    if (days == 1)
        return QStringLiteral("worked on yesterday");
    if (days < 30)
        return QStringLiteral("worked on %1 days ago").arg(days);
    if (days < 60)
        return QStringLiteral("untouched for a month");
    // Months are blocks of 30 days rounded down. The branch starts at 60 days, so the number is at
    // least 2 and the plural fits; 100 days give 3.
    return QStringLiteral("untouched for %1 months").arg(days / 30);
}

// None means the find may go ahead; a sentence is the reason it is held back. Finds without a
// marker pass at once.
std::optional<QString> TrashFindsScanner::projectChangeSentence(const TrashFind& find)
{
    if (!find.projectMarker)
        return std::nullopt;
    const QString marker = QDir::cleanPath(*find.projectMarker);
    const QByteArray markerPath = pathBytes(marker);
    ItemAttributes attributes;
    // The marker must still be there as the scan saw it: an entry of its own, never a link.
    const bool markerPresent = !markerPath.contains('\0')
        && readItemAttributes(markerPath.constData(), &attributes) == 0 && attributes.kind != ItemKind::symbolicLink;
    // Drops the last component, so "/h/app/Podfile" becomes "/h/app". Outputs are direct children
    // of the marker's folder, so for an unchanged pair both parents are equal.
    const auto parent = [](const QString& path) { return QDir::cleanPath(path).section(QLatin1Char('/'), 0, -2); };
    if (markerPresent && parent(marker) == parent(find.url))
        return std::nullopt;
    return shownPathText(QFileInfo(QDir::cleanPath(find.url)).fileName())
        + QStringLiteral(": its project changed; scan again");
}

} // namespace corvane
