#pragma once

#include "tools/junk/XcodeSimulatorRuntimeProviding.h"

namespace corvane {

// Lists and deletes simulator runtimes through the simulator command-line tool. Holds no
// state: each call runs its own process, so calls may overlap.
class XcodeSimulatorRuntimeCommandService final : public XcodeSimulatorRuntimeProviding {
public:
    // Runs "/usr/bin/xcrun".
    XcodeSimulatorRuntimeCommandService();
    // For tests only: runs the fake tool at `toolPath` instead.
    explicit XcodeSimulatorRuntimeCommandService(QString toolPath);

    // "simctl runtime list -j", at most 30 s. A listing that is not an object of runtime
    // objects with every required member of its type throws SimulatorInventoryError
    // invalidResponse; errors of the process runner pass through.
    QList<XcodeSimulatorRuntimeRecord> listRuntimes(std::stop_token stop = {}) const override;
    // "simctl runtime delete <identifier>", at most 120 s; the output is not read. An empty
    // identifier or one that reads as an option is refused with invalidResponse unrun.
    void deleteRuntime(const QString& identifier, std::stop_token stop = {}) const override;

    // The tool's answer to the list command as records, sorted by platform name and version
    // with digits compared by value. Throws SimulatorInventoryError invalidResponse.
    static QList<XcodeSimulatorRuntimeRecord> decodeRuntimeList(const QByteArray& json);
    // "iOS", "watchOS", "tvOS", "visionOS" or "Simulator" for a platform identifier.
    static QString platformName(const QString& platformIdentifier);
    // Whether an identifier may be handed to the tool as one argument: not empty and not
    // beginning with "-", which the tool would read as an option.
    static bool isPassableIdentifier(const QString& identifier);

private:
    QString toolPath_;
};

} // namespace corvane
