#pragma once

#include "tools/junk/IndexedJunkCleanupOutcome.h"
#include "tools/junk/NativeJunkDeletionAuthorization.h"

#include <QHash>
#include <QList>

#include <memory>

namespace corvane {

class RemovalJournal;

// The native road's files written down in the installed journal, in the removal run open on the
// calling thread, before any of them is unlinked: a clean killed midway then has the files it
// had unlinked counted at the next launch. A file the road leaves in place is forgotten as its
// outcome comes, so one found gone later is never taken for one this clean removed. Without a
// journal, or when the files cannot be written down, the road runs unrecorded as before.
class NativeUnlinkRecords {
public:
    explicit NativeUnlinkRecords(const QList<NativeJunkDeletionAuthorization>& authorizations);

    // Ends the acts of the batch's files; may be called from several threads at once.
    void ended(const QList<IndexedJunkCleanupOutcome>& batch) const;

private:
    std::shared_ptr<RemovalJournal> journal_;
    QHash<qsizetype, qint64> actOfIndex_;
};

} // namespace corvane
