#include "cleanup/execution/RecordedIdentity.h"

#include "storage/FileInventoryRecord.h"

namespace corvane {

std::optional<FileIdentity> recordedIdentity(const FileInventoryRecord& record)
{
    if (!record.volumeIdentifier || !record.fileResourceIdentifier)
        return std::nullopt;
    bool deviceOk = false;
    bool inodeOk = false;
    const FileIdentity identity{record.volumeIdentifier->toULongLong(&deviceOk),
                                record.fileResourceIdentifier->toULongLong(&inodeOk)};
    if (!deviceOk || !inodeOk)
        return std::nullopt;
    return identity;
}

} // namespace corvane
