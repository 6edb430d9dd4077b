#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace corvane {

class VevirOduzMapHandle;

// Opens the snapshot file `name` of the open folder `folderDescriptor` (or a path, with
// AT_FDCWD) and returns its map read in place from the mapped file, once its header, its
// checksum and its layout have passed every check. A link at the name is refused, never
// followed, and a FIFO or device never waited on. Throws VevirOduzSnapshotError for a file
// that is not a sound snapshot of the scan `expected`, OwnedStorageError naming `path` when
// the file cannot be opened or mapped.
VevirOduzMapHandle readVevirOduzSnapshot(int folderDescriptor, const QByteArray& name, const QString& path,
                                         const QUuid& expected);

} // namespace corvane
