/*
 * Writes the planned removals of one clean into the installed journal and closes each record when
 * its outcome arrives. The constructor turns the authorizations into planned unlinks and keeps the
 * act number returned for each, keyed by the item's original index. Batches of outcomes then look
 * their acts up by that index. The map is filled only during construction, so later lookups from
 * several threads only read it.
 */
#include "tools/junk/NativeUnlinkRecords.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"

#include <vector>

namespace corvane {

NativeUnlinkRecords::NativeUnlinkRecords(const QList<NativeJunkDeletionAuthorization>& authorizations)
{
    const RemovalRecording recording = installedRemovalRecording();
    if (!recording.journal || authorizations.isEmpty())
        return;
    std::vector<RemovalJournal::PlannedUnlink> files;
    files.reserve(static_cast<std::size_t>(authorizations.size()));
    for (const NativeJunkDeletionAuthorization& authorization : authorizations) {
        // An empty relative parent gives the root itself, without a trailing slash; root "/a" and
        // parent "b/c" give "/a/b/c".
        const QString folder = authorization.relativeParentPath.isEmpty()
            ? authorization.allowedRootPath
            : authorization.allowedRootPath + QLatin1Char('/') + authorization.relativeParentPath;
        files.push_back({pathBytes(folder).toStdString(), pathBytes(authorization.leafName).toStdString(),
                         FileIdentity{authorization.fingerprint.device, authorization.fingerprint.inode},
                         authorization.item.reclaimableBytes()});
    }
    std::vector<qint64> acts;
    try {
        acts = recording.journal->beginUnlinks(files, recording.run);
    } catch (...) {
        qCWarning(lcCleanup, "The native road's files could not be written down: %s",
                  qUtf8Printable(describeCurrentException()));
        return;
    }
    // Acts are matched to files by position alone, so a list of another length could tie an act to
    // the wrong file.
    if (acts.size() != files.size())
        return;
    // Set only once the acts are known; until then it stays null, which makes ended() return at
    // once.
    journal_ = recording.journal;
    actOfIndex_.reserve(authorizations.size());
    for (qsizetype position = 0; position < authorizations.size(); ++position)
        actOfIndex_.insert(authorizations.at(position).originalIndex, acts[static_cast<std::size_t>(position)]);
}

void NativeUnlinkRecords::ended(const QList<IndexedJunkCleanupOutcome>& batch) const
{
    if (!journal_)
        return;
    // Collected so that one journal call covers all files of the batch that were not deleted.
    std::vector<qint64> leftInPlace;
    for (const IndexedJunkCleanupOutcome& indexed : batch) {
        const auto act = actOfIndex_.constFind(indexed.originalIndex);
        if (act == actOfIndex_.constEnd())
            continue;
        if (indexed.outcome.disposition == JunkCleanupOutcomeDisposition::deleted)
            journal_->finish(*act);
        else
            leftInPlace.push_back(*act);
    }
    try {
        journal_->forgetNow(leftInPlace);
    } catch (...) {
        qCWarning(lcCleanup, "The native road's files left in place stay written down: %s",
                  qUtf8Printable(describeCurrentException()));
    }
}

} // namespace corvane
