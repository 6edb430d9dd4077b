#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The start of a file the application only reads (a bundle's Info.plist, icon or executable),
// read without moving its access time: at most byteLimit + 1 bytes, so a longer result tells
// the caller the file is over its limit. Links are followed; nullopt when the path cannot be
// opened or read or is not a regular file (a pipe or device is never read from).
std::optional<QByteArray> readFileWithoutAccessTime(const QString& path, qint64 byteLimit);

} // namespace corvane
