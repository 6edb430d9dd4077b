#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace corvane {

class VevirOduzDirectoryReading;

// What goes to the Trash leaves its place but not the disk: the map's Trash folders are read
// again after each removal, so that what was moved there shows under them with its size.

// The user's Trash folders that lie inside the map rooted at `rootURL`, by relative path: the
// desktop's Trash, and ".Trash-<uid>" at the top of the volume, of the users folder and of the
// home, each a volume's own Trash when it is a volume.
QStringList spaceMapTrashFolders(const QUrl& rootURL, const QString& home);

// The map with each of those folders that is a folder on the disk as it holds it now; the folder
// relative paths it read with it. None when none could be read. Blocks on the disk; call from a
// worker.
struct SpaceMapTrashRead {
    VevirOduzMapHandle map;
    QStringList folders;
};
std::optional<SpaceMapTrashRead>
spaceMapWithTrashReadAgain(const VevirOduzMapHandle& map, const QUrl& rootURL,
                           const std::shared_ptr<const VevirOduzDirectoryReading>& reader, const QString& home);

} // namespace corvane
