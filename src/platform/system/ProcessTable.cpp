/*
 * Turns the text files of a proc folder into process identifiers, records and start times. The
 * public readers build a path from the root and the identifier, read the file whole and hand its
 * bytes to small parsers that do no reading of their own. readProcessRecord gathers several such
 * readings, and only an unreadable "stat" makes it fail. The files are opened one after another
 * and nothing is cached, so a process may change or end between two readings of the same record.
 */
#include "platform/system/ProcessTable.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>

namespace corvane {

namespace {

QString processFolder(qint64 processIdentifier, const QString& procRoot)
{
    return procRoot + QLatin1Char('/') + QString::number(processIdentifier);
}

// None means the file could not be opened. An empty file gives an empty array, and so can a read
// that fails after opening.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The state letter follows the command name, which is in parentheses and may itself hold
// spaces and parentheses, so it is found after the last ")".
char stateLetter(const QByteArray& stat)
{
    const qsizetype close = stat.lastIndexOf(')');
    // One space separates the parenthesis from the letter: in "7 (a) b) S 1" the last ")" is at
    // index 7 and the letter at 9. A line cut off before the letter gives '?'.
    if (close < 0 || close + 2 >= stat.size())
        return '?';
    return stat.at(close + 2);
}

// Field 22 of "stat", the start in clock ticks after boot; counted from the state letter
// (field 3), which follows the last ")".
std::optional<quint64> startTicksFromStat(const QByteArray& stat)
{
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    // The list begins with field 3, so field n sits at index n - 3 and the start time at 19.
    constexpr qsizetype startTimeIndex = 22 - 3;
    bool ok = false;
    // value() gives an empty array when the line is too short; its conversion fails, and the
    // result is none.
    const quint64 ticks = fields.value(startTimeIndex).toULongLong(&ok);
    return ok ? std::optional(ticks) : std::nullopt;
}

// The first "btime" line decides: "btime 1700000000" gives 1700000000, and a malformed number
// gives none without a look at later lines.
std::optional<qint64> bootTimeFromKernelStatistics(const QByteArray& statistics)
{
    for (const QByteArray& line : statistics.split('\n')) {
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        return ok ? std::optional(seconds) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<quint64> residentFromStatus(const QByteArray& status)
{
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        // simplified() folds the padding, so the number is the first part and the unit the second:
        // "VmRSS:   2048 kB" gives 2048, which becomes 2097152 bytes.
        const QList<QByteArray> parts = line.mid(6).simplified().split(' ');
        bool ok = false;
        const quint64 kilobytes = parts.value(0).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        constexpr quint64 largest = std::numeric_limits<quint64>::max();
        // The test comes before the multiplication because an unsigned product would wrap to a
        // small figure; what does not fit is held at the largest value.
        return kilobytes > largest / 1024 ? largest : kilobytes * 1024;
    }
    return std::nullopt;
}

// The parent and the real and effective user, from the "PPid:" and "Uid:" lines.
void readOwnership(const QByteArray& status, ProcessRecord& record)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("PPid:")) {
            // Text that is no number converts to 0, which is also the field's default.
            record.parentProcessIdentifier = line.mid(5).trimmed().toLongLong();
        } else if (line.startsWith("Uid:")) {
            // The line goes on with the saved and file system users, which are not used. "Uid:
            // 1000 0 0 0" gives real 1000 and effective 0. Each is set only when it parses, so an
            // unknown user stays distinct from user 0.
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool realOk = false;
            bool effectiveOk = false;
            const qint64 real = ids.value(0).toLongLong(&realOk);
            const qint64 effective = ids.value(1).toLongLong(&effectiveOk);
            if (realOk)
                record.realUserIdentifier = real;
            if (effectiveOk)
                record.effectiveUserIdentifier = effective;
        }
    }
}

} // namespace

QList<qint64> listProcessIdentifiers(const QString& procRoot)
{
    QList<qint64> identifiers;
    const QStringList names = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const qint64 identifier = name.toLongLong(&ok);
        // Entries such as "sys" fail the conversion and are dropped.
        if (ok && identifier > 0)
            identifiers.append(identifier);
    }
    // The folder listing is sorted by name, which puts "10" before "9", so the numbers are sorted
    // again.
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

std::optional<ProcessRecord> readProcessRecord(qint64 processIdentifier, const QString& procRoot)
{
    const QString folder = processFolder(processIdentifier, procRoot);
    const std::optional<QByteArray> stat = readWholeFile(folder + QStringLiteral("/stat"));
    // From here on the record exists: the files read below are optional, and a failure there
    // leaves their fields at the defaults.
    if (!stat)
        return std::nullopt;

    ProcessRecord record;
    record.processIdentifier = processIdentifier;
    record.state = stateLetter(*stat);

    if (const std::optional<QByteArray> comm = readWholeFile(folder + QStringLiteral("/comm"))) {
        QByteArray name = *comm;
        // Only the newline the kernel adds is removed; trimming would also take spaces that belong
        // to the name.
        if (name.endsWith('\n'))
            name.chop(1);
        record.name = QString::fromUtf8(name);
    }

    record.executablePath = readProcessExecutablePath(processIdentifier, procRoot);
    record.arguments = readProcessArguments(processIdentifier, procRoot);
    if (const std::optional<QByteArray> status = readWholeFile(folder + QStringLiteral("/status"))) {
        record.residentBytes = residentFromStatus(*status);
        readOwnership(*status, record);
    }
    return record;
}

QString readProcessExecutablePath(qint64 processIdentifier, const QString& procRoot)
{
    // Unreadable for other users' processes and kernel threads. Read as bytes: the path of an
    // executable need not be UTF-8, and a lossy reading would name another file.
    std::string target;
    if (!readSymbolicLink(pathBytes(processFolder(processIdentifier, procRoot) + QStringLiteral("/exe")).constData(),
                          &target))
        return {};
    QString executable = pathText(target);
    const QString deletedMark = QStringLiteral(" (deleted)");
    // The kernel adds the mark once the executable's file has been unlinked, for example when an
    // update replaces it under a running process.
    if (executable.endsWith(deletedMark))
        executable.chop(deletedMark.size());
    return executable;
}

QStringList readProcessArguments(qint64 processIdentifier, const QString& procRoot)
{
    QStringList arguments;
    const std::optional<QByteArray> cmdline =
        readWholeFile(processFolder(processIdentifier, procRoot) + QStringLiteral("/cmdline"));
    if (!cmdline)
        return arguments;
    QList<QByteArray> parts = cmdline->split('\0');
    // A zero byte ends each argument, so "ls", "-l" splits into these two and an empty tail. Only
    // that one tail is removed, which keeps an argument that is itself empty. An empty file leaves
    // an empty list.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (const QByteArray& part : parts)
        arguments.append(pathText(part));
    return arguments;
}

// Opens "status" alone, so asking for memory does not cost the reading of a whole record.
std::optional<quint64> readProcessResidentBytes(qint64 processIdentifier, const QString& procRoot)
{
    const std::optional<QByteArray> status =
        readWholeFile(processFolder(processIdentifier, procRoot) + QStringLiteral("/status"));
    if (!status)
        return std::nullopt;
    return residentFromStatus(*status);
}

std::optional<double> readProcessStartTime(qint64 processIdentifier, const QString& procRoot)
{
    const std::optional<QByteArray> stat =
        readWholeFile(processFolder(processIdentifier, procRoot) + QStringLiteral("/stat"));
    if (!stat)
        return std::nullopt;
    const std::optional<quint64> ticks = startTicksFromStat(*stat);
    const std::optional<QByteArray> statistics = readWholeFile(procRoot + QStringLiteral("/stat"));
    const std::optional<qint64> bootTime = statistics ? bootTimeFromKernelStatistics(*statistics) : std::nullopt;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    // All three values are needed. The rate is the divisor, and sysconf gives -1 when it fails.
    if (!ticks || !bootTime || ticksPerSecond <= 0)
        return std::nullopt;
    // With a boot time of 1700000000 and 12345 ticks at 100 per second, the start is
    // 1700000123.45.
    return double(*bootTime) + double(*ticks) / double(ticksPerSecond);
}

} // namespace corvane
