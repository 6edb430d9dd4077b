// Putting back the job of an item whose removal was refused after its job was stopped: from the
// very bytes that were checked, never from whatever a path the account can change leads to by
// the time the job's manager reads it.
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/BackgroundItemJobControl.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/BackgroundItemRemovability.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <optional>

namespace corvane {

namespace {

// Whether the folder's path, walked from "/" without following a link, reaches that open folder.
bool isAtItsPath(const QString& path, int folder)
{
    const UniqueDescriptor walked = openFolderWithoutLinks(path);
    struct stat reached {};
    struct stat held {};
    return walked.isOpen() && ::fstat(walked.get(), &reached) == 0 && ::fstat(folder, &held) == 0
        && reached.st_dev == held.st_dev && reached.st_ino == held.st_ino;
}

} // namespace

std::optional<BackgroundItemJobLeftStopped::Reason>
PrivilegedLegacyBackgroundItemRemovalService::putJobBack(const Candidate& candidate, int folder, const ArchiveRun& run,
                                                         const BackgroundItemJobControl& jobs) const
{
    using Reason = BackgroundItemJobLeftStopped::Reason;
    if (!holdsScannedFile(candidate, folder))
        return Reason::fileChanged;
    if (candidate.format == BackgroundItemFormat::systemdUnit) {
        // A unit's manager reads the file it finds under the unit's name when it loads it, after
        // any check: that is the checked file only in folders no account but root can change.
        // The user's own manager looks in the user's folders first.
        if (candidate.kind != BackgroundItemKind::systemDaemon
            || !isAtItsPath(QFileInfo(candidate.path).path(), folder))
            return Reason::loadedByName;
        if (host_.beforeLoadingAgain)
            host_.beforeLoadingAgain();
        return jobs.loadAgain(candidate) ? std::nullopt : std::optional(Reason::managerRefused);
    }
    // launchctl reads the file it is handed: a copy only the helper's user can change.
    Candidate fromCopy = candidate;
    try {
        fromCopy.path = writeLoadingCopy(candidate, run);
    } catch (...) {
        discardLoadingCopy(run);
        return Reason::noCopy;
    }
    if (host_.beforeLoadingAgain)
        host_.beforeLoadingAgain();
    const bool loaded = jobs.loadAgain(fromCopy);
    discardLoadingCopy(run);
    return loaded ? std::nullopt : std::optional(Reason::managerRefused);
}

} // namespace corvane
