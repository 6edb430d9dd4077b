/*
 * Keeps the state of one removal and signals its changes: progressChanged for the running
 * progress, outcomeChanged for everything else. begin resets the outcome, the setters fill it in
 * as the removal goes on, and recordLeftInPlace updates both the progress and the reasons, turning
 * an exception into a sentence for the user and a line for the log.
 */
#include "tools/uninstaller/ApplicationRemovalRecord.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/UninstallLogging.h"

namespace corvane {

namespace {

// Names the case for the log only; the user reads leftInPlaceReason instead. The switch has no
// default, so a compiler can warn when a new case is not handled here.
const char* executionCaseName(ApplicationUninstallExecutionError::Case errorCase)
{
    using Case = ApplicationUninstallExecutionError::Case;
    switch (errorCase) {
    case Case::stillRunning:
        return "stillRunning";
    case Case::moveRefused:
        return "moveRefused";
    case Case::administratorPromptUnavailable:
        return "administratorPromptUnavailable";
    case Case::invalidPlan:
        return "invalidPlan";
    case Case::changedItem:
        return "changedItem";
    case Case::crossVolumeMove:
        return "crossVolumeMove";
    case Case::persistenceFailure:
        return "persistenceFailure";
    case Case::passwordNotGiven:
        return "passwordNotGiven";
    }
    return "unknown";
}

} // namespace

ApplicationRemovalRecord::ApplicationRemovalRecord(FullDiskAccess fullDiskAccess, QObject* parent)
    : QObject(parent)
    , fullDiskAccess_(std::move(fullDiskAccess))
{
}

// Leaves progress_ alone, which has its own setter. After a failed removal outcomeChanged fires
// twice: at the first signal failed() still returns true, at the second it is false.
void ApplicationRemovalRecord::begin(bool permanently)
{
    wasPermanent_ = permanently;
    itemsLeftInTrash_ = 0;
    goneItemCount_ = 0;
    leftInPlaceReasons_.clear();
    Q_EMIT outcomeChanged();
    setFailed(false);
}

void ApplicationRemovalRecord::setFailed(bool failed)
{
    if (failed == failed_)
        return;
    failed_ = failed;
    Q_EMIT outcomeChanged();
}

void ApplicationRemovalRecord::setProgress(std::optional<ApplicationRemovalProgress> progress)
{
    if (progress == progress_)
        return;
    progress_ = std::move(progress);
    Q_EMIT progressChanged();
}

// Changes a copy because setProgress compares it with the stored value; editing progress_ in place
// would make the two equal and lose the signal.
void ApplicationRemovalRecord::setHandled(int handled)
{
    if (!progress_)
        return;
    ApplicationRemovalProgress progress = *progress_;
    progress.completed = handled;
    setProgress(std::move(progress));
}

void ApplicationRemovalRecord::setItemsLeftInTrash(int count)
{
    itemsLeftInTrash_ = count;
    Q_EMIT outcomeChanged();
}

void ApplicationRemovalRecord::setGoneItemCount(int count)
{
    goneItemCount_ = count;
    Q_EMIT outcomeChanged();
}

// The error must hold an exception, since rethrowing a null pointer is undefined. Rethrowing is
// the way to get at the type behind an exception_ptr.
QString ApplicationRemovalRecord::leftInPlaceReason(const std::exception_ptr& error, bool hasFullDiskAccess)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApplicationUninstallExecutionError& failure) {
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::changedItem)
            return QStringLiteral("It changed while the app was being removed, so it was left alone.");
        // The one case whose sentence depends on Full Disk Access: without it the user is told to
        // turn it on, with it that the item may be in use or protected.
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::crossVolumeMove) {
            return hasFullDiskAccess
                ? QStringLiteral("macOS wouldn\u2019t let it be moved; it may be in use or protected.")
                : QStringLiteral(
                    "macOS protects this folder from apps without Full Disk Access. Turn it on in "
                    "Settings, then clear it from App Leftovers.");
        }
        return QStringLiteral("It couldn\u2019t be checked: ") + failure.description();
    } catch (...) {
        return QStringLiteral("It couldn\u2019t be checked: ") + describeCurrentException();
    }
}

void ApplicationRemovalRecord::recordLeftInPlace(const OwnedApplicationItem& item, const std::exception_ptr& error)
{
    // Reasons are keyed by standardized path, while the progress keeps the candidate's id, so both
    // entries have to be added and removed together.
    const QString key = standardizedPath(item.candidate.url);
    if (!error) {
        if (progress_) {
            ApplicationRemovalProgress progress = *progress_;
            progress.leftInPlace.remove(item.candidate.id);
            setProgress(std::move(progress));
        }
        leftInPlaceReasons_.remove(key);
        Q_EMIT outcomeChanged();
        return;
    }
    if (progress_) {
        ApplicationRemovalProgress progress = *progress_;
        progress.leftInPlace.insert(item.candidate.id);
        setProgress(std::move(progress));
    }
    // Asked only when the answer matters, as the checker reads protected places.
    bool hasFullDiskAccess = false;
    try {
        std::rethrow_exception(error);
    } catch (const ApplicationUninstallExecutionError& failure) {
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::crossVolumeMove)
            hasFullDiskAccess = fullDiskAccess_();
        qCInfo(lcUninstall, "Left in place: %s: %s", qUtf8Printable(key), executionCaseName(failure.errorCase()));
    } catch (...) {
        qCInfo(lcUninstall, "Left in place: %s: %s", qUtf8Printable(key), qUtf8Printable(describeCurrentException()));
    }
    // A second error for the same path replaces the earlier reason. The progress was signalled
    // before this, so a listener to progressChanged does not find the new reason yet.
    leftInPlaceReasons_.insert(key, leftInPlaceReason(error, hasFullDiskAccess));
    Q_EMIT outcomeChanged();
}

} // namespace corvane
