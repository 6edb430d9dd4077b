#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// What the shell reads of each tool, copied out of its view model after every change: the phase
// name of its state (the case name, "idle", "scanning", ...) and the few figures the state and
// the view model carry. A tool whose view model is not built yet keeps these defaults, which
// hold no results and no work. Figures that come from one state value sit in its `state`,
// because the observer reacts to any change of a tool's state, progress included.

inline QString idlePhase()
{
    return QStringLiteral("idle");
}

enum class SmartScanKind { developerCleanup, smartScan };
enum class SmartScanModuleStatus { waiting, scanning, complete, unavailable };

struct SmartScanStateValue {
    QString phase = idlePhase();
    // scanning and paused: the fraction and category of their progress.
    std::optional<double> fraction;
    QString currentCategory;
    // scanningAll: the cleanup module and the fraction of its progress (none without either).
    SmartScanModuleStatus cleanupModule = SmartScanModuleStatus::waiting;
    std::optional<double> cleanupFraction;

    bool operator==(const SmartScanStateValue&) const = default;
};

// One removal a tool tells of by its number, so two alike in count and bytes are told apart.
struct NumberedRemoval {
    quint64 serial = 0;
    qint64 count = 0;
    qint64 bytes = 0;

    bool operator==(const NumberedRemoval&) const = default;
};

struct SmartScanToolValue {
    SmartScanStateValue state;
    // optimizationComplete: what the clean freed beside its verified cleanup, which reports itself.
    qint64 cleanFreedOutsideVerifiedBytes = 0;
    // The latest Developer Files clean of cache folders; its verified cleanup reports itself.
    NumberedRemoval developerFolderClean;
    SmartScanKind scanKind = SmartScanKind::developerCleanup;
    QList<AuthorizedScanRoot> authorizedRoots;

    bool operator==(const SmartScanToolValue&) const = default;
};

struct JunkStateValue {
    QString phase = idlePhase();
    // scanning
    double scanFraction = 0;
    QString currentLocation;
    // cleaning
    qint64 completedItemCount = 0;
    qint64 totalItemCount = 0;
    QString currentItemName;
    // completed: the receipt's deleted items and their bytes
    qint64 deletedCount = 0;
    qint64 deletedBytes = 0;
    qint64 alreadyCountedBytes = 0; // of deletedBytes, those the month's total holds from a move to the Trash

    bool operator==(const JunkStateValue&) const = default;
};

struct JunkToolValue {
    JunkStateValue state;
    bool hasResult = false;

    bool operator==(const JunkToolValue&) const = default;
};

struct AIClutterStateValue {
    QString phase = idlePhase();
    double scanFraction = 0; // scanning
    // completed: the receipt
    qint64 removedCount = 0;
    qint64 removedBytes = 0;
    bool deletedPermanently = false; // else moved to the Trash

    bool operator==(const AIClutterStateValue&) const = default;
};

struct AIClutterToolValue {
    AIClutterStateValue state;
    bool hasResult = false;

    bool operator==(const AIClutterToolValue&) const = default;
};

struct VevirOduzToolValue {
    QString phase = idlePhase();
    bool hasMap = false;
    NumberedRemoval lastRemoval;

    bool operator==(const VevirOduzToolValue&) const = default;
};

// One removal of large and old files. The serial grows with every removal, so two removals of
// the same count are told apart.
struct LargeOldFilesRemoval {
    quint64 serial = 0;
    qint64 count = 0;
    qint64 bytes = 0;

    bool operator==(const LargeOldFilesRemoval&) const = default;
};

struct LargeOldFilesToolValue {
    QString phase = idlePhase(); // failed, loading, emptyInventory, loaded
    bool hasRecords = false;
    bool isScanningPersonalFiles = false;
    bool hasPersonalScanMessage = false;
    LargeOldFilesRemoval lastRemoval;

    bool operator==(const LargeOldFilesToolValue&) const = default;
};

// Duplicates and Similar Photos share the shape of their states.
struct GroupFinderStateValue {
    QString phase = idlePhase();
    // scanning
    double progress = 0;
    QString currentFile;
    // completed
    qint64 itemCount = 0;
    qint64 vaultedBytes = 0;

    bool operator==(const GroupFinderStateValue&) const = default;
};

struct GroupFinderToolValue {
    GroupFinderStateValue state;
    bool hasGroups = false;

    bool operator==(const GroupFinderToolValue&) const = default;
};

struct ScreenshotsToolValue {
    QString phase = idlePhase();
    // scanning with a progress: where it looks now
    std::optional<QString> currentLocation;
    // completed
    qint64 itemCount = 0;
    qint64 vaultedBytes = 0;

    bool operator==(const ScreenshotsToolValue&) const = default;
};

struct AppUninstallerToolValue {
    QString phase = idlePhase();
    // completed: the receipt's items, restored ones included, and the bytes of those not restored
    qint64 receiptItemCount = 0;
    qint64 receiptRemovedBytes = 0;

    bool operator==(const AppUninstallerToolValue&) const = default;
};

// App Leftovers and Installers report the same two figures when they complete.
struct RemovalStateValue {
    QString phase = idlePhase();
    qint64 count = 0;
    qint64 bytes = 0;

    bool operator==(const RemovalStateValue&) const = default;
};

struct InstallersToolValue {
    RemovalStateValue state;
    bool lastRemovalWasPermanent = false;
    bool showsTab = false;

    bool operator==(const InstallersToolValue&) const = default;
};

struct CleanupExecutionToolValue {
    QString phase = idlePhase();
    // cleaning, and stoppingAfterCurrentItem when it knows how far it came
    bool hasProgress = false;
    qint64 completedItemCount = 0;
    qint64 totalItemCount = 0;
    std::optional<QString> currentItemName;
    // completed: the receipt
    qint64 processedItemCount = 0;
    qint64 verifiedReclaimedBytes = 0;

    bool operator==(const CleanupExecutionToolValue&) const = default;
};

struct SimulatorEntry {
    QString identifier;
    QString name;

    bool operator==(const SimulatorEntry&) const = default;
};

struct SimulatorDeletionReceiptValue {
    QString simulatorName;
    QString runtimeName;
    std::optional<qint64> reclaimedBytes;
    QDateTime completedAt;

    bool operator==(const SimulatorDeletionReceiptValue&) const = default;
};

struct SimulatorsToolValue {
    QList<SimulatorEntry> simulators; // in the view model's order
    QSet<QString> deletingIdentifiers;
    std::optional<SimulatorDeletionReceiptValue> latestDeletionReceipt;

    bool operator==(const SimulatorsToolValue&) const = default;
};

enum class TuneUpPhase { start, running, done };

struct TuneUpToolValue {
    TuneUpPhase phase = TuneUpPhase::start;
    qint64 queueCount = 0;
    qint64 finishedCount = 0; // fixes of the queue with a result
    qint64 doneCount = 0; // of those, the ones whose result is done

    bool operator==(const TuneUpToolValue&) const = default;
};

// Of the tools that are only marked with results.
struct ResultsToolValue {
    bool hasResults = false;

    bool operator==(const ResultsToolValue&) const = default;
};

// Every tool the shell follows, as last read.
struct ToolValues {
    SmartScanToolValue scan;
    JunkToolValue junk;
    VevirOduzToolValue vevirOduz;
    LargeOldFilesToolValue largeOldFiles;
    GroupFinderToolValue duplicates;
    GroupFinderToolValue similarPhotos;
    ScreenshotsToolValue screenshots;
    ResultsToolValue appUpdater; // a result is present
    ResultsToolValue loginItems; // records are not empty
    ResultsToolValue backgroundItems; // records are not empty
    ResultsToolValue applicationPermissions; // records are not empty
    TuneUpToolValue tuneUp;
    AIClutterToolValue aiClutter;
    InstallersToolValue installers;
    AppUninstallerToolValue appUninstaller;
    RemovalStateValue appLeftovers;
    CleanupExecutionToolValue cleanupExecution;
    SimulatorsToolValue simulators;

    bool operator==(const ToolValues&) const = default;
};

} // namespace corvane
