/*
 * Steps through a buffer of variable-length directory records, checking each length and name
 * against the bytes that remain before the caller's record is filled. The first damaged record
 * ends the walk for good. Names are handed out as pointers into the buffer, so it must outlive
 * them.
 */
#include "platform/fs/DirectoryRecordReader.h"

#include <cstring>

namespace corvane {

DirectoryRecordReader::DirectoryRecordReader(const char* buffer, std::size_t length)
    : buffer_(buffer)
    , length_(length)
{
}

bool DirectoryRecordReader::next(DirectoryRecord* record)
{
    if (malformed_ || offset_ >= length_)
        return false;

    const std::size_t remaining = length_ - offset_;
    const char* start = buffer_ + offset_;
    if (remaining < headerSize) {
        malformed_ = true;
        return false;
    }

    // Fields are read with memcpy: a crafted buffer need not be aligned.
    std::uint16_t recordLength = 0;
    std::memcpy(&recordLength, start + 16, sizeof recordLength);
    // A length of 19 or less leaves no room for a name. A length of 24 leaves 5 bytes, enough for
    // "abc", its NUL and one byte of padding.
    if (recordLength <= headerSize || recordLength > remaining) {
        malformed_ = true;
        return false;
    }

    const char* name = start + headerSize;
    const std::size_t nameRoom = recordLength - headerSize;
    const void* terminator = std::memchr(name, '\0', nameRoom);
    if (terminator == nullptr || terminator == name) {
        malformed_ = true;
        return false;
    }

    std::memcpy(&record->inode, start, sizeof record->inode);
    record->type = static_cast<std::uint8_t>(start[18]);
    record->name = name;
    record->nameLength = static_cast<std::size_t>(static_cast<const char*>(terminator) - name);
    offset_ += recordLength;
    return true;
}

} // namespace corvane
