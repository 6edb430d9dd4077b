#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// The 32-byte SHA-256 digest of the file's content, read in chunks of at most 1 MiB so no
// file is held in memory whole. Throws FileReadError when the file cannot be opened or read.
QByteArray sha256OfFile(const QString& path);

} // namespace corvane
