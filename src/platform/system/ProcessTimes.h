#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// What one line of "/proc/<pid>/stat" tells about a process's use of the machine.
struct ProcessTimes {
    qint64 processIdentifier = 0;
    QString kernelName; // "comm": the kernel's short name of the program
    char state = '?';
    quint64 userTicks = 0; // utime, in clock ticks
    quint64 systemTicks = 0; // stime, in clock ticks
    quint64 startTicks = 0; // when it started, in clock ticks after boot
    quint64 residentBytes = 0; // rss pages × page size

    // User plus system time in nanoseconds.
    quint64 processorNanoseconds() const;

    bool operator==(const ProcessTimes&) const = default;
};

// Nanoseconds per clock tick of the times above: 10^9 ÷ sysconf(_SC_CLK_TCK).
double nanosecondsPerClockTick();

// None when the process is gone or its line cannot be read.
std::optional<ProcessTimes> readProcessTimes(qint64 processIdentifier,
                                             const QString& procRoot = QStringLiteral("/proc"));

// Every process procRoot lists, in process-identifier order; processes that end while they
// are read are left out. The sampler calls this every two seconds, so it reads one file per
// process through the folder's descriptor and nothing else.
QList<ProcessTimes> readEveryProcessTimes(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
