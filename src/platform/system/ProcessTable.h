#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace corvane {

// One process as /proc shows it. Fields the kernel does not let this user read stay empty.
struct ProcessRecord {
    qint64 processIdentifier = 0;
    QString name; // "comm": the kernel's short name of the program, at most 15 bytes
    QString executablePath; // target of "exe", without the " (deleted)" mark; a path text
    QStringList arguments; // "cmdline", argument 0 first; path texts, every byte kept
    char state = '?'; // the state letter of "stat"
    std::optional<quint64> residentBytes; // VmRSS of "status"; none for kernel threads
    qint64 parentProcessIdentifier = 0; // PPid of "status"
    std::optional<qint64> realUserIdentifier; // the first two fields of the Uid line of "status"
    std::optional<qint64> effectiveUserIdentifier;

    // A zombie or dead process has ended; only its entry is left.
    bool hasTerminated() const { return state == 'Z' || state == 'X'; }

    bool operator==(const ProcessRecord&) const = default;
};

// Process identifiers of the numeric entries of procRoot, ascending.
QList<qint64> listProcessIdentifiers(const QString& procRoot = QStringLiteral("/proc"));

// None when the process is gone (no entry left).
std::optional<ProcessRecord> readProcessRecord(qint64 processIdentifier,
                                               const QString& procRoot = QStringLiteral("/proc"));

// The target of the process's "exe" link without the " (deleted)" mark; empty when it cannot be
// read (another user's process, a kernel thread, a process that is gone).
QString readProcessExecutablePath(qint64 processIdentifier, const QString& procRoot = QStringLiteral("/proc"));

// "cmdline", argument 0 first; empty when it cannot be read.
QStringList readProcessArguments(qint64 processIdentifier, const QString& procRoot = QStringLiteral("/proc"));

// The resident memory of one process; none when it is gone, unreadable or a kernel thread.
std::optional<quint64> readProcessResidentBytes(qint64 processIdentifier,
                                                const QString& procRoot = QStringLiteral("/proc"));

// When the process started, in seconds since 1970: its start in clock ticks after boot ("stat")
// added to the boot time ("btime" of "<procRoot>/stat"). None when it is gone or either is
// unreadable.
std::optional<double> readProcessStartTime(qint64 processIdentifier, const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
