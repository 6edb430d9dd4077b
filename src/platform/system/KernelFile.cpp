/*
 * Reads small kernel files in three layers: raw bytes up to a limit, the same text trimmed, and
 * that text parsed as a decimal integer. None from a lower layer passes up unchanged.
 */
#include "platform/system/KernelFile.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

std::optional<QByteArray> readKernelFile(const QString& path, qsizetype limit)
{
    const UniqueDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        return std::nullopt;
    QByteArray contents;
    char buffer[4096];
    while (contents.size() < limit) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // An error midway discards what was already gathered, so callers do not get part of a file
        // as if it were whole.
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        // With a limit of 5000 and a full first read of 4096, at most 904 bytes of the second are
        // kept.
        contents.append(buffer, qMin<qsizetype>(count, limit - contents.size()));
    }
    return contents;
}

std::optional<QByteArray> readKernelAttribute(const QString& path)
{
    std::optional<QByteArray> text = readKernelFile(path, 4096);
    if (text)
        *text = text->trimmed();
    return text;
}

std::optional<qint64> readKernelInteger(const QString& path)
{
    const std::optional<QByteArray> text = readKernelAttribute(path);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace corvane
