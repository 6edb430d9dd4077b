/*
 * Copies a bulk directory listing into a list of children that owns its data, and extracts the
 * extension by which a caller can pick among them.
 */
#include "tools/applications/FolderChildren.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/BulkDirectoryListing.h"

namespace corvane {

namespace {

// A kind without a counterpart becomes other, so isPlainDirectory is false for it.
ItemKind itemKind(std::uint8_t kind)
{
    switch (kind) {
    case BulkEntryKindRegularFile:
        return ItemKind::regularFile;
    case BulkEntryKindDirectory:
        return ItemKind::directory;
    case BulkEntryKindSymbolicLink:
        return ItemKind::symbolicLink;
    default:
        return ItemKind::other;
    }
}

} // namespace

int listFolderChildren(const QString& folder, HiddenEntries hidden, QList<FolderChild>* children)
{
    // Cleared before the listing, so a failure leaves an empty list and not the children of an
    // earlier call.
    children->clear();
    BulkDirectoryListing listing{};
    std::int32_t error = 0;
    if (listDirectoryBulk(pathBytes(folder).constData(), &listing, &error) != 0)
        return error;
    children->reserve(static_cast<qsizetype>(listing.count));
    for (std::int64_t index = 0; index < listing.count; ++index) {
        const BulkDirectoryEntry& entry = listing.entries[index];
        if (hidden == HiddenEntries::skip && entry.name[0] == '.')
            continue;
        FolderChild child;
        child.name = pathText(QByteArray(entry.name, entry.nameLength));
        child.kind = itemKind(entry.kind);
        // A child that could not be read stays in the list with its own errno; it does not fail
        // the listing.
        child.errorCode = static_cast<int>(entry.errorCode);
        child.identity = {entry.device, entry.fileIdentifier};
        child.logicalSize = entry.logicalSize;
        child.allocatedSize = entry.allocatedSize;
        children->append(std::move(child));
    }
    // Must come after the loop, which reads names out of the listing's entries.
    freeDirectoryListing(&listing);
    return 0;
}

QString lowerCasedExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers no dot (-1) and only a leading one (0): ".app" has no extension, while "a.tar.gz"
    // gives "gz".
    if (dot <= 0)
        return {};
    return name.mid(dot + 1).toLower();
}

} // namespace corvane
