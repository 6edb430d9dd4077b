#pragma once

#include "access/ScanRootAccess.h"
#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace corvane {

// What the Large & Old Files page decides from the view model's values: pure functions, so its
// QML only lays them out.

// Which face the page shows: a running scan wins over a waiting removal result, a result with
// bytes removed over the loaded state.
enum class LargeOldPageFace { scanning, done, loading, emptyInventory, loaded, failed };

LargeOldPageFace largeOldPageFace(bool isScanning, qint64 lastRemovedBytes, bool hasTrashMessage,
                                  LargeOldFilesViewModel::State state);
// "scanning", "done", or the state's own name: what the page cross-fades on.
QString largeOldPhaseText(LargeOldPageFace face);

// The ticked records by the larger of their two sizes, largest first; equal sizes keep their order.
QList<FileInventoryRecord> largeOldLargestFirst(const QList<FileInventoryRecord>& records);
// "Remove 2 files?"
QString largeOldRemoveDialogTitle(qsizetype count);
// “name”, or “name” and 2 more, of the largest-first list; empty for none.
QString largeOldRemoveDialogDetail(const QList<FileInventoryRecord>& largestFirst);
// The extensions of the first three names of the largest-first list, "" for a name without one.
QStringList largeOldRemoveDialogExtensions(const QList<FileInventoryRecord>& largestFirst);

// "· 3 files moved to the Trash" or "· 1 file deleted for good", then " · 1 already gone" when
// ticked files were found gone.
QString largeOldDoneDetail(int removedCount, bool permanently, int goneCount = 0);
// "2 couldn’t be removed"; none without failures.
std::optional<QString> largeOldDoneNote(int failureCount);
// The alert stands for a removal that ended with a report but removed nothing.
bool largeOldShowsRemovalAlert(bool hasTrashMessage, qint64 lastRemovedBytes);

// The file URL of a record inside its authorized root: none when the root is not among
// `roots`, cannot be resolved, or the record's path would leave it. Any access the
// resolution started is stopped before returning.
std::optional<QUrl> largeOldRecordURL(const FileInventoryRecord& record, const QList<AuthorizedScanRoot>& roots,
                                      const ScanRootAccess& access);

} // namespace corvane
