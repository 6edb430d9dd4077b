/*
 * Reads the kernel's running tick counters and turns two readings into a busy share.
 * readProcessorTicks sends the machine's line and each core's line through the same parser. The
 * caller keeps the earlier reading for busyPercentBetween, as nothing is stored here.
 */
#include "platform/system/ProcessorTicks.h"

#include "platform/system/KernelFile.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// The numbers after the line's name; a missing or malformed one ends the list.
ProcessorTicks processorTicksOfLine(const QByteArray& line)
{
    std::array<quint64, 10> values{};
    const QList<QByteArray> fields = line.simplified().split(' ');
    // Index 0 is the line's name, so field 1 goes to slot 0. Fields after the tenth are ignored,
    // and slots not reached stay 0.
    for (qsizetype index = 1; index < fields.size() && index <= qsizetype(values.size()); ++index) {
        bool ok = false;
        const quint64 value = fields.at(index).toULongLong(&ok);
        if (!ok)
            break;
        values.at(std::size_t(index - 1)) = value;
    }
    return ProcessorTicks{values[0], values[1], values[2], values[3], values[4],
                          values[5], values[6], values[7], values[8], values[9]};
}

} // namespace

std::optional<ProcessorTickCounts> readProcessorTicks(const QString& procRoot)
{
    const std::optional<QByteArray> statistics = readKernelFile(procRoot + QStringLiteral("/stat"));
    if (!statistics)
        return std::nullopt;
    std::optional<ProcessorTickCounts> counts;
    for (const QByteArray& line : statistics->split('\n')) {
        if (!line.startsWith("cpu"))
            continue;
        if (line.startsWith("cpu ")) {
            // Core lines count only after this one, because they need the value created here.
            counts.emplace();
            counts->machine = processorTicksOfLine(line);
        } else if (counts && line.size() > 3 && line.at(3) >= '0' && line.at(3) <= '9') {
            counts->cores.append(processorTicksOfLine(line));
        }
    }
    return counts;
}

double busyPercentBetween(const ProcessorTicks& earlier, const ProcessorTicks& later)
{
    const quint64 total = later.total();
    const quint64 active = later.active();
    // Tested before subtracting, as unsigned differences would wrap to huge numbers; this also
    // keeps the divisor above 0.
    if (total <= earlier.total() || active < earlier.active())
        return 0;
    // Active growing from 100 to 150 while total grows from 1000 to 1200 gives 50 / 200 × 100 =
    // 25.
    const double percent = double(active - earlier.active()) / double(total - earlier.total()) * 100;
    // The kernel's iowait can decrease, so active may grow more than total.
    return std::clamp(percent, 0.0, 100.0);
}

} // namespace corvane
