/*
 * Finds application bundles directly inside the configured roots, and separately measures one of
 * them. Listing is the cheap pass: it opens each bundle, resolves a descriptor and reports it with
 * sizes still at zero. measuredSummary later takes such a descriptor, walks the bundle and, if the
 * scope asks for it, the Library places the locator names for it. The functions for running
 * identifiers and folder listing are replaceable members, which make fills with the production
 * ones.
 */
#include "tools/applications/InstalledApplicationInventoryService.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/removal/FileReadError.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/ApplicationDataCategory.h"
#include "tools/applications/ApplicationRelatedDataLocator.h"
#include "tools/applications/FastAllocatedSize.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace corvane {

namespace {

// False for a path whose attributes cannot be read, a missing one included, and for a symbolic
// link, even one that leads to a folder.
bool isPlainDirectory(const QString& path)
{
    ItemAttributes attributes;
    return readItemAttributes(pathBytes(path).constData(), &attributes) == 0 && attributes.kind == ItemKind::directory;
}

// A missing key yields an invalid variant, so it fails the type test just as a number or a list
// does; nothing is converted to text.
std::optional<QString> textValue(const InfoPlist& info, const QString& key)
{
    const QVariant value = info.values.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

InstalledApplicationInventoryService InstalledApplicationInventoryService::make(QStringList applicationRoots,
                                                                                QString libraryRoot,
                                                                                RelatedDataScope relatedData)
{
    InstalledApplicationInventoryService service;
    service.applicationRoots = std::move(applicationRoots);
    service.libraryRoot = std::move(libraryRoot);
    service.relatedData = relatedData;
    service.runningBundleIdentifiers = [] { return readRunningBundleIdentifiers().value_or(QSet<QString>()); };
    service.listFolder = [](const QString& folder, QList<FolderChild>* children) {
        // Skipping hidden entries means a bundle named ".Viewer.app" is not listed.
        return listFolderChildren(folder, HiddenEntries::skip, children);
    };
    return service;
}

QString InstalledApplicationInventoryService::applicationDisplayName(const ApplicationBundle& bundle,
                                                                     const QString& bundlePath)
{
    if (const std::optional<QString> name = textValue(bundle.info, QStringLiteral("CFBundleDisplayName")))
        return *name;
    if (const std::optional<QString> name = textValue(bundle.info, QStringLiteral("CFBundleName")))
        return *name;
    // The complete base name drops only the last extension: "Viewer 2.1.app" gives "Viewer 2.1",
    // where the plain base name would stop at "Viewer 2".
    return QFileInfo(bundlePath).completeBaseName();
}

QList<InstalledApplicationSummary> InstalledApplicationInventoryService::installedApplications(
    const std::function<void(const InstalledApplicationSummary&)>& onDiscovered) const
{
    // Read once for the whole call, so every application is judged against the same snapshot. An
    // unset function counts as nothing running.
    const QSet<QString> running = runningBundleIdentifiers ? runningBundleIdentifiers() : QSet<QString>();
    // Shared by all roots, so a root given twice, or in two spellings that standardize alike,
    // yields its applications once.
    QSet<QString> seen;
    QList<InstalledApplicationSummary> result;
    for (const QString& rootPath : applicationRoots) {
        const QString root = standardizedPath(rootPath);
        // A root that does not exist is passed over and the remaining roots are still searched.
        if (!isPlainDirectory(root))
            continue;
        QList<FolderChild> children;
        // Unlike runningBundleIdentifiers, listFolder has no fallback: calling it unset throws
        // std::bad_function_call.
        if (const int error = listFolder(root, &children); error != 0)
            throw FileReadError(root, error);

        QList<std::pair<QString, FolderChild>> applications;
        for (const FolderChild& child : children) {
            if (lowerCasedExtension(child.name) == QLatin1StringView("app"))
                applications.append({root + QLatin1Char('/') + child.name, child});
        }
        // Sorted before any bundle is opened, so onDiscovered gets a root's applications in path
        // order, whatever order the folder listing had.
        std::sort(applications.begin(), applications.end(),
                  [](const auto& left, const auto& right) { return standardCompare(left.first, right.first) < 0; });

        for (const auto& [path, child] : applications) {
            const QString bundlePath = standardizedPath(path);
            if (seen.contains(bundlePath))
                continue;
            // Marked before the checks below, so a path that is passed over is not tried again
            // under a later root.
            seen.insert(bundlePath);
            if (child.errorCode == ENOENT)
                continue;
            if (child.errorCode != 0)
                throw FileReadError(bundlePath, child.errorCode);
            // A plain file or a symbolic link named like an application ends here.
            if (child.kind != ItemKind::directory)
                continue;
            const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
            if (!bundle)
                continue;
            const QString identifier = bundle->info.bundleIdentifier();
            // An empty identifier never counts as running, even if the running set were to hold an
            // empty text.
            const bool isRunning = !identifier.isEmpty() && running.contains(identifier);
            std::optional<InstalledApplicationDescriptor> descriptor = metadataResolver.resolve(
                bundlePath, *bundle, applicationDisplayName(*bundle, bundlePath), isRunning, {});
            if (!descriptor)
                continue;
            InstalledApplicationSummary summary;
            summary.application = std::move(*descriptor);
            result.append(summary);
            // Runs on the calling thread before the next bundle is opened, so a slow callback
            // holds up the listing.
            if (onDiscovered)
                onDiscovered(summary);
        }
    }
    // The callback order was by root and then path; the returned list is ordered afresh across all
    // roots, with the path deciding between two applications of the same name.
    std::stable_sort(result.begin(), result.end(), [](const auto& left, const auto& right) {
        const int byName = standardCompare(left.application.displayName, right.application.displayName);
        if (byName != 0)
            return byName < 0;
        return standardCompare(left.application.bundleURL, right.application.bundleURL) < 0;
    });
    return result;
}

std::optional<InstalledApplicationSummary>
InstalledApplicationInventoryService::measuredSummary(const InstalledApplicationDescriptor& application,
                                                      const std::stop_token& stop) const
{
    const std::optional<FastAllocatedSize::Result> bundle =
        FastAllocatedSize::measure(pathBytes(application.bundleURL), stop);
    // Without the bundle's size there is no summary at all, whereas a Library place that cannot be
    // measured is only left out.
    if (!bundle)
        return std::nullopt;
    InstalledApplicationSummary summary;
    summary.application = application;
    summary.applicationSize = bundle->bytes;
    summary.applicationContainsSymbolicLinks = bundle->containsSymbolicLink;
    summary.sizesAreCalculated = true;
    if (relatedData == RelatedDataScope::withLibraryData) {
        const ApplicationRelatedDataLocator locator{standardizedPath(libraryRoot)};
        for (const ApplicationRelatedDataLocation& location : locator.locations(application)) {
            const QByteArray path = pathBytes(location.url);
            ItemAttributes attributes;
            // A missing path would measure as 0 bytes and still raise the location count, so its
            // existence is checked first. A place that is itself a link is left out here, a
            // container too.
            if (readItemAttributes(path.constData(), &attributes) != 0 || attributes.kind == ItemKind::symbolicLink)
                continue;
            const std::optional<FastAllocatedSize::Result> place = FastAllocatedSize::measure(path, stop);
            if (!place)
                continue;
            // As the uninstaller judges it: a link met inside keeps the place out, but for the
            // containers, which are taken whole; a size it would not free is not the app's.
            const bool takenWhole = location.category == ApplicationDataCategory::container
                || location.category == ApplicationDataCategory::groupContainer;
            // A cache folder of 5 MB with one link inside adds nothing, neither bytes nor a
            // location; a container of the same content adds its 5 MB and counts as one.
            if (place->containsSymbolicLink && !takenWhole)
                continue;
            summary.relatedDataSize += place->bytes;
            // An existing place of 0 bytes still counts as a location.
            summary.relatedDataLocationCount += 1;
        }
    }
    return summary;
}

} // namespace corvane
