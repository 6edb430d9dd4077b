#pragma once

#include "tools/applications/ApplicationUninstallReceipt.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

namespace corvane {

struct ApplicationFileCandidate;
struct ApplicationUninstallPlan;
struct OwnedApplicationItem;
class UninstallFileOperations;

// Related data before the application bundle; related data by path, ascending.
bool precedesInRemovalOrder(const OwnedApplicationItem& first, const OwnedApplicationItem& second);

// Carries out one uninstall plan: checks the plan, checks each item again just before it
// moves, moves the items to the Trash one at a time in removal order, and either returns the
// receipt of what it moved or puts everything back and throws. It only ever moves items into
// the Trash or back. One run at a time per instance, on a worker thread; the callbacks run on
// that thread.
class SafeApplicationUninstallExecutor {
public:
    using CurrentDate = std::function<QDateTime()>;
    using ShouldStop = std::function<bool(const std::stop_token&)>;
    using SemanticValidator = std::function<void(const ApplicationUninstallPlan&)>;
    using ItemValidator = std::function<void(const ApplicationUninstallPlan&, const OwnedApplicationItem&)>;
    // Returns where the item now lies in the Trash; empty when the move did not say.
    using MoveToTrash = std::function<QString(const ApplicationFileCandidate&)>;
    // The error is null when the final pass removed the item after all.
    using ItemLeftInPlace = std::function<void(const OwnedApplicationItem&, std::exception_ptr)>;
    using Progress = std::function<void(int handled, int total)>;

    SafeApplicationUninstallExecutor(CurrentDate currentDate, ShouldStop shouldStop,
                                     SemanticValidator semanticValidator, ItemValidator itemValidator,
                                     MoveToTrash moveToTrash, std::shared_ptr<UninstallFileOperations> fileOperations);

    // Throws ApplicationUninstallExecutionError, CancellationError, or a validator's error
    // unchanged. `stop` is what shouldStop is asked with and what "cancelled" means.
    ApplicationUninstallReceipt execute(const ApplicationUninstallPlan& plan, const ItemLeftInPlace& onItemLeftInPlace,
                                        const Progress& onProgress, const std::stop_token& stop = {}) const;

    // True while the item is still the planned one; false when nothing can be read at its path.
    // Throws changedItem for a link or another file.
    bool verifyItemIdentity(const OwnedApplicationItem& item) const;

    // What both callers pass.
    static bool stopWhenTaskCancelled(const std::stop_token& stop) { return stop.stop_requested(); }
    static void acceptAnything(const ApplicationUninstallPlan&) {}
    static void acceptAnyItem(const ApplicationUninstallPlan&, const OwnedApplicationItem&) {}

private:
    CurrentDate currentDate_;
    ShouldStop shouldStop_;
    SemanticValidator semanticValidator_;
    ItemValidator itemValidator_;
    MoveToTrash moveToTrash_;
    std::shared_ptr<UninstallFileOperations> fileOperations_;
};

} // namespace corvane
