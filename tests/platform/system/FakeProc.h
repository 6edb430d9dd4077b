/*
 * Builds a fake /proc folder for tests, one process at a time. A test fills in a FakeProcess,
 * whose defaults describe an ordinary sleeping process, and addFakeProcess() writes it out as the
 * stat, comm, cmdline and status files and an optional exe link. The same fields feed several
 * files, so the text forms agree with each other.
 */
#pragma once

#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <optional>
#include <stdexcept>

namespace corvane::test {

// A /proc-shaped folder with the few files per process that the readers look at.
struct FakeProcess {
    qint64 processIdentifier = 0;
    QString executable; // empty: no "exe" link, as for another user's process
    QStringList arguments;
    QString command = QStringLiteral("app");
    char state = 'S';
    // Without a value the VmRSS line is left out of "status", and "stat" shows 0 pages.
    std::optional<quint64> residentKilobytes = 1000;
    qint64 parentProcessIdentifier = 1;
    qint64 realUserIdentifier = 1000;
    qint64 effectiveUserIdentifier = 1000;
    quint64 startTicks = 0; // clock ticks after boot
    quint64 userTicks = 0;
    quint64 systemTicks = 0;
};

// The "stat" line of a fake process: its times and, as "rss", its resident memory in pages.
inline QByteArray fakeProcessStatLine(const FakeProcess& process)
{
    // The kernel gives rss in pages, so the figure depends on the host's page size. With 4096-byte
    // pages, 1000 kB becomes 1000 / 4 = 250 pages; a remainder is cut.
    const quint64 pageKilobytes = quint64(::sysconf(_SC_PAGESIZE)) / 1024;
    const quint64 residentPages = process.residentKilobytes.value_or(0) / pageKilobytes;
    // Position is what counts here: user and system ticks are fields 14 and 15, the start time is
    // field 22 and rss is field 24. Adding or dropping a constant shifts them all.
    return QByteArray::number(process.processIdentifier) + " (" + process.command.toUtf8() + ") " + process.state
        + " 1 1 1 0 -1 4194304 100 0 0 0 " + QByteArray::number(process.userTicks) + ' '
        + QByteArray::number(process.systemTicks) + " 0 0 20 0 1 0 " + QByteArray::number(process.startTicks) + " 1000 "
        + QByteArray::number(residentPages) + " 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 3\n";
}

inline void addFakeProcess(const TemporaryDirectory& proc, const FakeProcess& process)
{
    const QString folder = QString::number(process.processIdentifier);
    proc.writeFile(folder + QStringLiteral("/stat"), fakeProcessStatLine(process));
    proc.writeFile(folder + QStringLiteral("/comm"), process.command.toUtf8() + '\n');
    QByteArray cmdline;
    // Each argument ends with a NUL, the last one too, as in the kernel's file. No arguments give
    // an empty file.
    for (const QString& argument : process.arguments)
        cmdline += argument.toUtf8() + '\0';
    proc.writeFile(folder + QStringLiteral("/cmdline"), cmdline);
    // The Uid line holds the real, effective, saved and file system ids; the last two repeat the
    // effective one.
    const QByteArray effective = QByteArray::number(process.effectiveUserIdentifier);
    QByteArray status = "Name:\t" + process.command.toUtf8() + "\nState:\t" + process.state + "\nPPid:\t"
        + QByteArray::number(process.parentProcessIdentifier) + "\nUid:\t"
        + QByteArray::number(process.realUserIdentifier) + '\t' + effective + '\t' + effective + '\t' + effective
        + "\n";
    if (process.residentKilobytes)
        status += "VmRSS:\t  " + QByteArray::number(*process.residentKilobytes) + " kB\n";
    status += "Threads:\t1\n";
    proc.writeFile(folder + QStringLiteral("/status"), status);
    // The target need not exist, as a symbolic link may dangle. An exe link that is already there
    // makes this fail, so an identifier with an executable can be added once per folder.
    if (!process.executable.isEmpty()
        && !QFile::link(process.executable, proc.filePath(folder + QStringLiteral("/exe"))))
        throw std::runtime_error("cannot make the exe link");
}

} // namespace corvane::test
