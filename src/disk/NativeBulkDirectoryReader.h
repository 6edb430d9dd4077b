#pragma once

#include "disk/VevirOduzDirectoryReading.h"

namespace corvane {

// The fast reader: one bulk listing per directory, identity and sizes included.
// Refuses a directory path that is itself a symbolic link (ENOTDIR).
class NativeBulkDirectoryReader final : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override;
    void visitEntries(const QByteArray& directoryPath, const EntryVisitor& visit) const override;
};

} // namespace corvane
