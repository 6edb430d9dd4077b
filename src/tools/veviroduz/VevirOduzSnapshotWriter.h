#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <stop_token>

namespace corvane {

class VevirOduzMapHandle;

// What the header of a written snapshot holds besides the map's counts.
struct VevirOduzSnapshotWritten {
    QByteArray checksum;
    qint64 totalAllocatedBytes = 0;
};

// Writes the whole snapshot of `map` into the new, empty file open for writing at `descriptor`
// and syncs it: the body streamed once through one 1 MiB buffer and digested on the way, the
// header last, at the front. Throws OwnedStorageError naming `path`, VevirOduzSnapshotError
// (invalidLayout) for a record or child entry the map cannot give, and CancellationError when
// `stop` is requested, checked at every flush.
VevirOduzSnapshotWritten writeVevirOduzSnapshot(int descriptor, const VevirOduzMapHandle& map, const QString& path,
                                                const std::stop_token& stop);

} // namespace corvane
