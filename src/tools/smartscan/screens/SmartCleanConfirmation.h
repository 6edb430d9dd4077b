#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "ui/remove/LFHeldApp.h"
#include "ui/remove/LFRemoveDialog.h"
#include "ui/remove/LFRemoveSummaryLine.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

struct SmartScanPlan;

// A Smart Scan clean about to be confirmed: what each kind of removal frees, the open apps
// that hold some of it and the rows the dialog sums it up in. Made from the reviewed plan at
// the moment the user asks to clean.
struct SmartCleanConfirmation {
    // The running instances of an owner, as the view model finds them now.
    using RunningApplicationsOf = std::function<RunningApplicationInstances(const QString& owner)>;

    int placeCount = 0;
    qint64 junkBytes = 0; // ticked junk and chat-app caches less their unticked parts
    qint64 heldBytes = 0; // ticked caches of apps that were open during the scan
    qint64 chatBytes = 0; // ticked Telegram media
    QStringList heldOwners; // of the ticked held findings, in report order
    QStringList openOwners; // of every held finding, in report order
    QList<LFHeldApp> heldApps; // those running now; the dialog asks them to quit
    qint64 developerBytes = 0; // every ticked finding of the developer engine
    // Of those, the caches macOS keeps and makes again (previews, help, icons), summed up
    // under a row of their own rather than among the developer caches.
    qint64 temporaryResourceBytes = 0;
    qint64 trashBytes = 0; // ticked trash finds and leftover items
    QSet<QString> developerRules;
    QHash<QString, QList<DeveloperCleanupBreakdown>> developerBreakdowns; // by rule identifier
    QList<LFRemoveSummaryLine> summary;

    qint64 totalBytes() const;

    // None when nothing is ticked that a clean removes; quick fixes alone confirm nothing.
    static std::optional<SmartCleanConfirmation> make(const SmartScanPlan& plan, qsizetype quickFixCount,
                                                      const RunningApplicationsOf& runningApplications);

    // What the remove dialog shows for it.
    LFRemoveDialog::Content dialogContent() const;
};

} // namespace corvane
