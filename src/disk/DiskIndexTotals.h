#pragma once

#include <QtGlobal>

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

    DiskIndexTotals& operator+=(const DiskIndexTotals& other)
    {
        logicalBytes += other.logicalBytes;
        allocatedBytes += other.allocatedBytes;
        fileCount += other.fileCount;
        directoryCount += other.directoryCount;
        unreadableDirectoryCount += other.unreadableDirectoryCount;
        return *this;
    }

    DiskIndexTotals& operator-=(const DiskIndexTotals& other)
    {
        logicalBytes -= other.logicalBytes;
        allocatedBytes -= other.allocatedBytes;
        fileCount -= other.fileCount;
        directoryCount -= other.directoryCount;
        unreadableDirectoryCount -= other.unreadableDirectoryCount;
        return *this;
    }

    friend DiskIndexTotals operator+(DiskIndexTotals left, const DiskIndexTotals& right) { return left += right; }
    friend DiskIndexTotals operator-(DiskIndexTotals left, const DiskIndexTotals& right) { return left -= right; }
};

} // namespace corvane
