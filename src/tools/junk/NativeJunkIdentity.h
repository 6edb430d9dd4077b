#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

struct EntryStatus;

// The device and inode of an approved cleanup root.
using NativeJunkDirectoryIdentity = FileIdentity;

// The identity of the folder at the path itself (a final link is not followed); none when it
// cannot be read or is anything but a folder, a link included.
std::optional<NativeJunkDirectoryIdentity> directoryIdentity(const QString& path);

// Twelve fields of a file's status record, taken when a file is approved and compared again
// right before it is removed: any change of identity, type, size, times, owner, group,
// attribute flags or link count leaves the file in place.
struct NativeJunkFileFingerprint {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint16_t fileType = 0;
    std::int64_t logicalSize = 0;
    std::int64_t modificationSeconds = 0;
    std::int64_t modificationNanoseconds = 0;
    std::int64_t changeSeconds = 0;
    std::int64_t changeNanoseconds = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t flags = 0; // the entry's attribute flags (immutable, append-only, …)
    std::uint32_t linkCount = 0;

    NativeJunkFileFingerprint() = default;
    explicit NativeJunkFileFingerprint(const EntryStatus& status);

    bool operator==(const NativeJunkFileFingerprint&) const = default;
};

} // namespace corvane
