/*
 * Reads the sessions and the records of a load from the store and leaves out what was removed,
 * since the store still holds those records. Both functions look only at the curated category and
 * turn whatever the store throws into a failure text.
 */
#include "tools/largefiles/LargeOldFilesInventoryRead.h"

#include "platform/foundation/AppError.h"
#include "storage/FileInventoryStore.h"
#include "tools/largefiles/PersonalScanRecord.h"

#include <algorithm>

namespace corvane {

namespace {

// The store hands out at most this many records a page.
constexpr qint64 largeOldLargestPage = 1000;

} // namespace

LargeOldSessionsRead readLargeOldSessions(FileInventoryStore& store,
                                          const QHash<QUuid, QSet<QString>>& removedBySession, std::stop_token stop)
{
    LargeOldSessionsRead read;
    const QString category = largeOldCuratedCategory();
    try {
        const QList<InventoryScanSession> sessions = store.sessions();
        for (const InventoryScanSession& session : sessions) {
            // Asked before each session, because each one costs a blocking read of the store; the
            // list is then incomplete and marked as stopped.
            if (stop.stop_requested()) {
                read.stopped = true;
                return read;
            }
            if (session.status == InventoryScanStatus::scanning)
                continue;
            const QSet<QString> removed = removedBySession.value(session.id);
            // One record more than were removed shows whether one is left.
            const qint64 limit = std::min<qint64>(removed.size() + 1, largeOldLargestPage);
            const QList<FileInventoryRecord> page = store.recordPage(session.id, category, QString(), limit, 0);
            // With 3 ids removed, 4 records are asked for: if only those 3 come back, nothing is
            // left and the session is dropped. A page at the limit of 1000 counts as holding one
            // without a look, since the ids beyond it are not known.
            const bool holdsOneLeft = page.size() >= largeOldLargestPage
                || std::any_of(page.cbegin(), page.cend(),
                               [&](const FileInventoryRecord& record) { return !removed.contains(record.id); });
            if (holdsOneLeft)
                read.sessions.append(session);
        }
    } catch (...) {
        // Sessions found before the throw stay in the list, so a caller must look at the failure
        // first.
        read.failure = describeCurrentException();
    }
    return read;
}

LargeOldRecordsRead readLargeOldRecords(FileInventoryStore& store, const QUuid& session,
                                        const QSet<QString>& removedFromSession)
{
    LargeOldRecordsRead read;
    const QString category = largeOldCuratedCategory();
    try {
        const QList<FileInventoryRecord> records = store.records(session);
        for (const FileInventoryRecord& record : records) {
            if (record.category == category && !removedFromSession.contains(record.id))
                read.records.append(record);
        }
    } catch (...) {
        read.failure = describeCurrentException();
    }
    return read;
}

} // namespace corvane
