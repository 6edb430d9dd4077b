#pragma once

#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>
#include <stop_token>

namespace corvane {

class FileInventoryStore;

// The two reads of a Large & Old Files load, for a worker thread: the store blocks.

struct LargeOldSessionsRead {
    // Finished sessions that still hold a record of the tool's own, in the store's order.
    QList<InventoryScanSession> sessions;
    std::optional<QString> failure; // the store's sentence
    bool stopped = false; // `stop` came after the sessions were read
};

// A session counts once one of its curated records is not among those removed from it. The
// sessions are read whatever `stop` says; the per-session checks end early on it.
LargeOldSessionsRead readLargeOldSessions(FileInventoryStore& store,
                                          const QHash<QUuid, QSet<QString>>& removedBySession, std::stop_token stop);

struct LargeOldRecordsRead {
    // The session's curated records, less those removed from it, in the store's order.
    QList<FileInventoryRecord> records;
    std::optional<QString> failure;
};

LargeOldRecordsRead readLargeOldRecords(FileInventoryStore& store, const QUuid& session,
                                        const QSet<QString>& removedFromSession);

} // namespace corvane
