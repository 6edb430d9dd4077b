#pragma once

#include "platform/process/ProcessOutput.h"
#include "tools/simulators/SimulatorInventory.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>

namespace corvane {

// Lists simulator devices, runtimes and runtime images through the simulator tool and deletes
// one device or one runtime image. Holds no state: every call runs its own command on the
// calling worker thread (never the GUI thread), so calls may overlap. The stop ends a running
// command.
class SimulatorInventoryService {
public:
    // Runs one command: the executable, its arguments, the time limit in seconds and the stop.
    // Returns the output of a command that exited with status 0 and throws otherwise.
    using RunCommand =
        std::function<ProcessOutput(const QString&, const QStringList&, double timeoutSeconds, std::stop_token)>;

    // Runs "/usr/bin/xcrun" through the process runner.
    SimulatorInventoryService();
    // For tests only: runs the fake tool at `toolPath` instead.
    explicit SimulatorInventoryService(QString toolPath);
    // For tests only: hands every command to `runCommand`.
    explicit SimulatorInventoryService(RunCommand runCommand);

    // "simctl list --json", at most 30 s, then the runtime images. Errors of the runner pass
    // through; an unreadable answer throws SimulatorInventoryError invalidResponse.
    SimulatorInventory loadInventory(std::stop_token stop = {}) const;
    // "simctl runtime list -j", at most 30 s. Any failure gives an empty list. Each image counts
    // the entries of `deviceRuntimeIdentifiers` (one per device) that name its runtime.
    QList<SimulatorRuntimeImage> runtimeImages(const QStringList& deviceRuntimeIdentifiers,
                                               std::stop_token stop = {}) const;
    // "simctl runtime delete <id>", at most 600 s. An image still in use, one the tool does not
    // let go, or an identifier the tool would read as an option throws unsafeDeletion unrun.
    void deleteRuntimeImage(const SimulatorRuntimeImage& image, std::stop_token stop = {}) const;
    // "simctl delete <UDID>", at most 120 s. A booted device throws unsafeDeletion unrun.
    void deleteSimulator(const DeveloperSimulator& simulator, std::stop_token stop = {}) const;

private:
    QByteArray run(const QStringList& arguments, double timeoutSeconds, std::stop_token stop) const;

    QString toolPath_;
    RunCommand runCommand_;
};

} // namespace corvane
