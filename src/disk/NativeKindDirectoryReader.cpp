/*
 * Lists a directory by kinds through the platform layer; the conversion marks entries with device
 * 0 as lacking a native identity, and a failed listing throws with its path and error.
 */
#include "disk/NativeKindDirectoryReader.h"

#include "disk/ListingConversion.h"
#include "disk/VevirOduzDirectoryReaderError.h"

namespace corvane {

std::vector<VevirOduzDirectoryEntry> NativeKindDirectoryReader::entries(const QByteArray& directoryPath) const
{
    OwnedBulkListing owned;
    std::int32_t error = 0;
    if (listDirectoryKindsAndFolders(directoryPath.constData(), &owned.listing, &error) != 0)
        throw VevirOduzDirectoryReaderError(directoryPath, error);
    return entriesFromKindListing(owned.listing);
}

} // namespace corvane
