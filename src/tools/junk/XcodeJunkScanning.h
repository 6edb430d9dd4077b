#pragma once

#include "tools/junk/RunningBundleIdentifierSnapshot.h"
#include "tools/junk/XcodeSimulatorRuntimeRecord.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class NativeTreeSizer;
struct JunkCleanupItem;
struct JunkCleanupOutcome;

// What the junk service asks of the scanner of Xcode's archives, device support, derived
// data, caches and simulator runtimes. Every call blocks; none runs on the GUI thread.
class XcodeJunkScanning {
public:
    virtual ~XcodeJunkScanning() = default;

    // Whether Developer/CoreSimulator below the library, or else the machine-wide one, is a
    // folder; the service lists runtimes early only then.
    virtual bool hasCoreSimulatorDirectory() const = 0;
    // The runtimes the simulator tools know; empty when they cannot be listed.
    virtual QList<XcodeSimulatorRuntimeRecord> prefetchRuntimes(std::stop_token stop = {}) const = 0;
    // The Xcode findings; failures only leave items out. Without prefetched runtimes the
    // scanner lists them itself.
    virtual QList<JunkCleanupItem> scan(const RunningBundleIdentifierSnapshot& runningBundleIdentifiers,
                                        const std::optional<QList<XcodeSimulatorRuntimeRecord>>& prefetchedRuntimes,
                                        std::stop_token stop = {}) const = 0;
    // Checks one Xcode item afresh and removes it; the outcome names the item by its id.
    virtual JunkCleanupOutcome clean(const JunkCleanupItem& item,
                                     const RunningBundleIdentifierSnapshot& runningBundleIdentifiers,
                                     std::stop_token stop = {}) const = 0;
};

// What the service gives the scanner it makes.
struct XcodeJunkScannerSetup {
    QString libraryURL; // standardized
    bool includesSystemRuntimes = true;
    std::shared_ptr<const NativeTreeSizer> treeSizer; // the service's own
    QString homePath; // standardized; findings below it are shown from "~"
};

using XcodeJunkScannerFactory = std::function<std::shared_ptr<const XcodeJunkScanning>(const XcodeJunkScannerSetup&)>;

} // namespace corvane
