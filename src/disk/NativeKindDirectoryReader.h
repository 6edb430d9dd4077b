#pragma once

#include "disk/VevirOduzDirectoryReading.h"

namespace corvane {

// The quick reader, for walks that decide from names and kinds and read what they keep on their
// own: kinds come from the directory records, and only folders (for mount points) and entries
// whose record gives no kind are examined. Files and links carry no sizes, dates or device, and
// no native identity. Refuses a directory path that is itself a symbolic link (ENOTDIR).
class NativeKindDirectoryReader final : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override;
};

} // namespace corvane
