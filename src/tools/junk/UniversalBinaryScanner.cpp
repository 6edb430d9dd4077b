/*
 * Finds universal binaries inside installed applications and reports the bytes of their non-arm64
 * slices as junk items. A first walk through the application folders collects the bundles and
 * sorts them by shown name. A second walk goes through the code folders of each bundle, reads the
 * start of each suitable file and hands it to the inspector. Items and the count of inspected
 * files gather in one result that is passed from bundle to bundle. Both walks use an explicit
 * stack in place of recursion, and a folder that cannot be listed counts as empty.
 */
#include "tools/junk/UniversalBinaryScanner.h"

#include "disk/DiskPath.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/apps/InfoPlist.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/fs/RegularFileReading.h"
#include "tools/junk/JunkItemIdentity.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/JunkPaths.h"

#include <QSet>

#include <algorithm>
#include <string>

namespace corvane {

namespace {

constexpr std::size_t headerByteLimit = 4096;
constexpr qint64 minimumBinarySize = 8;
constexpr qint64 cancellationCheckInterval = 250;

const QString contentsFolder = QStringLiteral("Contents");

// The comparison is exact, so a folder named "frameworks" in small letters is not entered.
bool isInspectedBundleFolder(const QString& name)
{
    return name == QLatin1String("Frameworks") || name == QLatin1String("MacOS") || name == QLatin1String("PlugIns");
}

bool isExcludedLibraryName(const QString& name)
{
    return name == QLatin1String("libEGL.dylib") || name == QLatin1String("libGLESv2.dylib")
        || name == QLatin1String("libvk_swiftshader.dylib");
}

// Below the bundle: "Contents", and everything at any depth below its MacOS, Frameworks and
// PlugIns folders.
bool descendsInto(const QStringList& components)
{
    if (components.isEmpty())
        return true;
    if (components.constFirst() != contentsFolder)
        return false;
    return components.size() == 1 || isInspectedBundleFolder(components.at(1));
}

bool isInspectableBinaryPath(const QStringList& components)
{
    // Three components are the least that name a file in a code folder, as in Contents/MacOS/tool;
    // Contents/Info.plist has two and is passed over. The excluded library names are tested
    // against the last component, so they apply at any depth.
    return components.size() >= 3 && components.constFirst() == contentsFolder
        && isInspectedBundleFolder(components.at(1)) && !isExcludedLibraryName(components.constLast());
}

// A listing that throws gives no entries, so one unreadable folder costs its own contents and not
// the rest of the scan.
std::vector<VevirOduzDirectoryEntry> listOrNothing(const VevirOduzDirectoryReading& reader, const QByteArray& path)
{
    try {
        return reader.entries(path);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

struct UniversalBinaryScanner::ApplicationIdentity {
    QString url; // standardized
    std::optional<QString> bundleIdentifier;
    QString displayName;

    static ApplicationIdentity read(const QString& bundlePath)
    {
        // A bundle whose property list cannot be read gets an empty map: it is still listed,
        // without an identifier and under its folder name.
        const QVariantMap info = InfoPlist::readFromBundle(bundlePath).value_or(InfoPlist{}).values;
        const QString lastComponent = bundlePath.mid(bundlePath.lastIndexOf(QLatin1Char('/')) + 1);
        ApplicationIdentity identity;
        identity.url = bundlePath;
        const QVariant identifier = info.value(QStringLiteral("CFBundleIdentifier"));
        // The type is tested first because a QVariant would turn a number into text; a value that
        // is not a string counts as absent.
        if (identifier.typeId() == QMetaType::QString)
            identity.bundleIdentifier = identifier.toString();

        std::optional<QString> listedName;
        const QVariant displayName = info.value(QStringLiteral("CFBundleDisplayName"));
        const auto bundleName = info.constFind(QStringLiteral("CFBundleName"));
        // The display name wins over the bundle name, and the folder name is used when neither is
        // a string. A listed name gets ".app" unless it already ends so: "Notes" becomes
        // "Notes.app".
        if (displayName.typeId() == QMetaType::QString)
            listedName = displayName.toString();
        else if (bundleName != info.constEnd() && bundleName->typeId() == QMetaType::QString)
            listedName = bundleName->toString();
        if (!listedName)
            identity.displayName = lastComponent;
        else
            identity.displayName =
                listedName->endsWith(QLatin1String(".app")) ? *listedName : *listedName + QStringLiteral(".app");
        return identity;
    }
};

UniversalBinaryScanner::UniversalBinaryScanner(QStringList applicationDirectoryURLs,
                                               std::shared_ptr<const VevirOduzDirectoryReading> directoryReader)
    : applicationDirectoryURLs_(std::move(applicationDirectoryURLs))
    , directoryReader_(std::move(directoryReader))
{
}

QList<UniversalBinaryScanner::ApplicationIdentity> UniversalBinaryScanner::installedApplications() const
{
    QList<ApplicationIdentity> applications;
    QSet<QString> listed;
    for (const QString& folder : applicationDirectoryURLs_) {
        // Each configured folder gets its own stack, while the set of listed bundles is shared by
        // all of them.
        QList<QString> pending{junk::standardizedPath(folder)};
        while (!pending.isEmpty()) {
            const QString current = pending.takeLast();
            for (const VevirOduzDirectoryEntry& entry : listOrNothing(*directoryReader_, pathBytes(current))) {
                // A link is never followed and another volume never entered.
                if (entry.name.startsWithDot() || entry.errorCode != 0 || entry.type != VevirOduzEntryType::directory
                    || entry.isMountPoint)
                    continue;
                const QString name = entry.name.toPathText();
                const QString path = junk::appendingComponent(current, name);
                const QString extension = junk::pathExtension(name).toLower();
                if (extension == QLatin1String("app")) {
                    // Configured folders may lie inside one another; a bundle reached through both
                    // the outer and the inner one is taken once, by its path.
                    if (listed.contains(path))
                        continue;
                    listed.insert(path);
                    ApplicationIdentity identity = ApplicationIdentity::read(path);
                    // Only an identifier that was read can exclude a bundle here, so one without
                    // any identifier stays in the list.
                    if (identity.bundleIdentifier && identity.bundleIdentifier->startsWith(QLatin1String("com.apple.")))
                        continue;
                    applications.append(std::move(identity));
                } else if (!junk::bundleExtensions().contains(extension)) {
                    pending.append(path); // packages are not looked into
                }
            }
        }
    }
    // Bundles with equal names stay in the order in which they were found, because the sort is
    // stable.
    std::stable_sort(applications.begin(), applications.end(),
                     [](const ApplicationIdentity& left, const ApplicationIdentity& right) {
                         return standardCompare(left.displayName, right.displayName) < 0;
                     });
    return applications;
}

UniversalBinaryScanResult UniversalBinaryScanner::scan(std::stop_token stop) const
{
    UniversalBinaryScanResult result;
    for (const ApplicationIdentity& application : installedApplications()) {
        // Tested before each bundle, as a bundle with few binaries may never reach the check made
        // inside scanApplication.
        throwIfStopped(stop);
        scanApplication(application, result, stop);
    }
    return result;
}

void UniversalBinaryScanner::scanApplication(const ApplicationIdentity& application, UniversalBinaryScanResult& result,
                                             const std::stop_token& stop) const
{
    // The raw bytes of the path are carried beside its text: listing and reading use the bytes
    // exactly as the folder gave them, while the text serves the items and the name rules.
    struct PendingFolder {
        QByteArray bytesPath;
        QString path;
        QStringList components; // below the bundle
    };
    std::vector<PendingFolder> pending{{pathBytes(application.url), application.url, {}}};
    while (!pending.empty()) {
        // Moved out of the vector before the loop, since a push_back below may reallocate the
        // vector and would leave a reference into it dangling.
        PendingFolder folder = std::move(pending.back());
        pending.pop_back();
        for (const VevirOduzDirectoryEntry& entry : listOrNothing(*directoryReader_, folder.bytesPath)) {
            if (entry.name.startsWithDot() || entry.errorCode != 0)
                continue;
            const QStringList components = folder.components + QStringList{entry.name.toPathText()};
            if (entry.type == VevirOduzEntryType::directory) {
                // Contents/Frameworks/A.framework/Versions is entered because only the first two
                // components decide; Contents/Resources is not.
                if (!entry.isMountPoint && descendsInto(components)) {
                    // A copy, because the folder's own path is still needed for its remaining
                    // entries.
                    QByteArray bytesPath = folder.bytesPath;
                    appendPathComponent(bytesPath, entry.name.bytes());
                    pending.push_back({std::move(bytesPath),
                                       junk::appendingComponent(folder.path, components.constLast()), components});
                }
                continue;
            }
            // The date must be present because it is dereferenced below for both the identifier
            // and the item.
            if (entry.type != VevirOduzEntryType::file || !isInspectableBinaryPath(components)
                || entry.logicalSize < minimumBinarySize || !entry.modificationDate)
                continue;

            // Counted before the file is opened, so files that cannot be read or are not universal
            // are included. The count runs on across bundles: 249 files in one and a single file
            // in the next bring it to the stop check at 250.
            ++result.inspectedFileCount;
            if (result.inspectedFileCount % cancellationCheckInterval == 0)
                throwIfStopped(stop);

            QByteArray bytesPath = folder.bytesPath;
            appendPathComponent(bytesPath, entry.name.bytes());
            std::string header;
            // The length is tested again because the listed size is older than this read, and the
            // file may have become shorter in between.
            if (readRegularFileStart(bytesPath.constData(), headerByteLimit, &header) != 0
                || header.size() < static_cast<std::size_t>(minimumBinarySize))
                continue;
            // The slices are checked against the size from the listing, not against the number of
            // bytes just read, which is at most 4,096.
            const std::optional<UniversalBinaryInspection> inspection =
                inspector_.inspect(QByteArray::fromStdString(header), entry.logicalSize);
            if (!inspection)
                continue;

            const QString path = junk::appendingComponent(folder.path, components.constLast());
            JunkCleanupItem item;
            if (entry.hasNativeIdentity) {
                const ResourceIdentifierTexts texts =
                    resourceIdentifierTexts(entry.deviceIdentifier, entry.fileIdentifier);
                item.volumeIdentifier = texts.volumeIdentifier;
                item.fileIdentifier = texts.fileIdentifier;
            }
            // With both identifiers known, the key does not depend on the path, so a file moved
            // within its volume keeps it; otherwise the path stands in.
            const QString identityKey = item.volumeIdentifier && item.fileIdentifier
                ? *item.volumeIdentifier + QLatin1Char(':') + *item.fileIdentifier
                : path;
            // The removable bytes and the date go in as well, so a binary changed by an update
            // does not pass for the one found earlier.
            item.id = junkItemIdentifier(identityKey, inspection->removableBytes, *entry.modificationDate);
            item.url = path;
            item.category = JunkCleanupCategory::universalBinaries;
            item.displayName = shownPathText(components.constLast()) + QStringLiteral(" \u2014 ")
                + inspection->removableArchitectures.join(QStringLiteral(", "));
            item.displayPath = shownPathText(components.join(QLatin1Char('/')));
            // The size of the item is what the other slices take, not the file's size, which goes
            // into the installed footprint. A file of 100 MB with 45 MB of x86_64 code shows 45 MB
            // here and 100 MB there.
            item.logicalSize = inspection->removableBytes;
            item.allocatedSize = 0;
            item.modificationDate = *entry.modificationDate;
            item.ownerBundleIdentifier = application.bundleIdentifier;
            // Set on every item without condition; this scanner only reports and changes no
            // binary.
            item.cleanupBlockReason = QStringLiteral(
                "Read-only investigation: binary thinning remains disabled until "
                "code-signature, Rosetta, update, and rollback behavior is validated.");
            // Grouping goes by bundle path, so two applications with the same shown name remain
            // separate groups.
            item.groupIdentifier = application.url;
            item.groupDisplayName = shownPathText(application.displayName);
            item.groupSubtitle = QStringLiteral("Keeps ") + inspection->keptArchitecture + QStringLiteral(" \u00B7 ")
                + shownPathText(application.displayName);
            item.iconBundleIdentifier = application.bundleIdentifier;
            item.installedFootprintBytes = inspection->fileSize;
            item.itemKind = JunkCleanupItemKind::regularFile();
            result.items.append(std::move(item));
        }
    }
}

} // namespace corvane
