#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// The 32-byte SHA-256 digest of the file's content, read in chunks of at most 1 MiB so no
// file is held in memory whole. Throws FileReadError when the file cannot be opened or read.
QByteArray sha256OfFile(const QString& path);

// The same for a file already opened for reading; `path` only names it in errors.
QByteArray sha256OfDescriptor(int descriptor, const QString& path);

} // namespace corvane
