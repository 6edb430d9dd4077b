#pragma once

#include "disk/VevirOduzDirectoryEntry.h"

#include <functional>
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

    using EntryVisitor = std::function<void(const VevirOduzDirectoryEntry&)>;

    // The same listing handed over one entry at a time, in order, and only once the whole
    // directory has been read: it throws as entries() does, before the first visit. The
    // entry lives for the call only. Readers that can do without building the list
    // override it.
    virtual void visitEntries(const QByteArray& directoryPath, const EntryVisitor& visit) const
    {
        for (const VevirOduzDirectoryEntry& entry : entries(directoryPath))
            visit(entry);
    }
};

} // namespace corvane
