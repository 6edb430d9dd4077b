/*
 * Turns the platform's listing records into directory entries whose names share one copied block,
 * so they do not depend on the listing's memory. Both convert and visitBulkListing take that copy
 * first, skip records without a name and pass the rest through fillEntry. There the fields common
 * to the readers are set, then a fill function adds or overrides what differs between them. A list
 * is built by convert, while visitBulkListing refills a single entry.
 */
#include "disk/ListingConversion.h"

namespace corvane {

namespace {

VevirOduzEntryType typeOfKind(std::uint8_t kind)
{
    switch (kind) {
    case BulkEntryKindRegularFile:
        return VevirOduzEntryType::file;
    case BulkEntryKindDirectory:
        return VevirOduzEntryType::directory;
    case BulkEntryKindSymbolicLink:
        return VevirOduzEntryType::symbolicLink;
    // An unknown kind is kept as other rather than dropped.
    default:
        return VevirOduzEntryType::other;
    }
}

// One shared copy of every name; entries refer to their part of it.
QByteArray nameBlockOf(const BulkDirectoryListing& listing)
{
    if (listing.count == 0 || listing.names == nullptr)
        return {};
    const BulkDirectoryEntry& last = listing.entries[listing.count - 1];
    // The last record marks the end of the used bytes, so its name must lie furthest into the
    // block: a last name at offset 2 with length 2 gives 5 bytes, one past the name included.
    const qsizetype used = (last.name - listing.names) + last.nameLength + 1;
    return QByteArray(listing.names, used);
}

// Sets every field a listing provides; `fill` adds what the reader trusts of it.
template <typename Fill>
void fillEntry(const BulkDirectoryEntry& record, const QByteArray& block, const BulkDirectoryListing& listing,
               Fill fill, VevirOduzDirectoryEntry& entry)
{
    // Offsets into the listing's names hold for the copy too, since both start at the same byte.
    entry.name = EntryName(block, record.name - listing.names, record.nameLength);
    entry.type = typeOfKind(record.kind);
    entry.deviceIdentifier = record.device;
    entry.fileIdentifier = record.fileIdentifier;
    entry.hasNativeIdentity = true;
    entry.linkCount = record.linkCount;
    entry.allocatedSize = record.allocatedSize < 0 ? 0 : record.allocatedSize;
    entry.mayShareBlocks = record.mayShareBlocks;
    // Runs last so that fill can override the values above, as entriesFromKindListing does with
    // hasNativeIdentity.
    fill(record, entry);
}

bool hasName(const BulkDirectoryEntry& record)
{
    return record.name != nullptr && record.nameLength != 0;
}

template <typename Fill>
std::vector<VevirOduzDirectoryEntry> convert(const BulkDirectoryListing& listing, Fill fill)
{
    std::vector<VevirOduzDirectoryEntry> entries;
    // An upper bound, as records without a name are skipped.
    entries.reserve(static_cast<std::size_t>(listing.count));
    const QByteArray block = nameBlockOf(listing);
    for (std::int64_t index = 0; index < listing.count; ++index) {
        const BulkDirectoryEntry& record = listing.entries[index];
        if (hasName(record))
            fillEntry(record, block, listing, fill, entries.emplace_back());
    }
    return entries;
}

// Assigns its fields on every call, an unknown date as nullopt, because visitBulkListing reuses
// one entry and a skipped field would keep the previous child's value.
void fillFromBulk(const BulkDirectoryEntry& record, VevirOduzDirectoryEntry& entry)
{
    entry.isMountPoint = record.isMountPoint;
    entry.errorCode = static_cast<qint32>(record.errorCode);
    entry.logicalSize = record.logicalSize < 0 ? 0 : record.logicalSize;
    // A time at or before 1970 is how file systems say "unknown".
    entry.modificationDate = record.modificationSeconds > 0
        ? std::optional(FileTimestamp{record.modificationSeconds, record.modificationNanoseconds})
        : std::nullopt;
    // Creation and access times are taken in whole seconds, so their nanosecond part is 0.
    entry.creationDate =
        record.creationSeconds > 0 ? std::optional(FileTimestamp{record.creationSeconds, 0}) : std::nullopt;
    entry.accessDate = record.accessSeconds > 0 ? std::optional(FileTimestamp{record.accessSeconds, 0}) : std::nullopt;
    entry.flags = record.flags;
}

} // namespace

std::vector<VevirOduzDirectoryEntry> entriesFromBulkListing(const BulkDirectoryListing& listing)
{
    return convert(listing, fillFromBulk);
}

void visitBulkListing(const BulkDirectoryListing& listing,
                      const std::function<void(const VevirOduzDirectoryEntry&)>& visit)
{
    const QByteArray block = nameBlockOf(listing);
    VevirOduzDirectoryEntry entry;
    for (std::int64_t index = 0; index < listing.count; ++index) {
        const BulkDirectoryEntry& record = listing.entries[index];
        if (!hasName(record))
            continue;
        fillEntry(record, block, listing, fillFromBulk, entry);
        // The entry is overwritten on the next turn, so a visitor must copy what it wants to keep.
        visit(entry);
    }
}

std::vector<VevirOduzDirectoryEntry> entriesFromKindListing(const BulkDirectoryListing& listing)
{
    return convert(listing, [](const BulkDirectoryEntry& record, VevirOduzDirectoryEntry& entry) {
        fillFromBulk(record, entry);
        entry.hasNativeIdentity = record.device != 0;
    });
}

std::vector<VevirOduzDirectoryEntry> entriesFromEntryByEntryListing(const BulkDirectoryListing& listing)
{
    // The slow path reads no mount state, flags, birth or access time, and a child
    // it could not examine already failed the listing.
    return convert(listing, [](const BulkDirectoryEntry& record, VevirOduzDirectoryEntry& entry) {
        entry.logicalSize = record.logicalSize >= 1 ? record.logicalSize : 0;
        // Set without a test for 0, unlike the bulk path: a zero time becomes a date at the start
        // of 1970, not nullopt.
        entry.modificationDate = FileTimestamp{record.modificationSeconds, record.modificationNanoseconds};
    });
}

} // namespace corvane
