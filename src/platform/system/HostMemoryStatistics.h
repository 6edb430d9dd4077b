#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// Physical memory in bytes, in the categories the memory readings use. From /proc/meminfo:
// wired is memory the kernel can neither page out nor drop (Unevictable, SUnreclaim,
// KernelStack, PageTables), compressed is the zswap pool, purgeable is reclaimable kernel
// cache (SReclaimable). A field the kernel does not report counts as 0.
struct HostMemoryStatistics {
    quint64 totalBytes = 0;
    quint64 wiredBytes = 0;
    quint64 activeBytes = 0;
    quint64 inactiveBytes = 0;
    quint64 compressedBytes = 0;
    quint64 purgeableBytes = 0;

    // Memory in use: wired + active + compressed, never more than the total.
    quint64 inUseBytes() const;

    bool operator==(const HostMemoryStatistics&) const = default;
};

// Reads "<procRoot>/meminfo"; none when it cannot be read or reports no MemTotal.
// Byte figures that would not fit 64 bits are held at the largest value.
std::optional<HostMemoryStatistics> readHostMemoryStatistics(const QString& procRoot = QStringLiteral("/proc"));

// The share of memory still available to programs without swapping: MemAvailable ÷ MemTotal × 100,
// truncated and held to 0–100. None when "<procRoot>/meminfo" cannot be read or lacks either.
std::optional<int> readFreeMemoryPercent(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
