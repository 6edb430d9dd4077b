#pragma once

#include "disk/VevirOduzDirectoryReading.h"

namespace corvane {

// The slow reader: one look per child. Used where the bulk listing cannot read a
// directory. Entries keep the file system's identity and link counts, so hard links
// and devices are still recognised; they carry no mount state, error codes, flags,
// birth or access times. One child that cannot be examined fails the directory.
class FoundationDirectoryReader final : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override;
};

} // namespace corvane
