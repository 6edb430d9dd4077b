#pragma once

#include <cstdint>

namespace corvane {

// The two dates of a file that are shown and compared: when it was made, where the file system
// keeps that, and when its content last changed.
struct FileDates {
    bool hasCreation = false;
    std::int64_t creationSeconds = 0; // since 1970
    std::int32_t creationNanoseconds = 0;
    std::int64_t modificationSeconds = 0;
    std::int32_t modificationNanoseconds = 0;

    bool operator==(const FileDates&) const = default;
};

// 0 with both dates read in one request, without following a final symbolic link, or the errno
// that kept the entry from being read.
int readFileDates(const char* path, FileDates* dates);

} // namespace corvane
