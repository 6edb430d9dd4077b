#pragma once

#include "access/AuthorizedScanRoot.h"
#include "storage/FileInventoryRecord.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvane {

// What one removal of ticked large and old files did.
struct LargeOldFileRemovalOutcome {
    QSet<QString> removedIDs; // record ids whose files went
    qint64 removedBytes = 0; // their allocated sizes, a negative one counted as 0
    QStringList failures; // one line per record left in place
    QStringList removedPaths; // absolute, of the files that went
    QSet<QString> goneIDs; // record ids whose files were already gone: neither removed nor failed

    bool operator==(const LargeOldFileRemovalOutcome&) const = default;
};

// Removes the records the user ticked, each only when it can be tied to one of `roots` and to
// the file the scan saw. Never fails as a whole: every record left in place comes back as one
// line. Blocks for as long as the removals take; call it off the GUI thread, from any thread.
class LargeOldFileTrashServicing {
public:
    virtual ~LargeOldFileTrashServicing() = default;

    virtual LargeOldFileRemovalOutcome removeRecords(const QList<FileInventoryRecord>& records,
                                                     const QList<AuthorizedScanRoot>& roots, bool permanently) = 0;

protected:
    LargeOldFileTrashServicing() = default;
    LargeOldFileTrashServicing(const LargeOldFileTrashServicing&) = default;
    LargeOldFileTrashServicing& operator=(const LargeOldFileTrashServicing&) = default;
};

} // namespace corvane
