#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "tools/applications/ApplicationResidueReport.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/ApplicationUninstallReceipt.h"
#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class ApplicationInspectionService;
class Clock;
class CodeSignatureReading;

// What removing an application's ticked items came to: the receipt, what its data left behind and
// how many moved items a permanent removal had to leave in the Trash, or the sentence of why
// nothing stayed removed.
struct ApplicationRemovalOutcome {
    std::optional<ApplicationUninstallReceipt> receipt;
    std::optional<ApplicationResidueReport> residue;
    int itemsLeftInTrash = 0;
    int goneItemCount = 0; // ticked items found already gone: neither moved nor left in place
    QString failure;
};

// One removal of the items planned for an application, on a worker: asks the application to
// quit, checks it and every planned item against the disk again, moves what still passes to the
// Trash (deleting it for good when asked) and verifies what is left. It holds nothing of the
// screen; what it reports goes through the callbacks.
class ApplicationRemovalRun {
public:
    using ApplicationLister = std::function<QList<InstalledApplicationSummary>(
        const InstalledApplicationInventoryService&, const std::function<void(const InstalledApplicationSummary&)>&)>;

    // What the run reads and acts through, taken when the removal starts.
    struct Host {
        std::function<RunningApplicationInstances()> runningApplications;
        QString ownBundleIdentifier;
        Clock* clock = nullptr;
        std::shared_ptr<const CodeSignatureReading> signatures;
        ApplicationLister list;
        InstalledApplicationInventoryService ownershipService;
        std::shared_ptr<const ApplicationInspectionService> inspection;
        SafeApplicationUninstallExecutor::MoveToTrash moveToTrash;
        QString home;
    };

    // Called on the worker.
    struct Callbacks {
        // The plan as checked against the disk, before anything moves; returns once it is shown.
        std::function<void(const ApplicationUninstallPlan& checked)> checked;
        SafeApplicationUninstallExecutor::ItemLeftInPlace leftInPlace;
        std::function<void(int handled)> progress;
    };

    explicit ApplicationRemovalRun(Host host);

    // Never throws: a failure, a stop included, comes back as the outcome's sentence, and anything
    // already moved has been put back. The residue is looked for among the reviewed items.
    ApplicationRemovalOutcome run(const ApplicationUninstallPlan& plan,
                                  const QList<OwnedApplicationItem>& reviewedItems, bool permanently,
                                  RelatedDataScope scope, const Callbacks& callbacks,
                                  const std::stop_token& stop) const;

private:
    Host host_;
};

} // namespace corvane
