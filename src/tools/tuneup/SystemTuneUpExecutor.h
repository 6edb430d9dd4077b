#pragma once

#include "tools/tuneup/TuneUpExecuting.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace corvane {

class Clock;
class PrivilegedMaintenanceExecuting;
class TuneUpSystem;

// Routes each fix to its local procedure or to the maintenance helper and answers with what
// came of it. An immutable value: copies may run fixes from several threads at once.
class SystemTuneUpExecutor final : public TuneUpExecuting {
public:
    // `patience` is the longest wait, in seconds, for a process to quit or to come back; the
    // clock times those waits (the system clock by default).
    SystemTuneUpExecutor(std::shared_ptr<const TuneUpSystem> system,
                         std::shared_ptr<const PrivilegedMaintenanceExecuting> privileged, double patience,
                         Clock* clock = nullptr);

    // Starts the fix on the thread pool, as work the user is waiting for.
    QFuture<TuneUpRun> run(TuneUpFix fix) const override;

    // The procedures below block the calling worker thread.

    // The whole fix; never throws.
    TuneUpRun perform(TuneUpFix fix) const;
    // Stops the named processes with killall and waits for the system to bring them back.
    // Throws when killall cannot be run.
    TuneUpRun restart(const QStringList& processes) const;
    TuneUpRun relaunchFinder() const;
    // Throws ProcessExecutionError failed ("<tool> stopped with status <n>.") for a status other than 0.
    void runChecked(const QString& executable, const QStringList& arguments, double timeoutSeconds) const;
    // Whether the process reached the wanted state (running, or gone) within the patience.
    bool waitFor(const QString& name, bool running) const;
    // The snapshots that could be taken, in the order of the names.
    QList<TuneUpProcessSnapshot> snapshots(const QStringList& names) const;
    // One blocking request to the helper, here on the calling worker thread; throws its error.
    void runPrivileged(const std::function<void()>& request) const;

private:
    TuneUpRun clearQuickLook() const;
    TuneUpRun freeMemory() const;

    std::shared_ptr<const TuneUpSystem> system_;
    std::shared_ptr<const PrivilegedMaintenanceExecuting> privileged_;
    double patience_;
    Clock* clock_;
};

// The executor the application runs fixes with: this host's steps, the helper's client and a
// patience of 8 seconds. The tune-up model and the Status page each make one.
SystemTuneUpExecutor makeSystemTuneUpExecutor();

} // namespace corvane
