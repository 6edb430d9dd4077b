// The removal side of App Uninstaller's view model: the ticked items removed in the disk-work turn,
// with its progress and outcome kept in the removal record.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "cleanup/removal/RemovalRun.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/ApplicationUninstallReceiptItem.h"
#include "tools/uninstaller/ApplicationRemovalRecord.h"
#include "tools/uninstaller/ApplicationRemovalRun.h"
#include "tools/uninstaller/UninstallerFutures.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace corvane {

namespace {

// Removes the ticked items of the reviewed application and keeps the record and the page state in
// step with the work. A removal first waits for the disk-work turn, then makes its plan on the GUI
// thread, runs it on a worker and comes back to the GUI thread with an outcome. Callbacks from the
// worker feed the record in between. Once granted, the turn is held until the removal has failed
// or, after a success, until any requested reload of the list has ended. The items are shown in
// removal order, with equal ones keeping the order they had.
QList<OwnedApplicationItem> inRemovalOrder(QList<OwnedApplicationItem> items)
{
    std::stable_sort(items.begin(), items.end(), &precedesInRemovalOrder);
    return items;
}

} // namespace

QString AppUninstallerViewModel::leftInPlaceReason(const std::exception_ptr& error, bool hasFullDiskAccess)
{
    return ApplicationRemovalRecord::leftInPlaceReason(error, hasFullDiskAccess);
}

// The record is marked before the state changes, so a listener that reacts to the failed state
// already finds the progress gone and the failure noted.
void AppUninstallerViewModel::failRemoval(const QString& sentence)
{
    record_.setProgress(std::nullopt);
    record_.setFailed(true);
    setState(AppUninstallerState::failed(sentence));
}
// Works from the ready state alone; in any other state it returns a finished future and changes
// nothing. The future finishes after failures too, so its end does not mean success: the state
// tells which it was.
QFuture<void> AppUninstallerViewModel::removeSelectedItems(RemovalMode mode, std::stop_token stop,
                                                           std::shared_ptr<const RemovalRun> within)
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return finishedFuture();
    // Copied now, because the change to the executing state below replaces the state that holds
    // the footprint.
    const ApplicationFootprint reviewed = state_.footprint;
    const bool permanently = mode == RemovalMode::deletePermanently;
    record_.begin(permanently);
    setState(AppUninstallerState::executing());

    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    // Used for failures that come before the removal run starts. A failure of the run itself
    // brings its own sentence.
    const auto remark = [](const QString& sentence) {
        return sentence + QStringLiteral(" The app is still installed; anything already moved was put back.");
    };
    // The turn is held by hand, not by a ToolRunLifecycle: the plan is made on the GUI thread from
    // the ticks of the moment it comes, and it is kept until the list reloaded afterwards is in.
    whenFinished(
        this, coordinator_->acquireAsync(stop),
        [self, reviewed, permanently, stop, finished, remark, within](QFuture<DiskWorkTurn> granted) {
            // Shared because several closures need to be able to give up the same turn, and which
            // of them ends the work is known only later.
            std::shared_ptr<DiskWorkTurn> turn;
            try {
                turn = std::make_shared<DiskWorkTurn>(granted.takeResult());
            } catch (...) {
                // No turn was obtained here, so there is none to release.
                self->failRemoval(remark(describeCurrentException()));
                finished->finish();
                return;
            }
            // Moves the turn out of the shared holder, so each path through the code must call it
            // once.
            const auto release = [turn] { releaseDiskWorkOnMainActor(std::move(*turn)); };
            ApplicationUninstallPlan plan;
            try {
                plan = ApplicationUninstallPlan::make(reviewed, self->ticks_.identifiers(), self->clock_->now(),
                                                      self->system_);
            } catch (...) {
                // From here on the turn is held, and a plan that cannot be made has to give it
                // back before the failure is shown.
                release();
                self->failRemoval(remark(describeCurrentException()));
                finished->finish();
                return;
            }
            // Shows the planned items with none handled yet, so the page has its list before the
            // worker has checked anything.
            self->record_.setProgress(
                ApplicationRemovalProgress{plan.application, inRemovalOrder(plan.items), 0, permanently, {}});

            // The direct edition looks at library data as well; any other edition is limited to
            // the bundle.
            const RelatedDataScope scope = self->distributionEdition_ == DistributionEdition::direct
                ? RelatedDataScope::withLibraryData
                : RelatedDataScope::bundleOnly;
            // Put together on the GUI thread from the view model's members and then captured by
            // value, so the worker does not reach into the view model for them.
            ApplicationRemovalRun removal({self->listRunningApplications_, self->ownBundleIdentifier_, self->clock_,
                                           self->signatures_, self->listing_.sources().list,
                                           self->listing_.sources().ownershipInventory, self->inspectionService_,
                                           self->moveToTrash_, self->home_});
            runInBackground<ApplicationRemovalOutcome>(
                self.data(), WorkPriority::userInitiated,
                [self, removal, plan, reviewed, permanently, stop, scope, within] {
                    ApplicationRemovalRun::Callbacks callbacks;
                    // Replaces the planned items with the checked ones and sets the count back to
                    // 0. The worker waits for this, so the counts it reports afterwards meet the
                    // list they refer to. The application object is the context of the call, and
                    // the view model is tested inside it.
                    callbacks.checked = [self, permanently](const ApplicationUninstallPlan& checked) {
                        runOnGuiThreadAndWait(QCoreApplication::instance(), [self, checked, permanently] {
                            if (self)
                                self->record_.setProgress(ApplicationRemovalProgress{
                                    checked.application, inRemovalOrder(checked.items), 0, permanently, {}});
                        });
                    };
                    // The exception pointer carries the original error over to the GUI thread,
                    // where the record takes it with the item. Unlike the checked plan, this is
                    // posted without waiting.
                    callbacks.leftInPlace = [self](const OwnedApplicationItem& item, std::exception_ptr error) {
                        runOnGuiThread([self, item, error] {
                            if (self)
                                self->record_.recordLeftInPlace(item, error);
                        });
                    };
                    callbacks.progress = [self](int handled) {
                        runOnGuiThread([self, handled] {
                            if (self)
                                self->record_.setHandled(handled);
                        });
                    };
                    // Needs a name: a temporary would be destroyed at the end of this statement,
                    // before the run begins. As a local it lasts until the run has returned.
                    const RemovalRun::Joined joined(within);
                    return removal.run(plan, reviewed.items, permanently, scope, callbacks, stop);
                },
                [self, finished, release](ApplicationRemovalOutcome outcome) {
                    // A missing receipt is what marks a failed run. The turn is given back first,
                    // and the list is not reloaded.
                    if (!outcome.receipt) {
                        release();
                        self->failRemoval(outcome.failure);
                        finished->finish();
                        return;
                    }
                    // The counts and the residue report are set before the completed state, so
                    // that whoever reacts to the state can read them. The ticks are cleared
                    // afterwards.
                    self->record_.setItemsLeftInTrash(outcome.itemsLeftInTrash);
                    self->record_.setGoneItemCount(outcome.goneItemCount);
                    self->setResidueReport(outcome.residue);
                    self->setState(AppUninstallerState::completed(*outcome.receipt));
                    self->setSelectedItemIdentifiers({});
                    RemovedPaths removed;
                    for (const ApplicationUninstallReceiptItem& moved : outcome.receipt->items) {
                        // A restored item is back in its place and must not be announced as
                        // removed. Of three receipt items with one restored, two paths are
                        // reported.
                        if (!moved.isRestored)
                            removed.add(moved.originalURL);
                    }
                    if (!removed.isEmpty())
                        Q_EMIT self->removedFromDisk(removed);
                    // The common end of a successful removal: progress cleared, turn released,
                    // promise finished. The view model is tested again because the reload may
                    // still be running when it goes away.
                    const auto end = [self, finished, release] {
                        if (self)
                            self->record_.setProgress(std::nullopt);
                        release();
                        finished->finish();
                    };
                    // With a reload, the end waits for the new list and the turn stays held
                    // meanwhile; otherwise it runs at once.
                    if (self->reloadsListAfterRemoval_ == ListReload::afterRemoval)
                        whenFinished(self.data(), self->loadInstalledApplications(), [end](QFuture<void>) { end(); });
                    else
                        end();
                });
        });
    return finished->future();
}

} // namespace corvane
