#pragma once

#include <QtGlobal>

namespace corvane::vevirOduzSnapshotFormat {

// A ".lflens" file: this header, then the node records, the child table and the name pool,
// back to back with nothing after them; every integer little-endian.
inline constexpr qint64 headerSize = 160;
inline constexpr char magic[] = "LFLENS01"; // its 8 letters, without the terminator
inline constexpr qint64 magicSize = 8;
inline constexpr quint32 version = 1;
inline constexpr quint32 recordSize = 32;
inline constexpr qint64 childEntrySize = 4;

// Where the header's fields lie.
inline constexpr qint64 versionOffset = 8;
inline constexpr qint64 recordSizeOffset = 12;
inline constexpr qint64 nodeCountOffset = 16;
inline constexpr qint64 edgeCountOffset = 24;
inline constexpr qint64 namePoolLengthOffset = 32;
inline constexpr qint64 nodesOffsetOffset = 40;
inline constexpr qint64 childrenOffsetOffset = 48;
inline constexpr qint64 namesOffsetOffset = 56;
inline constexpr qint64 totalAllocatedBytesOffset = 64; // written, never checked
inline constexpr qint64 scanIdentifierOffset = 72;
inline constexpr qint64 scanIdentifierSize = 36;
inline constexpr qint64 checksumOffset = 108;
inline constexpr qint64 checksumSize = 32; // SHA-256 of everything after the header
// Signed milliseconds since 1970 of the last removal already taken off the map's sizes; 0, as in
// every file written before there was such a mark, for a map as its scan left it. In the header's
// reserved bytes, which readers never checked: older files open as they are.
inline constexpr qint64 removalsTakenOffThroughOffset = 140;

inline constexpr const char* fileExtension = "lflens";

} // namespace corvane::vevirOduzSnapshotFormat
