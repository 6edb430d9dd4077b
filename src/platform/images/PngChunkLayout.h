#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace corvane {

// Whether every chunk of the PNG file on `descriptor` (of `fileSize` bytes) lies within the file,
// from the signature up to the end chunk: each declared length at most 2^31 - 1 and, with its
// checksum, no longer than what is left after the chunk's header. libpng takes a chunk's length
// as declared and allocates for it before reading, so a small file could otherwise ask for
// gigabytes. False for a file without the PNG signature. Reads only chunk headers, by position.
bool pngChunksLieWithinFile(int descriptor, qint64 fileSize);
// The same for a PNG held in memory.
bool pngChunksLieWithinBytes(QByteArrayView png);

} // namespace corvane
