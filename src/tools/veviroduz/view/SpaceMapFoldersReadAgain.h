#pragma once

#include "tools/veviroduz/view/VevirOduzShownMap.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QUrl;

namespace corvane {

class VevirOduzDirectoryReading;
class VevirOduzMapHandle;

// The folders of the map, by relative path with a place inside each that went, as the disk holds
// them now; a folder that cannot be read says nothing of what it lost and is left out. Blocks on
// the disk; call from a worker.
QList<VevirOduzShownMap::FolderNow>
spaceMapFoldersReadAgain(const VevirOduzMapHandle& map, const QHash<QString, QString>& folders, const QUrl& rootURL,
                         const std::shared_ptr<const VevirOduzDirectoryReading>& reader, const QString& home);

} // namespace corvane
