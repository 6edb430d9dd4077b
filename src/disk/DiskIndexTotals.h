#pragma once

#include "platform/foundation/SaturatingSum.h"

#include <QtGlobal>

#include <limits>

namespace corvane {

// Everything at and below a folder. Sizes of hard-linked files are divided by their
// link count, so that every link's share adds up to the file once.
struct DiskIndexTotals {
    qint64 logicalBytes = 0;
    qint64 allocatedBytes = 0;
    qint64 fileCount = 0;
    qint64 directoryCount = 0; // the folder itself included
    qint64 unreadableDirectoryCount = 0;

    bool operator==(const DiskIndexTotals&) const = default;

    // True when some total reached an end of the range: it no longer counts anything real.
    bool isSaturated() const
    {
        for (qint64 value : {logicalBytes, allocatedBytes, fileCount, directoryCount, unreadableDirectoryCount}) {
            if (value == std::numeric_limits<qint64>::max() || value == std::numeric_limits<qint64>::min())
                return true;
        }
        return false;
    }

    DiskIndexTotals& operator+=(const DiskIndexTotals& other)
    {
        logicalBytes = saturatingAdd(logicalBytes, other.logicalBytes);
        allocatedBytes = saturatingAdd(allocatedBytes, other.allocatedBytes);
        fileCount = saturatingAdd(fileCount, other.fileCount);
        directoryCount = saturatingAdd(directoryCount, other.directoryCount);
        unreadableDirectoryCount = saturatingAdd(unreadableDirectoryCount, other.unreadableDirectoryCount);
        return *this;
    }

    DiskIndexTotals& operator-=(const DiskIndexTotals& other)
    {
        logicalBytes = saturatingSubtract(logicalBytes, other.logicalBytes);
        allocatedBytes = saturatingSubtract(allocatedBytes, other.allocatedBytes);
        fileCount = saturatingSubtract(fileCount, other.fileCount);
        directoryCount = saturatingSubtract(directoryCount, other.directoryCount);
        unreadableDirectoryCount = saturatingSubtract(unreadableDirectoryCount, other.unreadableDirectoryCount);
        return *this;
    }

    friend DiskIndexTotals operator+(DiskIndexTotals left, const DiskIndexTotals& right) { return left += right; }
    friend DiskIndexTotals operator-(DiskIndexTotals left, const DiskIndexTotals& right) { return left -= right; }
};

} // namespace corvane
