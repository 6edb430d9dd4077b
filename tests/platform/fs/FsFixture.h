/*
 * Turns temporary-directory paths into the byte strings system calls take, fills files to a given
 * size and reads an entry's own status without following a link.
 */
#pragma once

// Small helpers for building file-system fixtures with the calls under test's own terms.

#include "support/TemporaryDirectory.h"

#include <QFile>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

// Without a relative path the result is the directory itself.
inline std::string bytesPath(const TemporaryDirectory& directory, const char* relative = nullptr)
{
    const QString path = relative ? directory.filePath(QString::fromUtf8(relative)) : directory.path();
    return QFile::encodeName(path).toStdString();
}

inline void writeBytes(const std::string& path, std::size_t size)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string chunk(4096, 'x');
    std::size_t left = size;
    while (left > 0) {
        // The last part may be smaller: 10'000 bytes go out as 4096, 4096 and 1808.
        const std::size_t part = left < chunk.size() ? left : chunk.size();
        if (write(descriptor, chunk.data(), part) != static_cast<ssize_t>(part))
            break;
        left -= part;
    }
    close(descriptor);
}

inline struct stat lstatOf(const std::string& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

} // namespace corvane::test
