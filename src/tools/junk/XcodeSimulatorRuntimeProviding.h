#pragma once

#include "tools/junk/XcodeSimulatorRuntimeRecord.h"

#include <QList>
#include <QString>

#include <stop_token>

namespace corvane {

// Where the Xcode junk scanner learns of downloaded simulator runtimes and has one removed.
// Both calls block the calling worker thread and throw when the tools fail; a stop request
// ends them with CancellationError.
class XcodeSimulatorRuntimeProviding {
public:
    virtual ~XcodeSimulatorRuntimeProviding() = default;

    // Sorted for display.
    virtual QList<XcodeSimulatorRuntimeRecord> listRuntimes(std::stop_token stop = {}) const = 0;
    // `identifier` names the runtime image, as a record's `identifier` does.
    virtual void deleteRuntime(const QString& identifier, std::stop_token stop = {}) const = 0;
};

} // namespace corvane
