// The removal side of App Uninstaller's view model: the ticked items removed in the disk-work turn,
// the progress and what was left in place, and the done page's outcome.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "access/HostFullDiskAccessChecker.h"
#include "cleanup/StandardizedPath.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/UninstallLogging.h"
#include "tools/uninstaller/ApplicationRemovalRun.h"
#include "tools/uninstaller/UninstallerFutures.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace corvane {

namespace {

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

QList<OwnedApplicationItem> inRemovalOrder(QList<OwnedApplicationItem> items)
{
    std::stable_sort(items.begin(), items.end(), &precedesInRemovalOrder);
    return items;
}

} // namespace

void AppUninstallerViewModel::setRemovalFailed(bool value)
{
    if (value == removalFailed_)
        return;
    removalFailed_ = value;
    Q_EMIT removalOutcomeChanged();
}
void AppUninstallerViewModel::setRemovalProgress(std::optional<ApplicationRemovalProgress> progress)
{
    if (progress == removalProgress_)
        return;
    removalProgress_ = std::move(progress);
    Q_EMIT removalProgressChanged();
}
QString AppUninstallerViewModel::leftInPlaceReason(const std::exception_ptr& error, bool hasFullDiskAccess)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApplicationUninstallExecutionError& failure) {
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::changedItem)
            return QStringLiteral("It changed while the app was being removed, so it was left alone.");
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

void AppUninstallerViewModel::recordLeftInPlace(const OwnedApplicationItem& item, const std::exception_ptr& error)
{
    const QString key = standardizedPath(item.candidate.url);
    if (!error) {
        if (removalProgress_) {
            ApplicationRemovalProgress progress = *removalProgress_;
            progress.leftInPlace.remove(item.candidate.id);
            setRemovalProgress(std::move(progress));
        }
        leftInPlaceReasons_.remove(key);
        Q_EMIT removalOutcomeChanged();
        return;
    }
    if (removalProgress_) {
        ApplicationRemovalProgress progress = *removalProgress_;
        progress.leftInPlace.insert(item.candidate.id);
        setRemovalProgress(std::move(progress));
    }
    // Asked only when the answer matters, as the checker reads protected places.
    bool hasFullDiskAccess = false;
    try {
        std::rethrow_exception(error);
    } catch (const ApplicationUninstallExecutionError& failure) {
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::crossVolumeMove)
            hasFullDiskAccess = HostFullDiskAccessChecker(QUrl::fromLocalFile(home_),
                                                          QUrl::fromLocalFile(system_.library() + QLatin1Char('/')))
                                    .hasFullDiskAccess();
        qCInfo(lcUninstall, "Left in place: %s: %s", qUtf8Printable(key), executionCaseName(failure.errorCase()));
    } catch (...) {
        qCInfo(lcUninstall, "Left in place: %s: %s", qUtf8Printable(key), qUtf8Printable(describeCurrentException()));
    }
    leftInPlaceReasons_.insert(key, leftInPlaceReason(error, hasFullDiskAccess));
    Q_EMIT removalOutcomeChanged();
}

void AppUninstallerViewModel::failRemoval(const QString& sentence)
{
    setRemovalProgress(std::nullopt);
    setRemovalFailed(true);
    setState(AppUninstallerState::failed(sentence));
}
QFuture<void> AppUninstallerViewModel::removeSelectedItems(RemovalMode mode, std::stop_token stop)
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return finishedFuture();
    const ApplicationFootprint reviewed = state_.footprint;
    const bool permanently = mode == RemovalMode::deletePermanently;
    lastRemovalWasPermanent_ = permanently;
    itemsLeftInTrash_ = 0;
    leftInPlaceReasons_.clear();
    Q_EMIT removalOutcomeChanged();
    setRemovalFailed(false);
    setState(AppUninstallerState::executing());

    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    const auto remark = [](const QString& sentence) {
        return sentence + QStringLiteral(" The app is still installed; anything already moved was put back.");
    };
    whenFinished(
        this, coordinator_->acquireAsync(stop),
        [self, reviewed, permanently, stop, finished, remark](QFuture<DiskWorkTurn> granted) {
            std::shared_ptr<DiskWorkTurn> turn;
            try {
                turn = std::make_shared<DiskWorkTurn>(granted.takeResult());
            } catch (...) {
                self->failRemoval(remark(describeCurrentException()));
                finished->finish();
                return;
            }
            const auto release = [turn] { releaseDiskWorkOnMainActor(std::move(*turn)); };
            ApplicationUninstallPlan plan;
            try {
                plan = ApplicationUninstallPlan::make(reviewed, self->ticks_.identifiers(), self->clock_->now(),
                                                      self->system_);
            } catch (...) {
                release();
                self->failRemoval(remark(describeCurrentException()));
                finished->finish();
                return;
            }
            self->setRemovalProgress(
                ApplicationRemovalProgress{plan.application, inRemovalOrder(plan.items), 0, permanently, {}});

            const RelatedDataScope scope = self->distributionEdition_ == DistributionEdition::direct
                ? RelatedDataScope::withLibraryData
                : RelatedDataScope::bundleOnly;
            ApplicationRemovalRun removal({self->listRunningApplications_, self->ownBundleIdentifier_, self->clock_,
                                           self->signatures_, self->listing_.sources().list,
                                           self->listing_.sources().ownershipInventory, self->inspectionService_,
                                           self->moveToTrash_, self->home_});
            runInBackground<ApplicationRemovalOutcome>(
                self.data(), WorkPriority::userInitiated,
                [self, removal, plan, reviewed, permanently, stop, scope] {
                    ApplicationRemovalRun::Callbacks callbacks;
                    callbacks.checked = [self, permanently](const ApplicationUninstallPlan& checked) {
                        runOnGuiThreadAndWait(QCoreApplication::instance(), [self, checked, permanently] {
                            if (self)
                                self->setRemovalProgress(ApplicationRemovalProgress{
                                    checked.application, inRemovalOrder(checked.items), 0, permanently, {}});
                        });
                    };
                    callbacks.leftInPlace = [self](const OwnedApplicationItem& item, std::exception_ptr error) {
                        runOnGuiThread([self, item, error] {
                            if (self)
                                self->recordLeftInPlace(item, error);
                        });
                    };
                    callbacks.progress = [self](int handled) {
                        runOnGuiThread([self, handled] {
                            if (self && self->removalProgress_) {
                                ApplicationRemovalProgress progress = *self->removalProgress_;
                                progress.completed = handled;
                                self->setRemovalProgress(std::move(progress));
                            }
                        });
                    };
                    return removal.run(plan, reviewed.items, permanently, scope, callbacks, stop);
                },
                [self, finished, release](ApplicationRemovalOutcome outcome) {
                    if (!outcome.receipt) {
                        release();
                        self->failRemoval(outcome.failure);
                        finished->finish();
                        return;
                    }
                    self->itemsLeftInTrash_ = outcome.itemsLeftInTrash;
                    Q_EMIT self->removalOutcomeChanged();
                    self->setResidueReport(outcome.residue);
                    self->setState(AppUninstallerState::completed(*outcome.receipt));
                    self->setSelectedItemIdentifiers({});
                    const auto end = [self, finished, release] {
                        if (self)
                            self->setRemovalProgress(std::nullopt);
                        release();
                        finished->finish();
                    };
                    if (self->reloadsListAfterRemoval_ == ListReload::afterRemoval)
                        whenFinished(self.data(), self->loadInstalledApplications(), [end](QFuture<void>) { end(); });
                    else
                        end();
                });
        });
    return finished->future();
}

} // namespace corvane
