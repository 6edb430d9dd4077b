/*
 * Lists a directory child by child through the platform layer and converts the result; owned frees
 * the platform's memory on return and also when a failed listing throws.
 */
#include "disk/FoundationDirectoryReader.h"

#include "disk/ListingConversion.h"
#include "disk/VevirOduzDirectoryReaderError.h"
#include "platform/fs/EntryByEntryListing.h"

namespace corvane {

std::vector<VevirOduzDirectoryEntry> FoundationDirectoryReader::entries(const QByteArray& directoryPath) const
{
    OwnedBulkListing owned;
    std::int32_t error = 0;
    if (listDirectoryEntryByEntry(directoryPath.constData(), &owned.listing, &error) != 0)
        throw VevirOduzDirectoryReaderError(directoryPath, error);
    return entriesFromEntryByEntryListing(owned.listing);
}

} // namespace corvane
