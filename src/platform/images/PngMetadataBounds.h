#pragma once

#include <QtGlobal>

namespace corvane {

// What reading a PNG's metadata may inflate. Exiv2 inflates every compressed profile and text
// chunk (iCCP, zTXt, compressed iTXt) into memory, growing its buffer until the stream fits, and
// keeps each text chunk it reads; Qt's reader holds every text chunk too. A file of a few hundred
// kilobytes can hold a profile that inflates to a gigabyte or ten thousand text chunks, read
// again at every scan. Pictures that carry real metadata stay far below these.
inline constexpr int pngMetadataTextChunkLimit = 64;
inline constexpr qint64 pngMetadataTextByteLimit = 1024 * 1024; // as stored
inline constexpr qint64 pngMetadataInflatedByteLimit = 2 * 1024 * 1024; // all chunks together

// Whether the metadata of the PNG file on `descriptor` (of `fileSize` bytes) stays within the
// limits above: its text chunks counted and measured from their headers, each compressed chunk
// inflated as a stream into a small buffer that is counted and thrown away, so the check itself
// costs a few kilobytes whatever the file declares. False for a file without the PNG signature,
// or whose chunks do not lie within it.
bool pngMetadataWithinReadingBounds(int descriptor, qint64 fileSize);

} // namespace corvane
