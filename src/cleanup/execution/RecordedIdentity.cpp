/*
 * Rebuilds a file's device and inode numbers from recorded text, giving nothing unless both are
 * present and parse.
 */
#include "cleanup/execution/RecordedIdentity.h"

#include "storage/FileInventoryRecord.h"

namespace corvane {

std::optional<FileIdentity> recordedIdentity(const FileInventoryRecord& record)
{
    return recordedIdentity(record.volumeIdentifier, record.fileResourceIdentifier);
}

std::optional<FileIdentity> recordedIdentity(const std::optional<QString>& volumeIdentifier,
                                             const std::optional<QString>& fileResourceIdentifier)
{
    if (!volumeIdentifier || !fileResourceIdentifier)
        return std::nullopt;
    bool deviceOk = false;
    bool inodeOk = false;
    // A failed parse yields 0, so the flags tell it from a real 0: "2049" and "131" are accepted,
    // "2049" and "12a" are not.
    const FileIdentity identity{volumeIdentifier->toULongLong(&deviceOk),
                                fileResourceIdentifier->toULongLong(&inodeOk)};
    if (!deviceOk || !inodeOk)
        return std::nullopt;
    return identity;
}

} // namespace corvane
