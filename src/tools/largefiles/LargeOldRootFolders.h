#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// The folder each root stands for, resolved on disk once per root; none for a root that cannot
// be resolved. It touches the disk, so callers run it off the GUI thread.
QHash<QUuid, std::optional<QString>> largeOldRootFolders(const QList<AuthorizedScanRoot>& roots);

} // namespace corvane
