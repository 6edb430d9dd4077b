#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

#include <optional>

namespace corvane {

struct FileInventoryRecord;

// The device and inode a scan recorded for the item, which its fresh preflight compared with
// the disk; nothing when the record lacks them or they are not unsigned decimal text.
std::optional<FileIdentity> recordedIdentity(const FileInventoryRecord& record);
// The same from the two texts as a record of the recovery database keeps them.
std::optional<FileIdentity> recordedIdentity(const std::optional<QString>& volumeIdentifier,
                                             const std::optional<QString>& fileResourceIdentifier);

} // namespace corvane
