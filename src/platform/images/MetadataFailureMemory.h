#pragma once

#include "platform/images/EmbeddedMetadata.h"

#include <QtGlobal>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

namespace corvane {

// The picture files whose metadata could not be read, each under the state it failed in (device,
// inode, size and modification time), so that a rescan does not read them again until they
// change: a file that failed fails the same way while unchanged, and a hostile one may cost a
// great deal each time. Holds at most `capacity` files; past that, further failures are read
// again. Any thread.
class MetadataFailureMemory {
public:
    // The metadata of the file on a descriptor, as readEmbeddedMetadata reads it.
    using Reader =
        std::function<std::optional<EmbeddedMetadata>(int descriptor, qint64 size, MetadataContainer container)>;
    static constexpr qsizetype defaultCapacity = 100'000;

    explicit MetadataFailureMemory(Reader reader, qsizetype capacity = defaultCapacity);

    // The process's own, over readEmbeddedMetadata.
    static MetadataFailureMemory& shared();

    // The reader's answer for the file on `descriptor`; none, without asking the reader, when
    // the file failed before in the state it is in now, or cannot be examined.
    std::optional<EmbeddedMetadata> read(int descriptor, MetadataContainer container);

private:
    using FileState = std::tuple<quint64, quint64, qint64, qint64, qint64>;

    Reader reader_;
    qsizetype capacity_;
    std::mutex mutex_;
    std::set<FileState> failed_;
};

} // namespace corvane
