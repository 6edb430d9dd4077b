#pragma once

#include "disk/VevirOduzEntryType.h"

#include <QtGlobal>

#include <cstdint>

class QByteArray;

namespace corvane {

// Asks the file system for the bytes of a file that no clone shares:
// 0 with *size set, or -1 with errno in *error.
using CloneUniqueSizeQuery = int (*)(const char* path, std::int64_t* size, std::int32_t* error);

// The bytes that removing the item would free, allowing for clones. Links and other
// kinds free nothing worth counting; a failed query leaves the allocated size as is.
// A null query means the file system's own.
qint64 exclusiveAllocatedSize(const QByteArray& path, qint64 allocatedSize, bool mayShareBlocks,
                              VevirOduzEntryType kind, CloneUniqueSizeQuery query = nullptr);

} // namespace corvane
