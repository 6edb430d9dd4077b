#pragma once

#include "disk/FileTimestamp.h"
#include "disk/IndexedFile.h"

#include <QByteArray>

#include <optional>

namespace corvane {

// The index keeps file dates as doubles of seconds since 1970 (its snapshot format). Near
// today such a double resolves about a quarter of a microsecond, so the exact time cannot be
// worked back from it alone.

// The seconds split into whole seconds and the nearest nanosecond.
FileTimestamp fileTimestampFromSeconds(double secondsSince1970);

// The modification time of an indexed file to the nanosecond: the file's own time when it is
// still the one the index recorded (the same identity and size, and a time that converts to
// the recorded seconds exactly); otherwise the recorded seconds split as above. None when the
// index recorded no time.
std::optional<FileTimestamp> indexedModificationTimestamp(const QByteArray& path, const IndexedFile& file);
// The same for a file the caller has just read and found to be the one indexed, with the time
// it read.
std::optional<FileTimestamp> indexedModificationTimestamp(const IndexedFile& file, const FileTimestamp& current);

} // namespace corvane
