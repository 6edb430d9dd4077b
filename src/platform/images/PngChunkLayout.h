#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace corvane {

// Whether every PNG stream a file holds lies within it, wherever the stream begins: the file
// itself when it is a PNG, or a picture an icon file (ICO, ICNS) or any other container keeps as
// PNG, which its plug-in hands to the PNG decoder. From each PNG signature found anywhere in the
// bytes up to that stream's end chunk, every chunk's declared length is at most 2^31 - 1 and,
// with its checksum, no longer than what is left of the file after the chunk's header; a header
// chunk declares no more than declaredPixelLimit pixels. libpng takes a chunk's length as
// declared and allocates for it before reading, so a small file could otherwise ask for
// gigabytes. Reads the file in blocks and, beyond them, only chunk headers by position.
bool pngStreamsLieWithinFile(int descriptor, qint64 fileSize);
// The same for bytes held in memory.
bool pngStreamsLieWithinBytes(QByteArrayView bytes);

} // namespace corvane
