#include "disk/NativeBulkDirectoryReader.h"

#include "disk/ListingConversion.h"
#include "disk/VevirOduzDirectoryReaderError.h"

namespace corvane {

std::vector<VevirOduzDirectoryEntry> NativeBulkDirectoryReader::entries(const QByteArray& directoryPath) const
{
    OwnedBulkListing owned;
    std::int32_t error = 0;
    if (listDirectoryBulk(directoryPath.constData(), &owned.listing, &error) != 0)
        throw VevirOduzDirectoryReaderError(directoryPath, error);
    return entriesFromBulkListing(owned.listing);
}

} // namespace corvane
