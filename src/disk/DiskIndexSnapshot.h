#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

namespace corvane {

class DiskIndexNode;

// The saved form of a disk index: one binary file, little-endian, beginning with the
// bytes "XIFL" and format version 2, then the root path, the event id up to which the
// tree is current, the volume identifier, the large-file threshold and every folder's
// listing in depth-first pre-order. Totals are not stored; they are rolled up on reading.
struct DecodedDiskIndexSnapshot {
    std::unique_ptr<DiskIndexNode> root;
    quint64 lastEventId = 0;
};

inline constexpr quint32 diskIndexSnapshotMagic = 0x4C464958;
inline constexpr quint16 diskIndexSnapshotVersion = 2;

// Nothing when a count or a text is too long for its 32-bit length field, rather than
// writing a file that would read back wrong.
std::optional<QByteArray> encodeDiskIndexSnapshot(const DiskIndexNode& root, const QByteArray& rootPath,
                                                  quint64 lastEventId, const QByteArray& volumeIdentifier,
                                                  qint64 largeFileThreshold);

// Nothing when the data is not exactly one snapshot of this root, volume and threshold:
// another magic or version, a field running past the end, bytes after the last record,
// an empty expected volume identifier, or a record that cannot describe a folder (a negative
// count or size, or sizes summing past what the totals can hold).
std::optional<DecodedDiskIndexSnapshot> decodeDiskIndexSnapshot(QByteArrayView data, const QByteArray& rootPath,
                                                                const QByteArray& volumeIdentifier,
                                                                qint64 largeFileThreshold);

} // namespace corvane
