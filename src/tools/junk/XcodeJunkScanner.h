#pragma once

#include "disk/FileTimestamp.h"
#include "platform/fs/SafeRemovalError.h"
#include "platform/system/PowerConditions.h"
#include "tools/junk/JunkCleanupCategory.h"
#include "tools/junk/XcodeJunkScanning.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace corvane {

class NativeTreeSizer;
class ResolvedItemHandle;
class VevirOduzDirectoryReading;
class XcodeSimulatorRuntimeProviding;

// Finds what Xcode and its simulators leave in the user's Library (archives, device support,
// derived data, caches, downloaded runtimes) and removes one such item after checking it
// afresh. Keeps nothing between calls; every member may be called from several threads.
class XcodeJunkScanner final : public XcodeJunkScanning {
public:
    // Every field left empty takes the production default.
    struct Configuration {
        QString libraryURL; // the user's Library; every location is below it
        bool includesSystemRuntimes = true;
        std::shared_ptr<const XcodeSimulatorRuntimeProviding> runtimeProvider; // the simulator tool
        std::shared_ptr<const NativeTreeSizer> treeSizer; // one over the standard directory reader
        std::shared_ptr<const VevirOduzDirectoryReading> directoryReader; // lists the locations
        QString homePath; // HOME; paths below it are shown from "~"
        QString systemLibraryURL; // "/Library"
        std::function<bool(const QString& path)> isDeletable; // whether this user may remove the entry
        // For good, recorded, the clean's removal run counting the bytes given.
        std::function<std::optional<SafeRemovalError>(const ResolvedItemHandle&, qint64 countedBytes)> removeItem;
        std::function<PowerConditions()> powerConditions; // this machine's
    };

    // What a fresh look at one folder gives.
    struct DirectorySnapshot {
        qint64 logicalBytes = 0;
        qint64 allocatedBytes = 0;
        FileTimestamp modificationDate;
        std::optional<QString> volumeIdentifier;
        std::optional<QString> fileIdentifier;

        bool operator==(const DirectorySnapshot&) const = default;
    };

    explicit XcodeJunkScanner(Configuration configuration);
    ~XcodeJunkScanner() override;

    XcodeJunkScanner(const XcodeJunkScanner&) = delete;
    XcodeJunkScanner& operator=(const XcodeJunkScanner&) = delete;

    bool hasCoreSimulatorDirectory() const override;
    QList<XcodeSimulatorRuntimeRecord> prefetchRuntimes(std::stop_token stop = {}) const override;
    // Folder items in the order of the locations and their listings, then runtime items in
    // the provider's order.
    QList<JunkCleanupItem> scan(const RunningBundleIdentifierSnapshot& runningBundleIdentifiers,
                                const std::optional<QList<XcodeSimulatorRuntimeRecord>>& prefetchedRuntimes,
                                std::stop_token stop = {}) const override;
    JunkCleanupOutcome clean(const JunkCleanupItem& item,
                             const RunningBundleIdentifierSnapshot& runningBundleIdentifiers,
                             std::stop_token stop = {}) const override;

    const QString& libraryURL() const { return libraryURL_; }
    bool includesSystemRuntimes() const { return includesSystemRuntimes_; }

    // None when the path is no folder (a link is none), cannot be read or has no date. The
    // tree is measured with the tree sizer; a stop leaves both sizes zero.
    std::optional<DirectorySnapshot> snapshot(const QString& folderPath, std::stop_token stop = {}) const;
    // The approved location an item of the category may lie in: the first whose path is the
    // item's parent, or for an archive with the "xcarchive" extension its grandparent.
    std::optional<QString> allowedRoot(JunkCleanupCategory category, const QString& itemURL) const;

    // True when one of the identifiers is Xcode's, ignoring case, and when the running
    // applications could not be read.
    static bool isXcodeRunning(const RunningBundleIdentifierSnapshot& runningBundleIdentifiers);
    // Drops a final "-" and twenty or more lower-case letters (the derived-data hash), turns
    // "_" into spaces and drops ".noindex".
    static QString cleanedFolderName(const QString& name);
    // How many folders are measured at once: 2 in Low Power Mode or when the machine runs
    // hot (serious or above), else 4, and never more than there are folders.
    static int evaluationWidth(const PowerConditions& conditions, qsizetype workItemCount);

private:
    struct WorkItem;

    QList<WorkItem> plannedWorkItems() const;
    std::optional<JunkCleanupItem> folderItem(const WorkItem& workItem, bool xcodeRunning, std::stop_token stop) const;
    QList<JunkCleanupItem> runtimeItems(const QList<XcodeSimulatorRuntimeRecord>& records, bool xcodeRunning) const;
    JunkCleanupOutcome cleanFolder(const JunkCleanupItem& item, std::stop_token stop) const;
    JunkCleanupOutcome cleanRuntime(const JunkCleanupItem& item, std::stop_token stop) const;

    QString libraryURL_;
    bool includesSystemRuntimes_;
    std::shared_ptr<const XcodeSimulatorRuntimeProviding> runtimeProvider_;
    std::shared_ptr<const NativeTreeSizer> treeSizer_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    QString homePath_;
    QString systemLibraryURL_;
    std::function<bool(const QString&)> isDeletable_;
    std::function<std::optional<SafeRemovalError>(const ResolvedItemHandle&, qint64)> removeItem_;
    std::function<PowerConditions()> powerConditions_;
    // Its own threads, as many as the widest evaluation: measuring never waits for the
    // threads other work holds.
    std::unique_ptr<QThreadPool> pool_;
};

// The production scanner for a junk service.
std::shared_ptr<const XcodeJunkScanning> makeXcodeJunkScanner(const XcodeJunkScannerSetup& setup);

} // namespace corvane
