#include "app/shell/RootViewReporting.h"

#include "app/shell/MenuBarActivity.h"
#include "app/shell/ToolEvents.h"
#include "app/shell/ToolModels.h"
#include "menubar/ClearedThisMonth.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "status/StorageStatusModel.h"

#include <QDateTime>

#include <algorithm>

namespace corvane {

RootViewReporting::RootViewReporting(const ToolModels& tools, StorageStatusModel& storage, UserDefaults& defaults,
                                     Clock& clock, QObject* parent)
    : QObject(parent)
    , tools_(tools)
    , storage_(storage)
    , defaults_(defaults)
    , clock_(clock)
    , delays_(std::make_unique<SerialQueue>(QStringLiteral("CleanupNotice"), &clock))
{
}

RootViewReporting::~RootViewReporting() = default;

void RootViewReporting::syncMenuBarActivity()
{
    storage_.setActivity(menuBarActivity(tools_.values()));
}

void RootViewReporting::presentCleanup(const CleanupReport& report)
{
    // A clean of Trash entries the tally already holds adds nothing to it, yet freed what its
    // notice says.
    const qint64 freed = std::max(report.bytes, report.permanentlyDeletedBytes.value_or(0));
    if (freed <= 0 || (report.showsNotice && report.itemCount <= 0))
        return;
    // Tallied at once: an app quit while the notice waits has still freed the bytes.
    recordClearedThisMonth(report.bytes, clock_.now(), defaults_);
    if (!report.showsNotice)
        return;
    // Each notice waits on its own and is never dropped for a later one; it is only replaced.
    delays_->postAfter(cleanupNoticeDelay, [this, report](std::stop_token) {
        runOnGuiThread(this, [this, report] { showCleanup(report); });
    });
}

void RootViewReporting::showCleanup(const CleanupReport& report)
{
    storage_.showCleanupNotice(report.title, report.itemCount, report.permanentlyDeletedBytes,
                               report.recoveryVaultBytes, report.bytes);
}

} // namespace corvane
