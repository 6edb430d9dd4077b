/*
 * Decides which cleanup category a path belongs to, whether its file is old enough, which place
 * its breakdown row stands for and which app owns it. Paths are split into components, folded to
 * one spelling and searched for runs of components taken from the location catalogue, the fixed
 * patterns here and the built-in rules. The catalogue and rule tables are folded once, on first
 * use, and then only read. classify, breakdownDescriptor and ownerBundleIdentifier standardize and
 * split an absolute path before handing it to their component versions.
 */
#include "tools/developercleanup/DeveloperCleanupPaths.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/rules/BundledRuleProvider.h"
#include "cleanup/rules/DeveloperQuickScanCatalog.h"
#include "platform/foundation/PathText.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <array>

namespace corvane::DeveloperCleanupPaths {

namespace {

// A catalogue location with its path split and folded. The location is pointed to, not copied, so
// the catalogue's list must stay in place as long as the row is used.
struct CatalogRow {
    const DeveloperQuickScanCatalog::Location* location;
    QStringList folded;
};

// The catalogue with each row's components folded once, and per category the rows in
// catalogue order and longest path first.
struct FoldedCatalog {
    QList<CatalogRow> rows;
    std::array<QList<CatalogRow>, 12> byCategory;
    std::array<QList<CatalogRow>, 12> byCategoryLongestFirst;
    // The longest-first rows that name an owner. Rows without one are left out, so a nested
    // location with no owner lets a shorter one above it answer.
    std::array<QList<CatalogRow>, 12> ownersLongestFirst;

    FoldedCatalog()
    {
        for (const auto& location : DeveloperQuickScanCatalog::locations()) {
            CatalogRow row{&location, foldedComponents(location.relativePath.split(u'/', Qt::SkipEmptyParts))};
            rows.append(row);
            byCategory.at(index(location.category)).append(row);
        }
        for (std::size_t category = 0; category < byCategory.size(); ++category) {
            auto longest = byCategory.at(category);
            // Length is that of the path text, not the number of components. A location inside
            // another has the longer text and so comes first, and the stable sort keeps catalogue
            // order between equal lengths.
            std::stable_sort(longest.begin(), longest.end(), [](const CatalogRow& a, const CatalogRow& b) {
                return a.location->relativePath.size() > b.location->relativePath.size();
            });
            byCategoryLongestFirst.at(category) = longest;
            for (const CatalogRow& row : longest) {
                if (row.location->ownerBundleIdentifier)
                    ownersLongestFirst.at(category).append(row);
            }
        }
    }

    static std::size_t index(DeveloperCleanupCategory category) { return static_cast<std::size_t>(category); }
};

// The static is built on the first call, and C++ makes other threads wait until it is ready.
const FoldedCatalog& catalog()
{
    static const FoldedCatalog folded;
    return folded;
}

// Patterns are written in lower case because they are compared with folded components; a capital
// letter here would never match.
const QStringList& derivedDataRoot()
{
    static const QStringList pattern{QStringLiteral("library"), QStringLiteral("developer"), QStringLiteral("xcode"),
                                     QStringLiteral("deriveddata")};
    return pattern;
}

// Short runs that may sit anywhere in a path, so they also find a package cache outside the
// catalogue's locations.
const QList<QStringList>& packageCachePatterns()
{
    static const QList<QStringList> patterns{
        {QStringLiteral(".npm"), QStringLiteral("_cacache")},
        {QStringLiteral("caches"), QStringLiteral("org.swift.swiftpm")},
        {QStringLiteral("caches"), QStringLiteral("homebrew")},
        {QStringLiteral(".cache"), QStringLiteral("yarn")},
        {QStringLiteral("pnpm"), QStringLiteral("store")},
        {QStringLiteral("caches"), QStringLiteral("cocoapods")},
        {QStringLiteral(".gradle"), QStringLiteral("caches")},
        {QStringLiteral(".m2"), QStringLiteral("repository")},
        {QStringLiteral("caches"), QStringLiteral("pip")},
        {QStringLiteral(".cache"), QStringLiteral("pip")},
    };
    return patterns;
}

const QList<QStringList>& diagnosticsPatterns()
{
    static const QList<QStringList> patterns{
        {QStringLiteral("library"), QStringLiteral("logs"), QStringLiteral("diagnosticreports")},
        {QStringLiteral("library"), QStringLiteral("application support"), QStringLiteral("crashreporter")},
    };
    return patterns;
}

const QStringList& logsPattern()
{
    static const QStringList pattern{QStringLiteral("library"), QStringLiteral("logs")};
    return pattern;
}

// The index just past the first window of `list` equal to `pattern`.
std::optional<qsizetype> runEnd(const QStringList& list, const QStringList& pattern)
{
    // An empty pattern matches nothing, which also keeps first() below from reading an empty list.
    if (pattern.isEmpty() || pattern.size() > list.size())
        return std::nullopt;
    const QString& first = pattern.first();
    // For the list users, ann, library, logs, app and the pattern library, logs, the window at 2
    // matches and the result is 4, the index of app. When the run ends the list, the result equals
    // the list's size, so callers must check before reading there.
    for (qsizetype start = 0; start + pattern.size() <= list.size(); ++start) {
        if (list.at(start) != first)
            continue;
        qsizetype offset = 1;
        while (offset < pattern.size() && list.at(start + offset) == pattern.at(offset))
            ++offset;
        if (offset == pattern.size())
            return start + offset;
    }
    return std::nullopt;
}

bool hasRun(const QStringList& list, const QStringList& pattern)
{
    return runEnd(list, pattern).has_value();
}

bool catalogMatch(DeveloperCleanupCategory category, const QStringList& folded)
{
    const auto& rows = catalog().byCategory.at(FoldedCatalog::index(category));
    return std::any_of(rows.begin(), rows.end(), [&](const CatalogRow& row) { return hasRun(folded, row.folded); });
}

// Callers pass the unfolded components, so the prefix keeps the spelling found on disk.
QString joined(const QStringList& components, qsizetype count)
{
    return QStringList(components.mid(0, count)).join(u'/');
}

// The prefix serves as both id and path, so files with the same prefix fall into one breakdown row
// whatever name they bring.
DeveloperCleanupBreakdownDescriptor descriptor(const QString& prefix, const QString& name)
{
    // The name may be a folder's, read from the disk.
    return {prefix, shownPathText(name), prefix};
}

// Per category, the built-in rule's disallowed patterns folded, and the names that end them;
// empty for the folder categories.
struct KeptByRules {
    std::array<QList<QStringList>, 12> patterns;
    std::array<QSet<QString>, 12> lastNames;

    KeptByRules()
    {
        const QList<DeveloperCleanupCategory>& folderCategories = DeveloperFolderCleanupService::folderCategories();
        for (const CleanupRule& rule : BundledRuleProvider::builtInRules()) {
            const auto category = std::find_if(
                allDeveloperCleanupCategories().cbegin(), allDeveloperCleanupCategories().cend(),
                [&](DeveloperCleanupCategory candidate) { return ruleIdentifier(candidate) == rule.ruleIdentifier; });
            // Rules that belong to no developer category are skipped, and so are the folder
            // categories, for which isKeptByRule therefore answers false.
            if (category == allDeveloperCleanupCategories().cend() || folderCategories.contains(*category))
                continue;
            for (const CleanupPathPattern& pattern : rule.disallowedPatterns) {
                const QStringList folded = foldedComponents(pattern.components());
                if (folded.isEmpty())
                    continue;
                patterns.at(FoldedCatalog::index(*category)).append(folded);
                // Kept in step with the patterns, so that a name missing from this set proves that
                // no pattern of the category ends in it.
                lastNames.at(FoldedCatalog::index(*category)).insert(folded.last());
            }
        }
    }
};

const KeptByRules& keptByRules()
{
    static const KeptByRules rules;
    return rules;
}

} // namespace

// Lower case and composed form together make differently stored names equal: a capital E followed
// by a combining acute accent becomes the single character é, as does a precomposed É.
QString foldedComponent(const QString& component)
{
    return component.toLower().normalized(QString::NormalizationForm_C);
}

QStringList foldedComponents(const QStringList& components)
{
    QStringList folded;
    folded.reserve(components.size());
    for (const QString& component : components)
        folded.append(foldedComponent(component));
    return folded;
}

// Expects folded components and ignores age. The order of the checks settles paths that fit
// several categories, the first match winning, so moving a check can change what a file counts as.
std::optional<DeveloperCleanupCategory> matchedCategory(const QStringList& folded)
{
    using C = DeveloperCleanupCategory;
    if (hasRun(folded, derivedDataRoot()))
        return C::xcodeDerivedData;
    // These categories are tried before the package, browser and application caches, so a path
    // matching both groups is filed here.
    for (const C category :
         {C::xcodeCache, C::xcodeArchive, C::simulatorData, C::deviceBackup, C::knownTemporaryResource}) {
        if (catalogMatch(category, folded))
            return category;
    }
    const auto& packages = packageCachePatterns();
    if (std::any_of(packages.begin(), packages.end(),
                    [&](const QStringList& pattern) { return hasRun(folded, pattern); })
        || catalogMatch(C::packageDownloadCache, folded))
        return C::packageDownloadCache;
    if (catalogMatch(C::browserCache, folded))
        return C::browserCache;
    if (catalogMatch(C::applicationCache, folded))
        return C::applicationCache;
    // This must come before the logs check: library/logs/diagnosticreports also contains
    // library/logs and would otherwise be filed as old logs, with the longer minimum age.
    const auto& diagnostics = diagnosticsPatterns();
    if (std::any_of(diagnostics.begin(), diagnostics.end(),
                    [&](const QStringList& pattern) { return hasRun(folded, pattern); }))
        return C::diagnostics;
    if (hasRun(folded, logsPattern()))
        return C::oldLogs;
    if (folded.contains(QStringLiteral(".trash")))
        return C::trash;
    return std::nullopt;
}

// The ages are 14 days for logs (14 × 86,400 = 1,209,600 seconds), 7 days for diagnostics and 30
// days for archives, simulator data and backups. The explanations in the findings name the same
// spans, so the two must change together. Other categories have no minimum.
std::optional<qint64> minimumAgeSeconds(DeveloperCleanupCategory category)
{
    using C = DeveloperCleanupCategory;
    switch (category) {
    case C::oldLogs:
        return 1'209'600;
    case C::diagnostics:
        return 604'800;
    case C::xcodeArchive:
    case C::simulatorData:
    case C::deviceBackup:
        return 2'592'000;
    default:
        return std::nullopt;
    }
}

bool isOldEnough(DeveloperCleanupCategory category, const std::optional<QDateTime>& modificationDate,
                 const QDateTime& now)
{
    const auto minimum = minimumAgeSeconds(category);
    if (!minimum)
        return true;
    // Where an age is required, a file whose date is missing or invalid is treated as too new and
    // left out.
    if (!modificationDate || !modificationDate->isValid())
        return false;
    // A future date gives a negative age.
    return static_cast<double>(modificationDate->msecsTo(now)) / 1000.0 >= static_cast<double>(*minimum);
}

// A quick test on one folded name. False means that no category pattern or catalogue location ends
// in that name; true is only a hint, since logs can also be the name of an unrelated folder, and
// the full path still has to be matched.
bool mayEndARulePlace(const QString& foldedName)
{
    static const QSet<QString> lastComponents = [] {
        QSet<QString> names{derivedDataRoot().last(), logsPattern().last(), QStringLiteral(".trash")};
        for (const QStringList& pattern : packageCachePatterns() + diagnosticsPatterns())
            names.insert(pattern.last());
        for (const CatalogRow& row : catalog().rows)
            names.insert(row.folded.last());
        return names;
    }();
    return lastComponents.contains(foldedName);
}

// The run may lie anywhere in the path, so everything below a disallowed folder is kept as well.
// The components must already be folded.
bool isKeptByRule(DeveloperCleanupCategory category, const QStringList& foldedComponents)
{
    const QList<QStringList>& patterns = keptByRules().patterns.at(FoldedCatalog::index(category));
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&](const QStringList& pattern) { return hasRun(foldedComponents, pattern); });
}

// The one-name companion of isKeptByRule: false rules out that a disallowed pattern ends at this
// name, while true still needs the check of the whole path.
bool ruleMayKeepName(DeveloperCleanupCategory category, const QString& foldedName)
{
    return keptByRules().lastNames.at(FoldedCatalog::index(category)).contains(foldedName);
}

// A category that matches but fails its age check gives no result; the path is not tried against
// the later categories.
std::optional<DeveloperCleanupCategory>
classifyComponents(const QStringList& folded, const std::optional<QDateTime>& modificationDate, const QDateTime& now)
{
    const auto category = matchedCategory(folded);
    if (!category || !isOldEnough(*category, modificationDate, now))
        return std::nullopt;
    return category;
}

std::optional<DeveloperCleanupCategory> classify(const QString& absolutePath,
                                                 const std::optional<QDateTime>& modificationDate, const QDateTime& now)
{
    return classifyComponents(foldedComponents(pathComponents(standardizedPath(absolutePath))), modificationDate, now);
}

DeveloperCleanupBreakdownDescriptor breakdownDescriptorOfRelative(const QStringList& relative,
                                                                  DeveloperCleanupCategory category)
{
    using C = DeveloperCleanupCategory;
    // Folding changes the spelling but not the number of components, so an index found in the
    // folded list is valid in the original one.
    const QStringList folded = foldedComponents(relative);
    switch (category) {
    case C::packageDownloadCache:
        // The prefix is cut from the path itself, so whatever stands before the matched run stays
        // in it. A path that only a fixed pattern recognised finds no row here and takes the
        // parent folder below.
        for (const CatalogRow& row : catalog().byCategory.at(FoldedCatalog::index(category))) {
            if (const auto end = runEnd(folded, row.folded))
                return descriptor(joined(relative, *end), row.location->displayName);
        }
        break;
    case C::trash: {
        // Each item directly in the Trash is a place of its own: .Trash/Old/a.txt gives
        // .Trash/Old, named Old. With nothing after the Trash folder, or no such folder, the whole
        // path is the place.
        const qsizetype trashIndex = folded.indexOf(QStringLiteral(".trash"));
        if (trashIndex >= 0 && trashIndex + 1 < relative.size())
            return descriptor(joined(relative, trashIndex + 2), relative.at(trashIndex + 1));
        return descriptor(relative.join(u'/'), relative.isEmpty() ? QString() : relative.last());
    }
    case C::xcodeDerivedData:
        // Each project folder is a place: for
        // Library/Developer/Xcode/DerivedData/App-abcdefghijkl/Build the run ends at 4, so five
        // components form the prefix and the name is App. The folder itself has no fifth component
        // and falls through.
        if (const auto end = runEnd(folded, derivedDataRoot()); end && *end < relative.size())
            return descriptor(joined(relative, *end + 1), derivedDataProjectName(relative.at(*end)));
        break;
    default:
        // Longest first, so a location nested in another takes its own files. The prefix is the
        // catalogue's path, not the one found, which gives every match of a row the same id.
        for (const CatalogRow& row : catalog().byCategoryLongestFirst.at(FoldedCatalog::index(category))) {
            if (hasRun(folded, row.folded))
                return descriptor(row.location->relativePath, row.location->displayName);
        }
        break;
    }
    // The fallback is the folder holding the file, named after the category. A single component or
    // an empty path gives an empty prefix.
    return descriptor(joined(relative, relative.size() - 1), displayName(category));
}

DeveloperCleanupBreakdownDescriptor breakdownDescriptor(const QString& absolutePath, const QStringList& rootComponents,
                                                        DeveloperCleanupCategory category)
{
    const QStringList components = pathComponents(standardizedPath(absolutePath));
    // Only the number of root components is used, so the path must lie below that root and the
    // root must be split in the same way.
    return breakdownDescriptorOfRelative(components.mid(rootComponents.size()), category);
}

std::optional<QString> ownerBundleIdentifierOfComponents(const QStringList& folded, DeveloperCleanupCategory category)
{
    // The longest matching location decides, so an app owning a nested folder is chosen over the
    // owner of the folder around it.
    for (const CatalogRow& row : catalog().ownersLongestFirst.at(FoldedCatalog::index(category))) {
        if (hasRun(folded, row.folded))
            return row.location->ownerBundleIdentifier;
    }
    return std::nullopt;
}

std::optional<QString> ownerBundleIdentifier(const QString& absolutePath, DeveloperCleanupCategory category)
{
    return ownerBundleIdentifierOfComponents(foldedComponents(pathComponents(standardizedPath(absolutePath))),
                                             category);
}

QString derivedDataProjectName(const QString& folderName)
{
    const qsizetype dash = folderName.lastIndexOf(u'-');
    // No dash gives -1 and a leading dash gives 0; cutting at either would leave no name.
    if (dash <= 0)
        return folderName;
    const QStringView tail = QStringView(folderName).mid(dash + 1);
    // Count characters, not UTF-16 units, so a tail of letters outside the first plane counts right.
    qsizetype characters = 0;
    for (const char32_t character : tail.toUcs4()) {
        if (!QChar::isLetterOrNumber(character))
            return folderName;
        ++characters;
    }
    // A tail of at least 12 letters or digits is dropped: My-App-abcdefghijkl becomes My-App,
    // while My-App keeps its tail of three. Searching from the last dash preserves the dashes
    // within the project's own name.
    return characters >= 12 ? folderName.left(dash) : folderName;
}

} // namespace corvane::DeveloperCleanupPaths
