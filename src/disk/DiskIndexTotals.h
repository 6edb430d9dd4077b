#pragma once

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

    // Sums and differences stop at the ends of the range rather than wrap: no disk comes near
    // them, so only a damaged saved index could get there, and then it is never undefined.
    static qint64 saturatingAdd(qint64 total, qint64 amount)
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(total, amount, &sum))
            return amount > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        return sum;
    }
    static qint64 saturatingSubtract(qint64 total, qint64 amount)
    {
        qint64 difference = 0;
        if (__builtin_sub_overflow(total, amount, &difference))
            return amount < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        return difference;
    }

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
