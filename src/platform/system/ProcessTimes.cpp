/*
 * Takes processor time, start and resident memory of one process or of all from their "stat"
 * lines. Both entry points open the proc folder once and go through readProcessStatAt, which opens
 * the file relative to that descriptor and passes the bytes to parseProcessStat. Ticks stay as the
 * kernel counts them until processorNanoseconds converts them. The page size and the tick length
 * are looked up once and then shared by later calls.
 */
#include "platform/system/ProcessTimes.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace corvane {

namespace {

constexpr quint64 largestUnsigned = std::numeric_limits<quint64>::max();

// The result is always above 0, which parseProcessStat needs because it divides by it.
long pageSizeForProcessTimes()
{
    static const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? size : 4096;
}

// "pid (comm) S ppid ... utime stime ... starttime vsize rss ...". The name may hold spaces and
// parentheses, so it ends at the last ")". Fields are numbered from 1 as proc(5) numbers them.
std::optional<ProcessTimes> parseProcessStat(qint64 processIdentifier, const char* text, std::size_t size)
{
    const std::string_view line(text, size);
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    // The last test demands at least a space and one more byte after the ")", so that the scan
    // below starts inside the line.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open || close + 3 > size)
        return std::nullopt;

    constexpr int stateField = 3;
    constexpr int lastField = 24;
    // Slots 0 to 2 stay unused so that a field's number is its index. The views point into the
    // caller's buffer and are valid only as long as it is.
    std::array<std::string_view, lastField + 1> fields{};
    int field = stateField;
    std::size_t at = close + 2;
    // Stops after field 24. Fields that a short line lacks stay empty, and number() refuses them.
    while (field <= lastField && at < size) {
        const std::size_t space = line.find_first_of(" \n", at);
        const std::size_t stop = space == std::string_view::npos ? size : space;
        fields.at(std::size_t(field)) = line.substr(at, stop - at);
        ++field;
        at = stop + 1;
    }
    // The whole field must be a number: from_chars alone would read "12x" as 12 and report
    // success.
    const auto number = [&fields](int index, quint64& value) {
        const std::string_view text = fields.at(std::size_t(index));
        const auto [past, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return !text.empty() && error == std::errc() && past == text.data() + text.size();
    };

    ProcessTimes times;
    times.processIdentifier = processIdentifier;
    times.kernelName = QString::fromUtf8(text + open + 1, qsizetype(close - open - 1));
    times.state = fields[stateField].empty() ? '?' : fields[stateField].front();
    quint64 residentPages = 0;
    // One missing or malformed number rejects the whole line, so no partly filled reading gets
    // out.
    if (!number(14, times.userTicks) || !number(15, times.systemTicks) || !number(22, times.startTicks)
        || !number(lastField, residentPages))
        return std::nullopt;
    const quint64 pageSize = quint64(pageSizeForProcessTimes());
    // With pages of 4096 bytes, 2560 resident pages are 10485760 bytes. A product that would not
    // fit is held at the largest value instead of wrapping.
    times.residentBytes = residentPages > largestUnsigned / pageSize ? largestUnsigned : residentPages * pageSize;
    return times;
}

std::optional<ProcessTimes> readProcessStatAt(int procDescriptor, qint64 processIdentifier, const char* name)
{
    char path[48];
    std::snprintf(path, sizeof path, "%s/stat", name);
    const UniqueDescriptor file(::openat(procDescriptor, path, O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        return std::nullopt;
    // A stat line is well under 1 KB; the name is at most 64 bytes.
    char buffer[2048];
    ssize_t count = 0;
    // A read interrupted by a signal is repeated; any other error, or no data at all, gives none.
    do {
        count = ::read(file.get(), buffer, sizeof buffer);
    } while (count < 0 && errno == EINTR);
    if (count <= 0)
        return std::nullopt;
    return parseProcessStat(processIdentifier, buffer, std::size_t(count));
}

bool isProcessFolderName(const char* name, qint64& processIdentifier)
{
    // Demanding that the number reach the end of the name rejects "12a" and "self"; the sign test
    // rejects "0" and "-5".
    const char* end = name + std::strlen(name);
    const auto [past, error] = std::from_chars(name, end, processIdentifier);
    return error == std::errc() && past == end && processIdentifier > 0;
}

} // namespace

quint64 ProcessTimes::processorNanoseconds() const
{
    // Computed as double because the product can exceed 64 bits. The comparison must come before
    // the cast, since converting a double that is out of range is undefined. At 100 ticks per
    // second, 250 user and 50 system ticks give 3 × 10^9 nanoseconds.
    const double nanoseconds = (double(userTicks) + double(systemTicks)) * nanosecondsPerClockTick();
    return nanoseconds >= double(largestUnsigned) ? largestUnsigned : quint64(nanoseconds);
}

double nanosecondsPerClockTick()
{
    static const double factor = [] {
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        // The fallback of 1e7 is the length of a tick at 100 ticks per second.
        return ticksPerSecond > 0 ? 1e9 / double(ticksPerSecond) : 1e7;
    }();
    return factor;
}

std::optional<ProcessTimes> readProcessTimes(qint64 processIdentifier, const QString& procRoot)
{
    if (processIdentifier <= 0)
        return std::nullopt;
    const UniqueDescriptor folder(::open(QFile::encodeName(procRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return std::nullopt;
    // The temporary byte array lives until the call returns, so the pointer to its text stays
    // valid throughout.
    return readProcessStatAt(folder.get(), processIdentifier, QByteArray::number(processIdentifier).constData());
}

QList<ProcessTimes> readEveryProcessTimes(const QString& procRoot)
{
    QList<ProcessTimes> processes;
    const int descriptor = ::open(QFile::encodeName(procRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return processes;
    // fdopendir takes the descriptor over; closedir closes it.
    DIR* folder = ::fdopendir(descriptor);
    // Ownership passes only on success; after a failure the descriptor still has to be closed
    // here.
    if (!folder) {
        ::close(descriptor);
        return processes;
    }
    processes.reserve(512);
    while (const dirent* entry = ::readdir(folder)) {
        qint64 processIdentifier = 0;
        if (!isProcessFolderName(entry->d_name, processIdentifier))
            continue;
        // The descriptor belongs to the open stream, so closedir has to wait until the loop has
        // opened its last file.
        if (std::optional<ProcessTimes> times = readProcessStatAt(descriptor, processIdentifier, entry->d_name))
            processes.append(std::move(*times));
    }
    ::closedir(folder);
    // readdir promises no order.
    std::sort(processes.begin(), processes.end(), [](const ProcessTimes& left, const ProcessTimes& right) {
        return left.processIdentifier < right.processIdentifier;
    });
    return processes;
}

} // namespace corvane
