#pragma once

#include <cstdint>

namespace corvane {

// The dates of a file that are shown and compared: when it was made, where the file system
// keeps that, when its content last changed and when it was last read, as far as the mount
// keeps that up to date.
struct FileDates {
    bool hasCreation = false;
    std::int64_t creationSeconds = 0; // since 1970
    std::int32_t creationNanoseconds = 0;
    std::int64_t modificationSeconds = 0;
    std::int32_t modificationNanoseconds = 0;
    bool hasAccess = false;
    std::int64_t accessSeconds = 0;
    std::int32_t accessNanoseconds = 0;

    bool operator==(const FileDates&) const = default;
};

// 0 with the dates read in one request, without following a final symbolic link, or the errno
// that kept the entry from being read.
int readFileDates(const char* path, FileDates* dates);

// Sets both times of the entry to now, without following a final symbolic link, so that
// programs that cache by a folder's modification time look again. 0, or the errno.
int touchFileDates(const char* path);

} // namespace corvane
