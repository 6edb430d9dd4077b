#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>
#include <QtGlobal>

namespace corvane {

// Deletes for good an item a removal moved into the desktop Trash: the item is opened from the
// Trash's "files" folder without following a link and must still have the identity it had
// when it moved (a rename keeps device and inode); its ".trashinfo" record goes with it.
// False when anything of that failed. App Uninstaller and App Leftovers share it. The removal
// run open on the thread counts `countedBytes` for it once it is gone.
bool deleteTrashedItemPermanently(const QString& trashedPath, const FileIdentity& identity, qint64 countedBytes);

} // namespace corvane
