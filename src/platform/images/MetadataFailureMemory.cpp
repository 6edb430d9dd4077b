/*
 * Looks up a file's current fstat state among past failures and calls the reader only on a miss,
 * storing a new failure under that same state.
 */
#include "platform/images/MetadataFailureMemory.h"

#include <sys/stat.h>

namespace corvane {

MetadataFailureMemory::MetadataFailureMemory(Reader reader, qsizetype capacity)
    : reader_(std::move(reader))
    , capacity_(capacity)
{
}

MetadataFailureMemory& MetadataFailureMemory::shared()
{
    static MetadataFailureMemory memory(&readEmbeddedMetadata);
    return memory;
}

std::optional<EmbeddedMetadata> MetadataFailureMemory::read(int descriptor, MetadataContainer container)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    const FileState state{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                          qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec)};
    {
        const std::lock_guard lock(mutex_);
        if (failed_.contains(state))
            return std::nullopt;
    }
    // The mutex is free while the reader runs, so a slow file holds up no other thread. Two
    // threads may then both read one failing file; the set still keeps a single entry.
    std::optional<EmbeddedMetadata> metadata = reader_(descriptor, qint64(status.st_size), container);
    if (!metadata) {
        const std::lock_guard lock(mutex_);
        if (qsizetype(failed_.size()) < capacity_)
            failed_.insert(state);
    }
    return metadata;
}

} // namespace corvane
