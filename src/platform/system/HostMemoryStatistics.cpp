/*
 * Turns the text of meminfo into a table of byte counts by field name, then derives from it either
 * a snapshot by category or the available share in percent. Both public readers go through
 * readMeminfoFields, which opens and parses the file anew, so two calls can describe different
 * moments. Both refuse a missing or zero MemTotal, which also keeps the percentage from dividing
 * by zero.
 */
#include "platform/system/HostMemoryStatistics.h"

#include <QByteArray>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

constexpr quint64 largest = std::numeric_limits<quint64>::max();

quint64 saturatingAdd(quint64 left, quint64 right)
{
    // The room left is compared before adding, because an unsigned sum that does not fit would
    // wrap to a small number.
    return left > largest - right ? largest : left + right;
}

// "Name:   1234 kB" lines; values without a unit are already bytes (none of the fields read here).
QHash<QByteArray, quint64> parseMeminfo(const QByteArray& text)
{
    QHash<QByteArray, quint64> fields;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon, among them the empty piece after the last newline, and
        // lines with nothing before it.
        if (colon <= 0)
            continue;
        // Collapsing the padding puts the number first and the unit second, whatever the column
        // width.
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = parts.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        quint64 bytes = value;
        // The unit stands for 1024 bytes, so "16 kB" is stored as 16384.
        if (parts.value(1) == "kB")
            bytes = value > largest / 1024 ? largest : value * 1024;
        fields.insert(line.left(colon), bytes);
    }
    return fields;
}

std::optional<QHash<QByteArray, quint64>> readMeminfoFields(const QString& procRoot)
{
    QFile file(procRoot + QStringLiteral("/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report size 0, so read until the end instead of by size.
    return parseMeminfo(file.readAll());
}

} // namespace

quint64 HostMemoryStatistics::inUseBytes() const
{
    const quint64 used = saturatingAdd(saturatingAdd(wiredBytes, activeBytes), compressedBytes);
    // The sum can exceed the total, at the latest when it has been held at the largest value, so
    // it is capped.
    return std::min(used, totalBytes);
}

std::optional<HostMemoryStatistics> readHostMemoryStatistics(const QString& procRoot)
{
    const std::optional<QHash<QByteArray, quint64>> read = readMeminfoFields(procRoot);
    if (!read)
        return std::nullopt;
    const QHash<QByteArray, quint64>& fields = *read;
    const auto total = fields.constFind("MemTotal");
    if (total == fields.cend() || *total == 0)
        return std::nullopt;

    HostMemoryStatistics statistics;
    statistics.totalBytes = *total;
    for (const char* name : {"Unevictable", "SUnreclaim", "KernelStack", "PageTables"})
        statistics.wiredBytes = saturatingAdd(statistics.wiredBytes, fields.value(name));
    statistics.activeBytes = fields.value("Active");
    statistics.inactiveBytes = fields.value("Inactive");
    statistics.compressedBytes = fields.value("Zswap");
    statistics.purgeableBytes = fields.value("SReclaimable");
    return statistics;
}

std::optional<int> readFreeMemoryPercent(const QString& procRoot)
{
    const std::optional<QHash<QByteArray, quint64>> fields = readMeminfoFields(procRoot);
    if (!fields)
        return std::nullopt;
    const auto total = fields->constFind("MemTotal");
    const auto available = fields->constFind("MemAvailable");
    if (total == fields->cend() || available == fields->cend() || *total == 0)
        return std::nullopt;
    // Past this check available is below the total. When the division has to come first, the total
    // is therefore above largest / 100 too, and total / 100 cannot be zero. In the usual case 3 of
    // 8 bytes gives 300 / 8 = 37.
    if (*available >= *total)
        return 100;
    // Whole numbers, so that an exact share is never cut one below; a count too large to be
    // multiplied by 100 is divided first instead.
    const quint64 percent = *available <= largest / 100 ? *available * 100 / *total : *available / (*total / 100);
    return int(std::min<quint64>(percent, 100));
}

} // namespace corvane
