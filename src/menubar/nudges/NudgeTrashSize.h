#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

// The Trash the nudges weigh: the home's ".Trash" when it is a folder (a Mac-shaped home),
// otherwise the desktop Trash's "files" folder.
QString nudgeTrashFolder(const QString& home, const QString& desktopTrashFiles);

// The disk space below the folder in one walk that follows no link and stays on its device,
// hard links counted once; 0 when it cannot be read. Blocking.
qint64 measureNudgeTrash(const QString& folder);

} // namespace corvane
