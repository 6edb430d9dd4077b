/*
 * Throws the stored reason from each overridden call that would begin, rename or commit an act,
 * through refuseUnlessRecording(). The calls that finish, forget or list acts do nothing.
 * beginRun() is inherited and gives 0, so no RemovalRun opens on this journal.
 */
#include "cleanup/removal/UnavailableRemovalJournal.h"

#include "cleanup/removal/RemovalsUnrecordableError.h"

#include <utility>

namespace corvane {

UnavailableRemovalJournal::UnavailableRemovalJournal(QString reason)
    : reason_(std::move(reason))
{
}

void UnavailableRemovalJournal::refuseUnlessRecording() const
{
    throw RemovalsUnrecordableError(reason_);
}

qint64 UnavailableRemovalJournal::beginTrashMove(const std::string&, const std::string&, const std::string&,
                                                 const FileIdentity&, qint64, qint64)
{
    refuseUnlessRecording();
    // Not reached, as the call above throws; a value is still returned for the signature.
    return 0;
}

void UnavailableRemovalJournal::renameTrashMove(qint64, const std::string&)
{
    refuseUnlessRecording();
}

qint64 UnavailableRemovalJournal::beginStaging(const std::string&, const std::string&, const std::string&,
                                               const FileIdentity&, qint64, qint64)
{
    refuseUnlessRecording();
    return 0;
}

qint64 UnavailableRemovalJournal::beginGathering(const std::string&, const std::string&, const std::string&,
                                                 const FileIdentity&, qint64, qint64)
{
    refuseUnlessRecording();
    return 0;
}

void UnavailableRemovalJournal::commitStaging(qint64)
{
    refuseUnlessRecording();
}

// No act began, so there is none to end.
void UnavailableRemovalJournal::finish(qint64)
{
}

// finish() records nothing here, so nothing waits to be written.
void UnavailableRemovalJournal::forgetFinished()
{
}

std::vector<RemovalInProgress> UnavailableRemovalJournal::leftByEarlierLaunches()
{
    return {};
}

void UnavailableRemovalJournal::forget(qint64)
{
}

} // namespace corvane
