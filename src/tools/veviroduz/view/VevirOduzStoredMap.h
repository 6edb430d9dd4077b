#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QString>
#include <QUuid>

#include <variant>

namespace corvane {

class FileInventoryStore;
class VevirOduzSnapshotStore;

// The map of a scan as kept on disk: its snapshot file, else one rebuilt from the folders the scan
// stored in the inventory, its root named `rootName`; or the sentence of why neither could be had.
// Blocks; call from a worker.
std::variant<VevirOduzMapHandle, QString> readStoredVevirOduzMap(const VevirOduzSnapshotStore& snapshotStore,
                                                                 FileInventoryStore& store, const QUuid& scanIdentifier,
                                                                 const QString& rootName);

} // namespace corvane
