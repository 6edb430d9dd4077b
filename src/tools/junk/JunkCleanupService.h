#pragma once

#include "disk/ExclusiveAllocatedSize.h"
#include "platform/fs/FileIdentity.h"
#include "platform/fs/SafeRemovalError.h"
#include "tools/junk/JunkCleanupScanRoots.h"
#include "tools/junk/JunkFreshCheck.h"
#include "tools/junk/RunningBundleIdentifierSnapshot.h"
#include "tools/junk/XcodeJunkScanning.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

class QByteArray;
class QThreadPool;
class QUuid;

namespace corvane {

class Clock;
class DiskWorkCoordinator;
class JunkCleanupOutcomeAccumulator;
class JunkCleanupRunningApplicationTracker;
class NativeTreeSizer;
class ResolvedItemHandle;
class UniversalBinaryScanner;
class VevirOduzDirectoryReading;
struct FolderGroupExpansion;
struct JunkCleanupItem;
struct JunkCleanupOutcome;
struct JunkCleanupProgress;
struct JunkCleanupReceipt;
struct JunkCleanupScanProgress;
struct JunkCleanupScanResult;
struct VevirOduzDirectoryEntry;

namespace junk {
class WalkTally;
struct Classification;
struct DirectoryFacts;
struct LaterWalkPlan;
struct ScanTarget;
struct FoldedFile;
struct WalkContext;
struct WalkOutput;
struct WalkUnit;
struct WalkUnitPlan;
} // namespace junk

// The engine behind System Junk and the junk module of Smart Scan: what it looks into, how
// it classifies what it meets there, and the owner matching other tools share. Everything
// but the installed-application owner map is fixed at creation, so its members may be
// called from several threads at once.
class JunkCleanupService {
public:
    // Makes the tracker of the applications running during one clean, from those running as
    // it begins.
    using RunningApplicationTrackerFactory =
        std::function<std::shared_ptr<JunkCleanupRunningApplicationTracker>(const RunningBundleIdentifierSnapshot&)>;
    // Removes one item of the fallback road for good, through the handle that proved it; the
    // clean's removal run counts `countedBytes` for it once it is gone.
    using ItemRemover = std::function<std::optional<SafeRemovalError>(const ResolvedItemHandle&, qint64 countedBytes)>;

    // Every field left empty takes the production default.
    struct Configuration {
        std::shared_ptr<const VevirOduzDirectoryReading> directoryReader; // the native reader with its fallback
        std::shared_ptr<const NativeTreeSizer> treeSizer; // one over the directory reader
        std::optional<JunkCleanupScanRoots> scanRoots; // JunkCleanupScanRoots::standard()
        std::function<QDateTime()> currentDate; // now
        std::function<RunningBundleIdentifierSnapshot()> runningBundleIdentifiers; // the process table's
        std::function<std::optional<qint64>(const QString& path)> availableCapacity; // the volume's free space
        qint64 maximumCandidateCount = 200'000; // the most candidates one scan keeps
        std::function<QStringList()> preferredLanguages; // the user's interface languages
        std::optional<QString> homePath; // HOME
        // Makes the Xcode junk scanner when the scan roots include Xcode junk (makeXcodeJunkScanner).
        XcodeJunkScannerFactory xcodeJunkScannerFactory;
        // Whether this user may remove any entry of a folder, and one entry: the platform's tests.
        std::function<bool(const QByteArray& folderPath)> folderPermitsRemovingEntries;
        std::function<bool(const QByteArray& path)> userMayRemoveEntry;
        CloneUniqueSizeQuery cloneUniqueSize = nullptr; // the file system's own
        Clock* clock = nullptr; // Clock::system(); paces progress and the free-space waits; must outlive the service
        DiskWorkCoordinator* diskWorkCoordinator = nullptr; // DiskWorkCoordinator::shared(); must outlive the service
        RunningApplicationTrackerFactory runningApplicationTrackerFactory; // makeObservingRunningApplicationTracker
        ItemRemover removeItem; // removeItemPermanently, recorded in the installed journal
    };

    // Called with the progress of a scan from the scan's thread or its progress loop, one call
    // at a time.
    using ScanProgressHandler = std::function<void(const JunkCleanupScanProgress&)>;
    // Called with the progress of a clean from a thread of the clean's own, one call at a time;
    // values that pile up while it runs are dropped for the newest.
    using CleanProgressHandler = std::function<void(const JunkCleanupProgress&)>;
    // The scan's later target planning, which the walk runner calls once its first walks run.
    using LaterWalkPlanner = std::function<junk::LaterWalkPlan()>;
    // The logical and allocated bytes of a folder tree.
    struct FolderSizes {
        qint64 logicalBytes = 0;
        qint64 allocatedBytes = 0;

        bool operator==(const FolderSizes&) const = default;
    };

    JunkCleanupService(); // every default
    explicit JunkCleanupService(Configuration configuration);
    ~JunkCleanupService();

    JunkCleanupService(const JunkCleanupService&) = delete;
    JunkCleanupService& operator=(const JunkCleanupService&) = delete;

    // Owner matching; stateless.

    // Folds helpers, profiles and updaters of thirteen known applications into the
    // application's identifier; none for a developer tool; any other identifier unchanged.
    static std::optional<QString> canonicalOwnerIdentifier(const QString& identifier);
    // Whether one of the running applications owns what `owner` owns: the same identifier
    // ignoring case, one below the other at a "." boundary, or the same known application.
    static bool ownerIsRunning(const std::optional<QString>& owner, const QSet<QString>& runningBundleIdentifiers);
    // As above; when the running applications could not be read, any owner counts as running.
    static bool ownerIsRunning(const std::optional<QString>& owner,
                               const RunningBundleIdentifierSnapshot& runningBundleIdentifiers);

    // Fields.

    const std::shared_ptr<const VevirOduzDirectoryReading>& directoryReader() const { return directoryReader_; }
    const std::shared_ptr<const NativeTreeSizer>& treeSizer() const { return treeSizer_; }
    const JunkCleanupScanRoots& scanRoots() const { return scanRoots_; }
    const QString& libraryURL() const { return libraryURL_; } // standardized
    const QString& homePath() const { return homePath_; } // standardized
    QDateTime currentDate() const { return currentDate_(); }
    RunningBundleIdentifierSnapshot runningBundleIdentifiers() const { return runningBundleIdentifiers_(); }
    std::optional<qint64> availableCapacity(const QString& path) const { return availableCapacity_(path); }
    Clock& clock() const { return *clock_; }
    qint64 maximumCandidateCount() const { return maximumCandidateCount_; }
    QStringList preferredLanguages() const { return preferredLanguages_(); }
    // None when the scan roots leave Xcode junk out or no scanner could be made.
    const std::shared_ptr<const XcodeJunkScanning>& xcodeJunkScanner() const { return xcodeJunkScanner_; }
    // None when the scan roots name no application folder.
    const std::shared_ptr<const UniversalBinaryScanner>& universalBinaryScanner() const
    {
        return universalBinaryScanner_;
    }

    // The scan. Blocks; never call it on the GUI thread.

    // Walks the junk folders (only the targets that can hold `onlyOwner` when given), adds the
    // Trash, language files, universal binaries and Xcode findings, and returns them by
    // category. Reads only. Throws CancellationError once stop is requested; nothing partial
    // is returned.
    JunkCleanupScanResult scan(const std::optional<QString>& onlyOwner, const ScanProgressHandler& progress,
                               std::stop_token stop = {}) const;

    // The clean. Blocks; never call it on the GUI thread.

    // Removes the ticked items for good after checking each afresh, holding the disk-work turn
    // throughout: one outcome per item in the selection's order, the free space before and
    // after, and what is left of each folder group. Never throws; a stop leaves every item not
    // yet reached skipped.
    JunkCleanupReceipt clean(const QList<JunkCleanupItem>& items, const CleanProgressHandler& progress,
                             std::stop_token stop = {}) const;
    // The same without the turn: folder groups are opened into their current files, removed,
    // and folded back into one outcome each.
    JunkCleanupReceipt cleanExpandingFolderGroups(const QList<JunkCleanupItem>& items,
                                                  const CleanProgressHandler& progress,
                                                  std::stop_token stop = {}) const;
    // The same for a list without folder groups: plain files approved by the fresh check go to
    // the native deleter, everything else is checked and removed one at a time.
    JunkCleanupReceipt removeItems(const QList<JunkCleanupItem>& items, const CleanProgressHandler& progress,
                                   std::stop_token stop = {}) const;
    // As above, reporting to the given accumulator, made for the list's length.
    JunkCleanupReceipt removeItems(const QList<JunkCleanupItem>& items, JunkCleanupOutcomeAccumulator& accumulator,
                                   std::stop_token stop = {}) const;
    // The one outcome of a folder group from its files' outcomes, how many of its files changed
    // since the scan and why the first held-back file is held back.
    static JunkCleanupOutcome folderGroupOutcome(const JunkCleanupItem& group,
                                                 const QList<JunkCleanupOutcome>& fileOutcomes, qint64 changedCount,
                                                 const std::optional<QString>& firstBlockReason);
    // The same, counting the files gone from the folder: a group none of whose files is left
    // was itself already gone.
    static JunkCleanupOutcome folderGroupOutcome(const JunkCleanupItem& group,
                                                 const QList<JunkCleanupOutcome>& fileOutcomes, qint64 changedCount,
                                                 const std::optional<QString>& firstBlockReason, qint64 goneCount);

    // The fresh safety check. Both read the disk as it is now and never throw.

    // Whether the native deleter may remove a plain file of the categories up to crash reports.
    // `folderChecks` is the run's, read and extended here.
    junk::NativeAuthorizationDecision nativeAuthorizationDecision(const JunkCleanupItem& item, qsizetype index,
                                                                  const QUuid& sessionIdentifier,
                                                                  junk::FolderChecks& folderChecks) const;
    // Checks one item of the fallback road afresh and removes it, reaching it from its approved
    // root without following a link or crossing a mount.
    JunkCleanupOutcome removeItemWithFreshCheck(const JunkCleanupItem& item,
                                                const RunningBundleIdentifierSnapshot& runningBundleIdentifiers) const;

    // The desktop Trash's records ("info/<name>.trashinfo") of its entries in "files".

    // The Trash folder and the entry's name when `path` is an entry of the desktop Trash.
    std::optional<std::pair<std::string, std::string>> desktopTrashEntry(const QString& path) const;
    // Whether this app moved the entry at `path` into the desktop Trash in the current month,
    // so that the month's cleared total already holds its bytes.
    bool wasMovedToTrashThisMonth(const QString& path) const;
    // Removes the record of a desktop Trash entry found already gone.
    void forgetRecordOfGoneTrashEntry(const QString& path) const;

    // Walks. Both may run on any thread, several at once.

    // Lists the target's root once and cuts it into walk units.
    junk::WalkUnitPlan planWalkUnits(const junk::ScanTarget& target) const;
    // Walks one unit depth first, judging every file; adds the findings' bytes to the tally.
    // Throws CancellationError at the next folder once stop is requested.
    junk::WalkOutput walk(const junk::WalkUnit& unit, const junk::WalkContext& context, junk::WalkTally* tally,
                          std::stop_token stop = {}) const;

    // The walk runner.

    // Walks the units, at most four at once, calling `planLater` on the calling thread while the
    // first walks run and appending the units it returns; each output lands in `results` under
    // its unit's index. Rethrows the first error of a walk or of the planner.
    void runWalkUnits(QList<junk::WalkUnit>& units, const junk::WalkContext& context, junk::WalkTally& tally,
                      const LaterWalkPlanner& planLater, std::map<qsizetype, junk::WalkOutput>& results,
                      std::stop_token stop = {}) const;
    // Hands the tally's progress to `progress`, the fraction of finished units times `scale`.
    static void reportWalkProgress(const junk::WalkTally& tally, double scale, const ScanProgressHandler& progress);
    // Calls `report`, then again every 0.15 seconds on the clock, until stop is requested.
    static void reportProgressPeriodically(const std::function<void()>& report, Clock& clock, std::stop_token stop);

    // Folder groups.

    // What a fresh walk finds now in the folder of a folder group, of the group's category and owner.
    QList<JunkCleanupItem> folderItems(const JunkCleanupItem& group,
                                       const RunningBundleIdentifierSnapshot& runningApplications) const;
    // The same, or none when the folder could not be looked at.
    std::optional<QList<JunkCleanupItem>>
    folderItemsIfWalked(const JunkCleanupItem& group, const RunningBundleIdentifierSnapshot& runningApplications) const;
    // The group's files a clean would remove now, how many changed since, why the first
    // held-back file is held back, and how many are gone.
    FolderGroupExpansion expandFolderGroup(const JunkCleanupItem& group,
                                           const RunningBundleIdentifierSnapshot& runningApplications) const;
    // Folds the items found below one folder into one folder-group item per group of like files.
    static QList<JunkCleanupItem> aggregateFolderGroups(QList<JunkCleanupItem> items, const QString& folder,
                                                        const QString& displayPath);
    // The items that stand for one key: a single item unchanged, two or more as one folder group.
    static QList<JunkCleanupItem> folderGroupItem(const QString& key,
                                                  const QHash<QString, QList<JunkCleanupItem>>& groups,
                                                  const QString& folder, const QString& displayPath);
    // Category, owner, group, block reason and running state, joined with U+0001.
    static QString folderGroupKey(const JunkCleanupItem& item);
    // What aggregateFolderGroups makes of a compact walk's files as full findings, leaving out
    // each file `isNew` turns down (given its native identity, else its path).
    using FoldedFileFilter = std::function<bool(const std::optional<FileIdentity>&, const QString& path)>;
    QList<JunkCleanupItem> foldedItems(const junk::WalkOutput& output, const FoldedFileFilter& isNew,
                                       qint64& turnedDown) const;

    // Trash and language files.

    // The Trash's entries, largest first; an entry whose identity is in `seenIdentities` is left
    // out, the others' identities are added. Every entry counts in `inspected`.
    QList<JunkCleanupItem> trashItems(const QString& trashURL, QSet<QString>& seenIdentities, qint64& inspected) const;
    std::optional<JunkCleanupItem> trashItem(const QString& trashURL, const VevirOduzDirectoryEntry& entry,
                                             QSet<QString>& seenIdentities, qint64& inspected) const;
    // The localization folders of installed applications in languages the user does not use,
    // largest first; reported only, never removed.
    QList<JunkCleanupItem> languageFileItems(qint64& inspected) const;
    // Zero when the tree cannot be measured.
    FolderSizes folderSizes(const QString& url) const;

    // Classification.

    // The verdict for one entry of a folder below the target; `url` is asked for only when the
    // entry's content decides (login items).
    std::optional<junk::Classification> classifyEntry(const QString& name, const junk::DirectoryFacts& facts,
                                                      const std::function<QString()>& url,
                                                      const junk::ScanTarget& target) const;
    // The verdict for a path strictly below the target's root.
    std::optional<junk::Classification> classify(const QString& url, const junk::ScanTarget& target) const;
    // The verdict for a path below whichever target holds it.
    std::optional<junk::Classification> classify(const QString& url) const;
    // The application owning a path below Application Support, from the components below it.
    std::optional<QString> applicationSupportOwner(const QStringList& components) const;
    // Lower-case application name to bundle identifier of the installed applications (Apple's
    // left out), read once per service.
    QHash<QString, QString> loadInstalledApplicationOwners() const;
    // Whether a launch agent's program, or an application its arguments point into, is gone.
    // An unreadable or malformed file is not broken.
    bool isBrokenLoginItem(const QString& url) const;

    // Scan targets.

    // The two big cache folders, planned first.
    QList<junk::ScanTarget> initialScanTargets() const;
    // Everything else, in the order the scan meets it.
    QList<junk::ScanTarget> laterScanTargets() const;
    QList<junk::ScanTarget> applicationSupportCacheTargets() const;
    QList<junk::ScanTarget> mediaAnalysisCacheTargets() const;
    // The target a path lies strictly below, whether or not its folder exists.
    std::optional<junk::ScanTarget> scanTargetContaining(const QString& url) const;
    std::optional<junk::ScanTarget> applicationSupportCacheTargetContaining(const QString& url) const;
    std::optional<junk::ScanTarget> mediaAnalysisCacheTargetContaining(const QString& url) const;
    // Whether a scan limited to `owner` can find anything below the target.
    static bool targetMayHoldOwner(const junk::ScanTarget& target, const std::optional<QString>& owner);

private:
    struct InstalledApplicationOwners {
        QHash<QString, QString> byLowercasedName;
        QSet<QString> lowercasedIdentifiers;
    };

    const InstalledApplicationOwners& installedApplicationOwners() const;
    InstalledApplicationOwners readInstalledApplicationOwners() const;
    // The names of the folders inside `path` that are real folders and not hidden, in listing
    // order; none when it cannot be listed.
    std::optional<QStringList> visibleSubfolderNames(const QString& path) const;
    QString homeTrashURL() const;

    static constexpr int maximumConcurrentWalks = 4;

    struct PendingFolder;
    struct FolderWalkState;
    void judgeFile(const VevirOduzDirectoryEntry& entry, const PendingFolder& folder, FolderWalkState& state,
                   const junk::WalkUnit& unit, const junk::WalkContext& context, junk::WalkTally* tally,
                   junk::WalkOutput& output) const;
    static void keepFolded(JunkCleanupItem item, const std::optional<FileIdentity>& identity,
                           const PendingFolder& folder, FolderWalkState& state, junk::WalkOutput& output);
    JunkCleanupItem foldedFileItem(const junk::WalkOutput& output, const junk::FoldedFile& file) const;

    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    std::shared_ptr<const NativeTreeSizer> treeSizer_;
    JunkCleanupScanRoots scanRoots_;
    QString libraryURL_;
    std::function<QDateTime()> currentDate_;
    std::function<RunningBundleIdentifierSnapshot()> runningBundleIdentifiers_;
    std::function<std::optional<qint64>(const QString&)> availableCapacity_;
    qint64 maximumCandidateCount_ = 0;
    std::function<QStringList()> preferredLanguages_;
    QString homePath_;
    std::shared_ptr<const XcodeJunkScanning> xcodeJunkScanner_;
    std::shared_ptr<const UniversalBinaryScanner> universalBinaryScanner_;
    std::function<bool(const QByteArray&)> folderPermitsRemovingEntries_;
    std::function<bool(const QByteArray&)> userMayRemoveEntry_;
    CloneUniqueSizeQuery cloneUniqueSize_ = nullptr;
    Clock* clock_ = nullptr;
    DiskWorkCoordinator* diskWorkCoordinator_ = nullptr;
    RunningApplicationTrackerFactory runningApplicationTrackerFactory_;
    ItemRemover removeItem_;
    // The walks' and the native deleter's own threads, at most four, so they neither wait for
    // nor hold up the shared pool.
    std::unique_ptr<QThreadPool> workerPool_;

    // Filled on first use and kept for the service's life.
    mutable std::mutex installedApplicationOwnersMutex_;
    mutable std::optional<InstalledApplicationOwners> installedApplicationOwners_;
};

} // namespace corvane
