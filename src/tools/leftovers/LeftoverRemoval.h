#pragma once

#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace corvane {

class DiskWorkCoordinator;
struct ApplicationUninstallReceiptItem;
class UninstallFileOperations;

// The application every leftover plan names: "App Leftovers" at the Library folder.
InstalledApplicationDescriptor leftoverPlaceholderApplication(const QString& libraryRoot);

// The items in the given order under the placeholder application.
ApplicationUninstallPlan leftoverCleanupPlan(const QList<OwnedApplicationItem>& items, const QString& libraryRoot,
                                             const QDateTime& createdAt);

// What a leftover removal works with; every member left empty takes the production one.
struct LeftoverRemovalEnvironment {
    DiskWorkCoordinator* diskWork = nullptr; // the process's coordinator
    SafeApplicationUninstallExecutor::MoveToTrash moveToTrash; // the uninstaller's Trash mover, home Trash
    std::shared_ptr<UninstallFileOperations> fileOperations; // this host's
    // Deletes one moved item from the Trash for good; false when it stays there.
    std::function<bool(const ApplicationUninstallReceiptItem& moved, const OwnedApplicationItem& item)> deleteFromTrash;
    SafeApplicationUninstallExecutor::CurrentDate currentDate;
};

// Moves the items to the Trash through the safe uninstall executor, after a fresh check that
// every finding is still a removable leftover, and with `deletePermanently` then deletes them
// from the Trash. Nothing happens unless every given finding may be selected. Waits for the
// disk-work turn and gives it back on every path that took it. Throws CancellationError,
// AppLeftoverSemanticValidationError or the executor's errors; a failed deletion from the Trash
// is only counted. Tells the RemovalProgress watched on the calling thread how many places it
// moved. Blocks; run it off the GUI thread.
AppLeftoverRemoval removeAppLeftovers(const QList<OwnedApplicationItem>& items,
                                      const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                      const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                      std::stop_token stop, const LeftoverRemovalEnvironment& environment);

} // namespace corvane
