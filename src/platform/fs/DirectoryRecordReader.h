#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

// One raw record of a directory stream, its name still inside the buffer.
struct DirectoryRecord {
    std::uint64_t inode;
    std::uint8_t type; // DT_* value; DT_UNKNOWN where the file system does not say
    const char* name;
    std::size_t nameLength;
};

// Walks the records that one getdents64 call left in a buffer. Pure: it touches
// nothing outside the buffer, so damaged input can be fed to it directly.
// A record is accepted only when its header fits, its length stays inside the
// buffer and its name is non-empty and NUL-terminated inside the record.
class DirectoryRecordReader {
public:
    DirectoryRecordReader(const char* buffer, std::size_t length);

    // False at the end of the buffer or at the first damaged record (see malformed()).
    bool next(DirectoryRecord* record);
    bool malformed() const { return malformed_; }

    // Header bytes before the name: inode (8), offset (8), length (2), type (1).
    static constexpr std::size_t headerSize = 19;

private:
    const char* buffer_;
    std::size_t length_;
    std::size_t offset_ = 0;
    bool malformed_ = false;
};

} // namespace corvane
