#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

namespace corvane {

// Deletes for good an item a removal moved into the desktop Trash: the item is opened from the
// Trash's "files" folder without following a link and must still have the identity it had
// when it moved (a rename keeps device and inode); its ".trashinfo" record goes with it.
// False when anything of that failed. App Uninstaller and App Leftovers share it.
bool deleteTrashedItemPermanently(const QString& trashedPath, const FileIdentity& identity);

} // namespace corvane
