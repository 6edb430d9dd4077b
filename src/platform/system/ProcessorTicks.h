#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The time one processor (or all of them together) spent in each state since boot, in clock
// ticks, as a "cpu" line of /proc/stat counts it. Guest time is already inside user and nice.
struct ProcessorTicks {
    quint64 user = 0;
    quint64 nice = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 iowait = 0;
    quint64 irq = 0;
    quint64 softirq = 0;
    quint64 steal = 0;
    quint64 guest = 0;
    quint64 guestNice = 0;

    // Time spent working: user + nice + system + irq + softirq + steal.
    quint64 active() const { return user + nice + system + irq + softirq + steal; }
    // Everything: active + idle + iowait.
    quint64 total() const { return active() + idle + iowait; }

    bool operator==(const ProcessorTicks&) const = default;
};

// The whole machine's ticks and each online processor's, in the kernel's order.
struct ProcessorTickCounts {
    ProcessorTicks machine;
    QList<ProcessorTicks> cores;

    bool operator==(const ProcessorTickCounts&) const = default;
};

// The "cpu" and "cpuN" lines of "<procRoot>/stat"; none when it cannot be read or has no "cpu"
// line. Fields an older kernel does not write count as 0.
std::optional<ProcessorTickCounts> readProcessorTicks(const QString& procRoot = QStringLiteral("/proc"));

// The busy share between two readings in percent, 0–100: the growth of active over the growth
// of total. 0 when total did not grow or active went back (counters of a processor that went
// offline and came back restart).
double busyPercentBetween(const ProcessorTicks& earlier, const ProcessorTicks& later);

} // namespace corvane
