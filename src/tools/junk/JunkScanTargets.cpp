/*
 * Decides which folders a junk scan walks and, in the other direction, which of those targets a
 * given path would belong to. The functions that build lists check the disk and leave out a root
 * that is not a real folder, while scanTargetContaining and its helpers work from the path's
 * components and make no folder check of their own. Both directions spell out the folder layout
 * separately, so a root, a depth or a skip rule changed on one side has to be looked at on the
 * other. The roots come from libraryURL_ and scanRoots_, whose optional entries are tested before
 * they are read.
 */
#include "tools/junk/JunkCleanupService.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/junk/Classification.h"
#include "tools/junk/JunkClassification.h"
#include "tools/junk/JunkCleanupOrdering.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/ScanTarget.h"

#include <algorithm>
#include <utility>

namespace corvane {

using junk::ScanTarget;
using junk::ScanTargetKind;

namespace {

// The same text is the folder's name below Caches and the owner given to the targets found there.
const QString mediaAnalysisOwner = QStringLiteral("com.apple.mediaanalysisd");
const QString mediaAnalysisDisplayName = QStringLiteral("XCTest media analysis cache");

// A folder that is no symbolic link: only those become targets.
bool isFolder(const QString& path)
{
    return isDirectoryNotSymbolicLink(pathBytes(path).constData());
}

QString joined(const QString& base, const QStringList& components)
{
    // With no components the base comes back unchanged.
    QString path = base;
    for (const QString& component : components)
        path = junk::appendingComponent(path, component);
    return path;
}

void sortByRoot(QList<ScanTarget>& targets)
{
    // Folders are gathered in listing or stack order, so sorting by root makes the list
    // repeatable; equal roots keep the order they arrived in.
    std::stable_sort(targets.begin(), targets.end(), [](const ScanTarget& left, const ScanTarget& right) {
        return plainTextLess(left.root, right.root);
    });
}

bool liesIn(const QString& url, const QString& root)
{
    // Only the existence of a relative path matters here; callers that need the components
    // themselves ask relativeComponents directly.
    return junk::relativeComponents(url, root).has_value();
}

} // namespace

QString JunkCleanupService::homeTrashURL() const
{
    // The home is taken to be the parent of the library folder: "/home/u/Library" gives
    // "/home/u/.Trash". A slash at position 0, or none at all, leaves "/" as the home, so the
    // result is never built on an empty base.
    const qsizetype slash = libraryURL_.lastIndexOf(QLatin1Char('/'));
    const QString home = slash <= 0 ? QStringLiteral("/") : libraryURL_.left(slash);
    return junk::appendingComponent(home, QStringLiteral(".Trash"));
}

QList<ScanTarget> JunkCleanupService::initialScanTargets() const
{
    QList<ScanTarget> targets;
    const QString caches = junk::appendingComponent(libraryURL_, QStringLiteral("Caches"));
    if (isFolder(caches))
        targets.append(
            ScanTarget::plain(caches, QStringLiteral("Application and browser caches"), ScanTargetKind::sharedCaches));
    // The optional has to be tested before it is dereferenced. The folder check uses the path as
    // given, while the target stores its standardized form.
    if (scanRoots_.darwinUserCacheURL && isFolder(*scanRoots_.darwinUserCacheURL)) {
        targets.append(ScanTarget::plain(junk::standardizedPath(*scanRoots_.darwinUserCacheURL),
                                         QStringLiteral("Darwin user caches"), ScanTargetKind::darwinUserCaches));
    }
    return targets;
}

QList<ScanTarget> JunkCleanupService::laterScanTargets() const
{
    // Targets are appended section by section, and the order of the sections below is the order of
    // the returned list.
    QList<ScanTarget> targets = applicationSupportCacheTargets();

    const QString containers = junk::appendingComponent(libraryURL_, QStringLiteral("Containers"));
    // When no list of names comes back, the loop runs over an empty one and the remaining sections
    // still get their turn.
    for (const QString& name : visibleSubfolderNames(containers).value_or(QStringList())) {
        // Being a browser's container outweighs being protected, so the browser test has to stand
        // beside the protected one.
        if (!junk::browserOwner(QStringList{name}) && junk::isProtectedOwnerName(name))
            continue;
        // For a container "com.example.app" this is
        // Containers/com.example.app/Data/Library/Caches. The container's name becomes both the
        // display name and the owner.
        const QString caches =
            joined(containers, {name, QStringLiteral("Data"), QStringLiteral("Library"), QStringLiteral("Caches")});
        if (isFolder(caches))
            targets.append(ScanTarget::containerCache(caches, name, name));
    }

    targets.append(mediaAnalysisCacheTargets());

    const QString logs = junk::appendingComponent(libraryURL_, QStringLiteral("Logs"));
    // The last argument is false for the user's own logs and true for the system log folders
    // further down.
    if (isFolder(logs))
        targets.append(ScanTarget::logs(logs, QStringLiteral("Logs and diagnostics"), false));
    const QString launchAgents = junk::appendingComponent(libraryURL_, QStringLiteral("LaunchAgents"));
    if (isFolder(launchAgents))
        targets.append(
            ScanTarget::plain(launchAgents, QStringLiteral("Login items"), ScanTargetKind::brokenLoginItems));
    if (scanRoots_.systemCacheURL && isFolder(*scanRoots_.systemCacheURL)) {
        targets.append(ScanTarget::plain(junk::standardizedPath(*scanRoots_.systemCacheURL),
                                         QStringLiteral("System caches"), ScanTargetKind::systemCaches));
    }
    // Each system log folder becomes its own target, shown under its path, since one common title
    // would not tell them apart.
    for (const QString& systemLogs : scanRoots_.systemLogURLs) {
        if (isFolder(systemLogs)) {
            const QString root = junk::standardizedPath(systemLogs);
            targets.append(ScanTarget::logs(root, root, true));
        }
    }

    // A Mac-shaped home keeps its Trash in ".Trash"; otherwise the desktop's Trash stands in.
    const QString homeTrash = homeTrashURL();
    // At most one Trash target is added: the desktop's is considered only when the home has no
    // real ".Trash" folder.
    if (isFolder(homeTrash))
        targets.append(ScanTarget::plain(homeTrash, QStringLiteral("Trash"), ScanTargetKind::trash));
    else if (scanRoots_.desktopTrashURL && isFolder(*scanRoots_.desktopTrashURL))
        targets.append(ScanTarget::plain(junk::standardizedPath(*scanRoots_.desktopTrashURL), QStringLiteral("Trash"),
                                         ScanTargetKind::trash));
    return targets;
}

QList<ScanTarget> JunkCleanupService::applicationSupportCacheTargets() const
{
    // Goes through each accepted top folder with an explicit stack and stops at the cache folders
    // it finds. Their parents are never targets themselves, so other application data stays out of
    // the list.
    const QString support = junk::appendingComponent(libraryURL_, QStringLiteral("Application Support"));
    if (!isFolder(support))
        return {};
    const std::optional<QStringList> topFolders = visibleSubfolderNames(support);
    if (!topFolders)
        return {};

    QList<ScanTarget> targets;
    for (const QString& top : *topFolders) {
        // The name lists are searched with the lower-cased name, so their entries have to be lower
        // case; the owner functions get the name as spelled.
        const QString lowercased = top.toLower();
        if (junk::applicationSupportSystemFolderNames().contains(lowercased) || junk::isProtectedOwnerName(top))
            continue;
        // Only folders that name an owner or a browser vendor are entered.
        if (!junk::browserVendorFolderNames().contains(lowercased) && !applicationSupportOwner(QStringList{top}))
            continue;

        // Path and components travel together: the path is for listing, the components below
        // Application Support are for finding the owner and limiting the depth.
        QList<std::pair<QString, QStringList>> pending{{junk::appendingComponent(support, top), QStringList{top}}};
        while (!pending.isEmpty()) {
            const auto [folder, components] = pending.takeLast();
            if (components.size() > 5)
                continue;
            for (const QString& child : visibleSubfolderNames(folder).value_or(QStringList())) {
                const QStringList childComponents = components + QStringList{child};
                const QString childPath = junk::appendingComponent(folder, child);
                // Tested before the depth limit, so a cache folder is still found one level below
                // the deepest folder that is entered.
                if (junk::applicationSupportCacheFolderNames().contains(child.toLower())) {
                    // The owner is that of the cache folder's own path: Google/Chrome/… is Chrome's.
                    if (std::optional<QString> owner = applicationSupportOwner(childComponents))
                        targets.append(ScanTarget::applicationSupportCache(
                            childPath, top + QStringLiteral(" \u2014 ") + child, *owner));
                    // Skips the folder whether or not an owner was found. A cache folder is never
                    // entered, so no target can lie inside another one from this search.
                    continue;
                }
                // The count includes the top folder. A/B/C/D has four components and is entered;
                // its child A/B/C/D/E is checked as a cache folder but not entered.
                if (childComponents.size() > 4)
                    continue;
                // Folders with a bundle's extension count as one thing and are not searched
                // inside.
                if (junk::bundleExtensions().contains(junk::pathExtension(child).toLower()))
                    continue;
                pending.append({childPath, childComponents});
            }
        }
    }
    // The stack takes the last folder first, so without this the order would follow the search
    // rather than the paths.
    sortByRoot(targets);
    return targets;
}

QList<ScanTarget> JunkCleanupService::mediaAnalysisCacheTargets() const
{
    const QString devices = joined(libraryURL_, {QStringLiteral("Developer"), QStringLiteral("XCTestDevices")});
    QList<ScanTarget> targets;
    for (const QString& device : visibleSubfolderNames(devices).value_or(QStringList())) {
        // Each device folder has its own copy of the library layout, so one device gives at most
        // one target. They all share one display name and owner and differ only in their root.
        const QString caches = joined(
            devices,
            {device, QStringLiteral("data"), QStringLiteral("Library"), QStringLiteral("Caches"), mediaAnalysisOwner});
        if (isFolder(caches))
            targets.append(ScanTarget::containerCache(caches, mediaAnalysisDisplayName, mediaAnalysisOwner));
    }
    sortByRoot(targets);
    return targets;
}

std::optional<ScanTarget> JunkCleanupService::scanTargetContaining(const QString& url) const
{
    // The first match wins, so the order of the tests matters if two roots ever overlap. Some
    // display names differ from the planned ones, such as "Caches" here, so targets should be
    // compared by root and kind rather than by title.
    const QString caches = junk::appendingComponent(libraryURL_, QStringLiteral("Caches"));
    if (liesIn(url, caches))
        return ScanTarget::plain(caches, QStringLiteral("Caches"), ScanTargetKind::sharedCaches);
    if (scanRoots_.darwinUserCacheURL && liesIn(url, *scanRoots_.darwinUserCacheURL)) {
        return ScanTarget::plain(junk::standardizedPath(*scanRoots_.darwinUserCacheURL),
                                 QStringLiteral("Darwin user caches"), ScanTargetKind::darwinUserCaches);
    }
    if (std::optional<ScanTarget> target = applicationSupportCacheTargetContaining(url))
        return target;

    const QString containers = junk::appendingComponent(libraryURL_, QStringLiteral("Containers"));
    // Four components make up the root, and the fifth is something inside it:
    // com.example.app/Data/Library/Caches/a.db matches, the Caches folder alone does not. The size
    // test also has to come before the at() calls.
    if (const std::optional<QStringList> below = junk::relativeComponents(url, containers); below && below->size() >= 5
        && below->at(1) == QLatin1String("Data") && below->at(2) == QLatin1String("Library")
        && below->at(3) == QLatin1String("Caches")) {
        return ScanTarget::containerCache(joined(containers, below->mid(0, 4)), below->at(0), below->at(0));
    }

    if (std::optional<ScanTarget> target = mediaAnalysisCacheTargetContaining(url))
        return target;
    const QString logs = junk::appendingComponent(libraryURL_, QStringLiteral("Logs"));
    if (liesIn(url, logs))
        return ScanTarget::logs(logs, QStringLiteral("Logs"), false);
    const QString launchAgents = junk::appendingComponent(libraryURL_, QStringLiteral("LaunchAgents"));
    if (liesIn(url, launchAgents))
        return ScanTarget::plain(launchAgents, QStringLiteral("Login items"), ScanTargetKind::brokenLoginItems);
    if (scanRoots_.systemCacheURL && liesIn(url, *scanRoots_.systemCacheURL)) {
        return ScanTarget::plain(junk::standardizedPath(*scanRoots_.systemCacheURL), QStringLiteral("System caches"),
                                 ScanTargetKind::systemCaches);
    }
    // The first system log folder that holds the path supplies the target.
    for (const QString& systemLogs : scanRoots_.systemLogURLs) {
        if (liesIn(url, systemLogs)) {
            const QString root = junk::standardizedPath(systemLogs);
            return ScanTarget::logs(root, root, true);
        }
    }
    const QString homeTrash = homeTrashURL();
    if (liesIn(url, homeTrash))
        return ScanTarget::plain(homeTrash, QStringLiteral("Trash"), ScanTargetKind::trash);
    if (scanRoots_.desktopTrashURL && liesIn(url, *scanRoots_.desktopTrashURL))
        return ScanTarget::plain(junk::standardizedPath(*scanRoots_.desktopTrashURL), QStringLiteral("Trash"),
                                 ScanTargetKind::trash);
    return std::nullopt;
}

std::optional<ScanTarget> JunkCleanupService::applicationSupportCacheTargetContaining(const QString& url) const
{
    const QString support = junk::appendingComponent(libraryURL_, QStringLiteral("Application Support"));
    const std::optional<QStringList> below = junk::relativeComponents(url, support);
    // The shortest useful path is a top folder, a cache folder and an entry inside it, such as
    // App/Cache/a.db.
    if (!below || below->size() < 3)
        return std::nullopt;
    const QString& top = below->constFirst();
    if (junk::applicationSupportSystemFolderNames().contains(top.toLower()) || junk::isProtectedOwnerName(top))
        return std::nullopt;
    // Starts at 1 because the top folder itself is never taken for a cache folder, just as in
    // planning. For App/Web/Cache/a.db the match is at index 2.
    for (qsizetype index = 1; index < below->size(); ++index) {
        if (!junk::applicationSupportCacheFolderNames().contains(below->at(index).toLower()))
            continue;
        // Only the first cache folder counts, and only as deep as planning reaches.
        if (index > 5)
            return std::nullopt;
        const QStringList components = below->mid(0, index + 1);
        const std::optional<QString> owner = applicationSupportOwner(components);
        if (!owner)
            return std::nullopt;
        return ScanTarget::applicationSupportCache(joined(support, components), top, *owner);
    }
    return std::nullopt;
}

std::optional<ScanTarget> JunkCleanupService::mediaAnalysisCacheTargetContaining(const QString& url) const
{
    const QString devices = joined(libraryURL_, {QStringLiteral("Developer"), QStringLiteral("XCTestDevices")});
    const std::optional<QStringList> below = junk::relativeComponents(url, devices);
    // One component names the device, four lead to the cache folder and at least one more lies
    // inside it.
    if (!below || below->size() < 6)
        return std::nullopt;
    // Compared as a whole and with exact case, from the second component on; the device's own name
    // may be anything.
    if (below->mid(1, 4)
        != QStringList{QStringLiteral("data"), QStringLiteral("Library"), QStringLiteral("Caches"), mediaAnalysisOwner})
        return std::nullopt;
    return ScanTarget::containerCache(joined(devices, below->mid(0, 5)), mediaAnalysisDisplayName, mediaAnalysisOwner);
}

bool JunkCleanupService::targetMayHoldOwner(const ScanTarget& target, const std::optional<QString>& owner)
{
    // Without a wanted owner every target qualifies.
    if (!owner)
        return true;
    switch (target.kind) {
    case ScanTargetKind::applicationSupportCache:
    case ScanTargetKind::containerCache:
        // ownerIsRunning serves as the matching rule here: the set holds the wanted owner instead
        // of the running applications.
        return ownerIsRunning(target.ownerBundleIdentifier, QSet<QString>{*owner});
    // These folders hold files of many owners, so the target is kept and judgeFile filters file by
    // file.
    case ScanTargetKind::sharedCaches:
    case ScanTargetKind::darwinUserCaches:
        return true;
    case ScanTargetKind::logs:
    case ScanTargetKind::systemCaches:
    case ScanTargetKind::brokenLoginItems:
    case ScanTargetKind::trash:
        return false;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return false;
}

} // namespace corvane
