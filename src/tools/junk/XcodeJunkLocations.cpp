/*
 * Defines where Xcode findings may lie and tests whether a path fits. The locations are built from
 * one Library path, approved() picks those of a category, and xcodePlacementHolds compares a
 * folder with one of them. The tests work on path text alone and do not look at the disk.
 */
#include "tools/junk/XcodeJunkLocations.h"

#include "tools/junk/JunkPaths.h"

#include <QFileInfo>
#include <QSet>

namespace corvane::junk {

namespace {

// "/a/b" gives "/a" and "/a" gives "/". The root itself and a text without a slash give an empty
// string, which ends the climb.
QString parentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || path == QLatin1String("/"))
        return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

XcodeLocations::XcodeLocations(const QString& libraryURL)
{
    const QString library = standardizedPath(libraryURL);
    archives = library + QStringLiteral("/Developer/Xcode/Archives");
    deviceSupport = library + QStringLiteral("/Developer/Xcode/iOS DeviceSupport");
    derivedData = library + QStringLiteral("/Developer/Xcode/DerivedData");
    xcodeCaches = library + QStringLiteral("/Caches/com.apple.dt.Xcode");
    simulatorCaches = library + QStringLiteral("/Developer/CoreSimulator/Caches");
}

QStringList XcodeLocations::approved(JunkCleanupCategory category) const
{
    switch (category) {
    case JunkCleanupCategory::xcodeArchives:
        return {archives};
    case JunkCleanupCategory::xcodeDeviceSupport:
        return {deviceSupport};
    case JunkCleanupCategory::xcodeDerivedData:
        return {derivedData};
    case JunkCleanupCategory::xcodeCaches:
        return {derivedData, xcodeCaches, simulatorCaches};
    // Simulator runtimes land here too, although isXcodeCategory accepts them: they have no
    // approved folder, so no folder removal can be allowed for them.
    default:
        return {};
    }
}

bool isXcodeCategory(JunkCleanupCategory category)
{
    switch (category) {
    case JunkCleanupCategory::xcodeSimulatorRuntimes:
    case JunkCleanupCategory::xcodeArchives:
    case JunkCleanupCategory::xcodeDeviceSupport:
    case JunkCleanupCategory::xcodeDerivedData:
    case JunkCleanupCategory::xcodeCaches:
        return true;
    default:
        return false;
    }
}

bool hasXcarchiveExtension(const QString& name)
{
    return pathExtension(name).compare(QLatin1String("xcarchive"), Qt::CaseInsensitive) == 0;
}

bool isDerivedDataCacheName(const QString& name)
{
    // The entries must stay in lower case, because the name is lowered before the lookup.
    static const QSet<QString> names{
        QStringLiteral("compilationcache.noindex"),
        QStringLiteral("modulecache.noindex"),
        QStringLiteral("sdkstatcaches.noindex"),
        QStringLiteral("symbolcache.noindex"),
    };
    return names.contains(name.toLower());
}

// Compares whole parent paths, so a sibling such as "DerivedData2" cannot pass for "DerivedData",
// and the root itself does not count as its own content.
bool xcodePlacementHolds(const QString& folderURL, const QString& rootURL, JunkCleanupCategory category)
{
    const QString folder = standardizedPath(folderURL);
    const QString root = standardizedPath(rootURL);
    const QString parent = parentPath(folder);
    if (parent == root)
        return true;
    // Archives/2025-01-15/Shop.xcarchive passes here: its parent is the dated folder, and that
    // folder's parent is the root. One level deeper fails.
    return category == JunkCleanupCategory::xcodeArchives && hasXcarchiveExtension(QFileInfo(folder).fileName())
        && parentPath(parent) == root;
}

} // namespace corvane::junk
