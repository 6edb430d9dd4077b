#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// "1 file", "0 files", "3 files".
QString largeOldFileCountText(qint64 count);

// The sentence after a removal of large and old files: "Moved 3 files to the Trash." or
// "Deleted 1 file."; with failure lines as well, ". ", their number, " couldn’t be removed:"
// and the lines, one a line; with failure lines alone, just the lines.
QString largeOldRemovalMessage(qint64 removedCount, const QStringList& failures, bool permanently);

} // namespace corvane
