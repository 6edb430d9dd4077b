/*
 * Finds a bundle by walking the roots in order and reading the Info.plist of the bundles met,
 * until one matches. Nothing is cached, so each call reads the disk again.
 */
#include "platform/apps/ApplicationLocator.h"

#include "platform/apps/InfoPlist.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/BulkDirectoryListing.h"

#include <QDir>

#include <algorithm>

namespace corvane {
namespace {

bool isBundleName(const QString& name)
{
    return name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

std::optional<QString> searchFolder(const QString& folder, const QString& identifier, int depth)
{
    // The folders in it, links left out, each named by its bytes, in name order.
    BulkDirectoryListing listing{};
    std::int32_t error = 0;
    QStringList folders;
    // A folder that cannot be listed counts as empty, so a missing root does not stop the search.
    if (listDirectoryKindsAndFolders(pathBytes(folder).constData(), &listing, &error) == 0) {
        for (std::int64_t index = 0; index < listing.count; ++index) {
            const BulkDirectoryEntry& entry = listing.entries[index];
            const QByteArrayView name(entry.name, entry.nameLength);
            if (entry.kind == BulkEntryKindDirectory && name != "." && name != "..")
                folders.append(pathText(name));
        }
        // The names were turned into QStrings above, so none is read from the listing after this.
        freeDirectoryListing(&listing);
    }
    // Sorting settles which of two bundles with the same identifier wins. Case matters: "Zed.app"
    // comes before "alpha.app".
    std::sort(folders.begin(), folders.end());
    QStringList subfolders;
    for (const QString& name : std::as_const(folders)) {
        const QString path = folder + QLatin1Char('/') + name;
        // Bundles are never searched as subfolders, so an app nested inside another is not found.
        if (!isBundleName(name)) {
            subfolders << path;
            continue;
        }
        const auto info = InfoPlist::readFromBundle(path);
        if (info && info->bundleIdentifier().compare(identifier, Qt::CaseInsensitive) == 0)
            return path;
    }
    // Subfolders wait until the folder's own bundles have failed to match, so a bundle directly in
    // a root beats one in its subfolder.
    if (depth > 0) {
        for (const QString& subfolder : subfolders) {
            if (auto found = searchFolder(subfolder, identifier, depth - 1))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

ApplicationLocator::ApplicationLocator(QStringList searchRoots)
    : roots_(std::move(searchRoots))
{
}

QStringList ApplicationLocator::defaultSearchRoots(const SystemLocations& locations, const QString& homePath)
{
    return {
        locations.applications(),
        locations.systemApplications(),
        QDir(homePath).filePath(QStringLiteral("Applications")),
    };
}

const ApplicationLocator& ApplicationLocator::standard()
{
    static const ApplicationLocator locator(defaultSearchRoots(SystemLocations::production(), QDir::homePath()));
    return locator;
}

std::optional<QString> ApplicationLocator::bundlePath(const QString& bundleIdentifier) const
{
    // An empty identifier would match a bundle whose own identifier reads as empty.
    if (bundleIdentifier.isEmpty())
        return std::nullopt;
    for (const QString& root : roots_) {
        // Depth 1 reaches root/Utilities/X.app but not root/A/B/X.app.
        if (auto found = searchFolder(root, bundleIdentifier, 1))
            return found;
    }
    return std::nullopt;
}

} // namespace corvane
