#pragma once

#include "disk/VevirOduzDirectoryEntry.h"

#include <vector>

class QByteArray;

namespace corvane {

// Lists the immediate children of one directory ("." and ".." never, links never
// followed), in the order the file system returns them. Blocks the calling thread;
// never call it on the GUI thread. Implementations hold no state and may be shared
// between threads.
class VevirOduzDirectoryReading {
public:
    virtual ~VevirOduzDirectoryReading() = default;

    // Throws VevirOduzDirectoryReaderError (or the reader's own error) when the
    // directory cannot be listed; nothing partial is ever returned.
    virtual std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const = 0;
};

} // namespace corvane
