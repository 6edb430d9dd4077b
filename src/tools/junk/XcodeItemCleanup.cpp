// The removal of one Xcode finding after a fresh look at it.

#include "tools/junk/XcodeJunkScanner.h"

#include "cleanup/removal/RemovalError.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/XcodeJunkIdentity.h"
#include "tools/junk/XcodeJunkLocations.h"
#include "tools/junk/XcodeSimulatorRuntimeCommandService.h"

#include <string>
#include <vector>

namespace corvane {

namespace {

const QString changedSentence = QStringLiteral("The Xcode item changed after the scan.");
const QString runtimeChangedSentence = QStringLiteral("The simulator runtime changed after the scan.");

// The byte count defaults to zero, so skipped and failed outcomes report nothing as reclaimed;
// only a deleted outcome passes a figure.
JunkCleanupOutcome outcome(const JunkCleanupItem& item, JunkCleanupOutcomeDisposition disposition, QString message,
                           qint64 bytes = 0)
{
    return {item.id, disposition, bytes, std::move(message)};
}

JunkCleanupOutcome skippedXcodeItem(const JunkCleanupItem& item, QString message)
{
    return outcome(item, JunkCleanupOutcomeDisposition::skipped, std::move(message));
}

} // namespace

// Tries the approved locations in order and returns the first that holds the item: for
// xcodeCaches, a folder directly in DerivedData matches the first location, one directly in
// Caches/com.apple.dt.Xcode the second. The list for simulator runtimes is empty, so they get no
// root here.
std::optional<QString> XcodeJunkScanner::allowedRoot(JunkCleanupCategory category, const QString& itemURL) const
{
    for (const QString& location : junk::XcodeLocations(libraryURL_).approved(category)) {
        if (junk::xcodePlacementHolds(itemURL, location, category))
            return location;
    }
    return std::nullopt;
}

// Rejects other categories and a running Xcode before it looks at the item, then picks the route
// by item kind: runtimes go through the runtime provider, folders through an opened handle.
JunkCleanupOutcome XcodeJunkScanner::clean(const JunkCleanupItem& item,
                                           const RunningBundleIdentifierSnapshot& runningBundleIdentifiers,
                                           std::stop_token stop) const
{
    if (!junk::isXcodeCategory(item.category))
        return skippedXcodeItem(item, QStringLiteral("This is not an approved Xcode cleanup candidate."));
    if (isXcodeRunning(runningBundleIdentifiers))
        return skippedXcodeItem(item, QStringLiteral("Quit Xcode and scan again before cleaning this item."));
    switch (item.itemKind.value) {
    // A single file has no removal route, so it drops to the refusal after the switch.
    case JunkCleanupItemKind::Value::regularFile:
        break;
    case JunkCleanupItemKind::Value::simulatorRuntime:
        // Kind and category must agree; otherwise an item filed under, say, archives could delete
        // a runtime.
        if (item.category != JunkCleanupCategory::xcodeSimulatorRuntimes)
            return skippedXcodeItem(item, QStringLiteral("The simulator runtime identity no longer matches."));
        return cleanRuntime(item, std::move(stop));
    // A folder filed under simulator runtimes is stopped inside, because allowedRoot finds no
    // location for that category.
    case JunkCleanupItemKind::Value::directoryTree:
        return cleanFolder(item, std::move(stop));
    }
    return skippedXcodeItem(item, QStringLiteral("The Xcode item does not use an approved cleanup strategy."));
}

// Works from the cheap checks to the irreversible step: placement, identity, opened handle, fresh
// measurement, permission, removal, then a look whether the name is gone. Any mismatch before the
// removal skips the item and leaves the folder untouched.
JunkCleanupOutcome XcodeJunkScanner::cleanFolder(const JunkCleanupItem& item, std::stop_token stop) const
{
    const std::optional<QString> root = allowedRoot(item.category, item.url);
    if (!root || !junk::xcodePlacementHolds(item.url, *root, item.category))
        return skippedXcodeItem(item, changedSentence);
    const std::optional<QStringList> components = junk::relativeComponents(item.url, *root);
    // Identity texts that are not in the "native:" form yield no identity, and without one there
    // is nothing to compare the opened folder with, so the item is skipped.
    const std::optional<FileIdentity> identity = junk::xcodeNativeIdentity(item.volumeIdentifier, item.fileIdentifier);
    if (!components || !identity)
        return skippedXcodeItem(item, changedSentence);

    // Opened from the approved location one folder at a time: no link on the way or at the
    // item, no other mount, and the very folder the scan measured. Removal goes through this
    // handle, so a swap after the checks cannot redirect it.
    std::vector<std::string> names;
    for (const QString& component : *components)
        names.push_back(pathBytes(component).toStdString());
    SafeRemovalError openError;
    const std::optional<ResolvedItemHandle> handle =
        ResolvedItemHandle::open(pathBytes(*root).toStdString(), names, *identity, &openError);
    if (!handle)
        return skippedXcodeItem(item, changedSentence);

    const QString path = junk::standardizedPath(item.url);
    // The measurement goes by path, not through the handle. Comparing its volume and file
    // identifiers with the item's ties it to the folder the handle was opened for. Both sizes must
    // match to the byte, while the modification date may differ by up to the tolerance of
    // withinOneMillisecond.
    const std::optional<DirectorySnapshot> fresh = snapshot(path, std::move(stop));
    if (!fresh || fresh->logicalBytes != item.logicalSize || fresh->allocatedBytes != item.allocatedSize
        || !withinOneMillisecond(fresh->modificationDate, item.modificationDate)
        || fresh->volumeIdentifier != item.volumeIdentifier || fresh->fileIdentifier != item.fileIdentifier)
        return skippedXcodeItem(item, changedSentence);

    if (!isDeletable_(path))
        return skippedXcodeItem(item, QStringLiteral("The item is no longer deletable with current permissions."));
    // The private size from the scan wins whenever it is present, even if it is zero. Without it,
    // 8,192 allocated bytes count as 8,192, while a folder with 0 allocated and 300 logical bytes
    // counts as 300.
    const qint64 bytes = item.privateBytes ? *item.privateBytes
        : fresh->allocatedBytes >= 1       ? fresh->allocatedBytes
                                           : fresh->logicalBytes;
    // Failure arrives in two ways: a thrown AppError means the removal never started, a returned
    // error means it was attempted and failed.
    std::optional<SafeRemovalError> error;
    try {
        error = removeItem_(*handle, bytes);
    } catch (const AppError& refused) {
        // The deletion could not be written down, so it did not begin.
        return outcome(item, JunkCleanupOutcomeDisposition::failed, refused.description());
    }
    if (error)
        return outcome(item, JunkCleanupOutcomeDisposition::failed,
                       RemovalError(RemovalError::Action::delete_, *error).description());
    // Looks up the name in the parent folder the handle holds open rather than resolving the path
    // again. Any entry of that name turns the reported success into a failure.
    if (entryNameTaken(handle->parentDescriptor(), handle->name().c_str()))
        return outcome(item, JunkCleanupOutcomeDisposition::failed,
                       QStringLiteral("macOS reported success, but the item still exists."));
    return outcome(item, JunkCleanupOutcomeDisposition::deleted,
                   QStringLiteral("Deleted after a fresh Xcode-item safety check."), bytes);
}

// Compares the item with a fresh list from the provider and then deletes by identifier; the
// backing image is compared by path only and never removed directly.
JunkCleanupOutcome XcodeJunkScanner::cleanRuntime(const JunkCleanupItem& item, std::stop_token stop) const
{
    QList<XcodeSimulatorRuntimeRecord> records;
    try {
        // The token is copied here because the deletion below still needs it. A listing that
        // throws leads to a skip, since nothing has been deleted yet.
        records = runtimeProvider_->listRuntimes(stop);
    } catch (...) {
        return skippedXcodeItem(item, runtimeChangedSentence);
    }
    const QString& identifier = item.itemKind.identifier;
    // The end iterator means the runtime is no longer listed. The condition below must test for it
    // first, because its later terms dereference the record.
    const auto record =
        std::find_if(records.cbegin(), records.cend(), [&identifier](const XcodeSimulatorRuntimeRecord& candidate) {
            return candidate.identifier == identifier;
        });
    // The fresh record must report exactly this size, which is also the figure returned after the
    // deletion.
    const qint64 size = item.reclaimableBytes();
    // An identifier the tool could take for an option is never handed to it.
    if (record == records.cend() || !XcodeSimulatorRuntimeCommandService::isPassableIdentifier(record->identifier)
        || item.groupIdentifier != record->runtimeIdentifier
        || junk::standardizedPath(record->backingImageURL) != item.url || record->reclaimableBytes != size
        || !record->isDeletable)
        return skippedXcodeItem(item, runtimeChangedSentence);

    // From here on an exception counts as failed, not skipped, because the deletion was requested.
    // A normal return counts as success.
    try {
        runtimeProvider_->deleteRuntime(record->identifier, std::move(stop));
    } catch (...) {
        return outcome(item, JunkCleanupOutcomeDisposition::failed, describeCurrentException());
    }
    return outcome(item, JunkCleanupOutcomeDisposition::deleted,
                   QStringLiteral("Removed through Xcode’s simulator runtime manager."), size);
}

} // namespace corvane
