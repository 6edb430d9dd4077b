#pragma once

#include "tools/duplicates/DuplicateCategory.h"
#include "tools/duplicates/DuplicateCopyRemoval.h"
#include "tools/duplicates/DuplicateFinderState.h"
#include "tools/duplicates/DuplicateFolderPair.h"
#include "tools/duplicates/DuplicateIgnoreRuleList.h"
#include "tools/duplicates/DuplicateResultGroups.h"
#include "tools/duplicates/DuplicateScanJob.h"
#include "tools/duplicates/DuplicateScanMode.h"
#include "tools/duplicates/DuplicateSelectionPolicy.h"
#include "tools/duplicates/DuplicateSortOption.h"
#include "tools/duplicates/DuplicateTickedCopies.h"
#include "tools/duplicates/ScanPagePhase.h"

#include "access/AuthorizedScanRoot.h"
#include "platform/foundation/AppPaths.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/ToolRunLifecycle.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

class DiskWorkCoordinator;
class DuplicateGroupListModel;
class PerformanceCacheActivityCenter;
class UserDefaults;

// The host behind the Duplicates view model; fields left empty take the application's own.
struct DuplicateFinderEnvironment {
    // The positions of the groups to show, in order; stopped refreshes may give anything.
    using FilterAndSort = std::function<std::vector<std::size_t>(
        const DuplicateResultGroups& groups, DuplicateCategory category, const QString& searchText,
        DuplicateSortOption option, const std::stop_token& stop)>;

    DuplicateScanServices scan; // required: the tool container gives the application's
    DiskWorkCoordinator* diskWork = nullptr; // the shared one
    PerformanceCacheActivityCenter* activityCenter = nullptr; // the shared one
    UserDefaults* defaults = nullptr; // the standard ones; where the ignore rules are kept
    std::optional<AppPaths> paths; // the environment's; the home folder
    std::function<QDateTime()> now; // the wall clock
    FilterAndSort filterAndSort; // filteredAndSortedPositions over the groups' order keys
    // A new UserSelectedFileTrashService of the host's for each removal; the copies are checked
    // again with `scan.checkCopy`.
    DuplicateRemovalServices::MakeRemover makeRemover;
};

// The state of the Duplicates tool: runs a scan of the authorized folders (or the home folder) in
// the disk-work turn, publishes its progress, applies the user's ignore rules to the result,
// keeps the filtered and ordered list the page shows, and the ticked copies with the bytes
// removing them frees. Nothing of a result is kept between launches; the ignore rules are.
// GUI thread; the scan and each refresh of the list run on workers, and only the latest of
// each is ever published.
class DuplicateFinderViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/duplicates/DuplicateGroupListModel.h")
    Q_PROPERTY(Phase phase READ phase NOTIFY stateChanged)
    // scanning
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(QString currentFile READ currentFile NOTIFY stateChanged)
    // completed
    Q_PROPERTY(int completedItemCount READ completedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 vaultedBytes READ vaultedBytes NOTIFY stateChanged)
    // failed
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(corvane::DuplicateGroupListModel* groups READ groupsModel CONSTANT)
    Q_PROPERTY(corvane::DuplicateGroupListModel* filteredGroups READ filteredGroupsModel CONSTANT)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupsChanged)
    Q_PROPERTY(qint64 totalReclaimableBytes READ totalReclaimableBytes NOTIFY groupsChanged)
    Q_PROPERTY(Category selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(SortOption sortOption READ sortOption WRITE setSortOption NOTIFY sortOptionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(SelectionPolicy selectedPolicy READ selectedPolicy NOTIFY selectedPolicyChanged)
    Q_PROPERTY(ScanMode scanMode READ scanMode WRITE setScanMode NOTIFY scanModeChanged)
    // Empty for none.
    Q_PROPERTY(QString selectedGroupIdentifier READ selectedGroupIdentifierText WRITE setSelectedGroupIdentifierText
                   NOTIFY selectedGroupIdentifierChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 totalWastedBytes READ totalWastedBytes NOTIFY selectionChanged)
    Q_PROPERTY(int ignoreRuleCount READ ignoreRuleCount NOTIFY ignoreRulesChanged)
    Q_PROPERTY(bool hasSafetyMessage READ hasSafetyMessage NOTIFY safetyMessageChanged)
    Q_PROPERTY(QString safetyMessage READ safetyMessageText NOTIFY safetyMessageChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY lastRemovalWasPermanentChanged)
    Q_PROPERTY(int lastRemovalSkippedCount READ lastRemovalSkippedCount NOTIFY lastRemovalSkippedCountChanged)
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)

public:
    // The state's cases.
    enum class Phase { idle, scanning, loaded, executing, completed, failed };
    Q_ENUM(Phase)
    // The engine's cases, in its order.
    enum class Category { all, applications, archives, audio, documents, pictures, videos, other };
    Q_ENUM(Category)
    enum class SortOption { size, name, copies, newest };
    Q_ENUM(SortOption)
    enum class SelectionPolicy { smart, keepOldest, keepNewest, keepShallowest, deselectAll };
    Q_ENUM(SelectionPolicy)
    enum class ScanMode { recommended, deep };
    Q_ENUM(ScanMode)

    using Environment = DuplicateFinderEnvironment;

    explicit DuplicateFinderViewModel(Environment environment, QObject* parent = nullptr);
    // Stops the running scan, refresh and removal; what they hold goes back as they end.
    ~DuplicateFinderViewModel() override = default;

    // The state as one value; a loaded state carries the current groups.
    DuplicateFinderState state() const;
    Phase phase() const { return phase_.phase(); }
    // Each payload reads as nothing outside its own phase.
    double progress() const { return phase_ == Phase::scanning ? phase_.scanning().progress : 0; }
    QString currentFile() const { return phase_ == Phase::scanning ? phase_.scanning().currentFile : QString(); }
    int completedItemCount() const { return phase_ == Phase::completed ? phase_.completed().itemCount : 0; }
    qint64 vaultedBytes() const { return phase_ == Phase::completed ? phase_.completed().vaultedBytes : 0; }
    QString failureMessage() const { return phase_ == Phase::failed ? phase_.failureMessage() : QString(); }

    const std::vector<DuplicateGroup>& groups() const { return groups_->groups(); }
    int groupCount() const { return static_cast<int>(groups_->size()); }
    // The filtered and ordered groups, as last published.
    std::vector<DuplicateGroup> filteredGroups() const;
    const std::vector<DuplicateGroup>& allDetectedGroups() const { return *allDetectedGroups_; }
    const QList<AuthorizedScanRoot>& scanAuthorizedRoots() const { return scanAuthorizedRoots_; }
    DuplicateGroupListModel* groupsModel() const { return groupsModel_; }
    DuplicateGroupListModel* filteredGroupsModel() const { return filteredGroupsModel_; }
    // The group shown in detail: the selected one when it is listed, else the first listed.
    const DuplicateGroup* selectedGroup() const;
    // Its row among the listed groups; -1 when none is shown.
    int selectedGroupRow() const;
    qint64 totalReclaimableBytes() const { return groups_->totalReclaimableBytes(); }
    qint64 freeingCopyCount() const { return groups_->freeingCopyCount(); }
    // Worked out in the background after each change of the groups, which says folderPairsChanged
    // once they are in; asked before that, worked out at once.
    const std::vector<DuplicateFolderPair>& folderPairs();
    bool hasFolderPairs() const { return folderPairsCache_.has_value(); }

    Category selectedCategory() const { return static_cast<Category>(category_); }
    void setSelectedCategory(Category category);
    SortOption sortOption() const { return static_cast<SortOption>(sortOption_); }
    void setSortOption(SortOption option);
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    SelectionPolicy selectedPolicy() const { return static_cast<SelectionPolicy>(selectedPolicy_); }
    ScanMode scanMode() const { return static_cast<ScanMode>(scanMode_); }
    void setScanMode(ScanMode mode);
    const std::optional<QString>& selectedGroupIdentifier() const { return selectedGroupIdentifier_; }
    void setSelectedGroupIdentifier(std::optional<QString> identifier);
    QString selectedGroupIdentifierText() const { return selectedGroupIdentifier_.value_or(QString()); }
    void setSelectedGroupIdentifierText(const QString& identifier);

    const QSet<QString>& selectedItemIdentifiers() const { return ticks_.identifiers(); }
    // As the page writes it; the total follows.
    void setSelectedItemIdentifiers(QSet<QString> identifiers);
    int selectedItemCount() const { return static_cast<int>(ticks_.identifiers().size()); }
    qint64 totalWastedBytes() const { return ticks_.totalBytes(); }

    const std::vector<DuplicateIgnoreRule>& ignoreRules() const { return ignoreRules_.rules(); }
    int ignoreRuleCount() const { return ignoreRules_.size(); }
    // Where each scan that lands leaves its date and what it found, for the start page's tag.
    static QString lastScanDateKey() { return QStringLiteral("duplicates.lastScan.date"); }
    static QString lastScanBytesKey() { return QStringLiteral("duplicates.lastScan.bytes"); }
    QDateTime now() const { return now_(); }
    const std::optional<QString>& safetyMessage() const { return safetyMessage_; }
    bool hasSafetyMessage() const { return safetyMessage_.has_value(); }
    QString safetyMessageText() const { return safetyMessage_.value_or(QString()); }
    bool lastRemovalWasPermanent() const { return lastRemovalWasPermanent_; }
    // The home volume's free space the page read right before the last removal, kept here so
    // the done page shows its before and after at every visit; none when it was not read.
    const std::optional<qint64>& freeSpaceBeforeLastRemoval() const { return freeSpaceBeforeLastRemoval_; }
    void setFreeSpaceBeforeLastRemoval(std::optional<qint64> bytes) { freeSpaceBeforeLastRemoval_ = bytes; }
    // "Removing 1,204 of 31,497 copies…" while the remover works; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }
    // Copies the last removal handed over that were left in place.
    int lastRemovalSkippedCount() const { return lastRemovalSkippedCount_; }
    // Why, as the remover said it, one per copy; notified with the count.
    const QStringList& lastRemovalFailureReasons() const { return lastRemovalFailureReasons_; }
    // Ticked copies the last removal found gone before anything was read; notified with the count.
    int lastRemovalGoneCount() const { return lastRemovalGoneCount_; }
    // Ticked copies it left in place because no other copy of their group was there any more;
    // notified with the count.
    int lastRemovalLoneCount() const { return lastRemovalLoneCount_; }

    // Starts a scan of the given folders but the Applications folder (the home folder when none
    // is left), replacing a running one. The previous result stays until the new one is in.
    void startScan(const QList<AuthorizedScanRoot>& authorizedRoots);
    // Abandons the running scan; a scan in progress goes back to idle at once.
    Q_INVOKABLE void stopScan();
    // Forgets the result and returns to idle, keeping the category and the order; nothing while
    // a removal runs.
    Q_INVOKABLE void startOver();
    // Back from the done page to what is left of the result; nothing in another state.
    Q_INVOKABLE void reviewRemaining();
    // The alert about changed copies is closed.
    Q_INVOKABLE void dismissSafetyMessage();
    // Recomputes the listed groups in the background; a newer refresh replaces an older one.
    Q_INVOKABLE void refreshFilteredGroups();
    // Makes the selected group one that is listed.
    void keepSelectedGroupVisible();

    // Flips one copy; a tick is refused when it would leave its group without an unticked copy,
    // and for one of several names of a file in its group.
    Q_INVOKABLE void toggleItem(const QString& itemId, const QString& groupId);
    // Ticks (under the same rule) or unticks the given copies.
    Q_INVOKABLE void setSelection(const QStringList& itemIds, bool selected);
    // Ticks exactly the given copies, but never one of several names of a file, and in a group whose every copy is
    // given, never its keeper. Dropping any ticked copy marks the selection as edited by hand.
    void setSelection(const QSet<QString>& itemIds);
    // The same for one group's copies, as a marquee over its copies leaves them; the other
    // groups' ticks stay.
    void setGroupSelection(const QString& groupId, const QSet<QString>& itemIds);

    // Ticks all but the keeper of every group, or of the one group named; the ticks of other
    // groups stay. The policy shows as the one applied last, also for one group.
    void applySelectionPolicy(DuplicateSelectionPolicy policy, const std::optional<QString>& groupId = std::nullopt);
    // The same for the page; an empty id for every group.
    Q_INVOKABLE void applySelectionPolicy(SelectionPolicy policy, const QString& groupId = QString());
    static QSet<QString> identifiersToTick(const std::vector<DuplicateGroup>& groups, DuplicateSelectionPolicy policy);
    // Lower is a better place to keep a copy.
    static int keeperScore(const DuplicateFileItem& item);

    // Removes the ticked copies to the Trash or for good, once every one of them and a copy that
    // stays in each of their groups still read as their groups; otherwise moves nothing and says
    // so. The page shows the removal at once; copies no longer there are left out first, in the
    // removal's run, and forgotten as it ends, and when no ticked copy is left the results come
    // back with a sentence saying so. Nothing while a removal runs. Finishes once the outcome is
    // published, or at once.
    QFuture<void> removeSelected(bool permanently);
    // Another tool removed these: the copies at or below them go, with their ticks, matched on a
    // worker.
    void forgetRemoved(const RemovedPaths& removed);
    // Forgets the copies that are no longer there, and their ticks.
    void dropVanishedCopies();
    static std::vector<DuplicateGroup> removingCopies(const QSet<QByteArray>& paths,
                                                      const std::vector<DuplicateGroup>& groups);

    // Each changes and keeps the rules at once; the groups under them follow from the background
    // (groupsChanged), the last change's winning.
    void ignoreLocation(const DuplicateFileItem& item);
    // Adds a rule unless one of its kind and key exists; the ticks go at once.
    void addIgnoreRule(const DuplicateIgnoreRule& rule);
    void removeIgnoreRule(const QUuid& id);
    Q_INVOKABLE void removeIgnoreRule(const QString& id);
    Q_INVOKABLE void clearIgnoreRules();

Q_SIGNALS:
    void stateChanged();
    void groupsChanged();
    // A removal ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);
    void folderPairsChanged();
    void filteredGroupsChanged();
    void selectedCategoryChanged();
    void sortOptionChanged();
    void searchTextChanged();
    void selectedPolicyChanged();
    void scanModeChanged();
    void selectedGroupIdentifierChanged();
    void selectionChanged();
    void ignoreRulesChanged();
    void safetyMessageChanged();
    void lastRemovalWasPermanentChanged();
    void lastRemovalSkippedCountChanged();
    void removalProgressLineChanged();

private:
    void setPhase(Phase phase);
    void setScanningState(double progress, const QString& currentFile);
    void setFailedState(const QString& message);
    void setSelectedPolicy(DuplicateSelectionPolicy policy);
    // Tells of ticks handed over as they changed.
    void showHandover(DuplicateTickedCopies::Handover handover);
    void setSafetyMessage(std::optional<QString> message);
    void setGroups(DuplicateResultGroups::Groups groups);
    void setResultGroups(std::shared_ptr<const DuplicateResultGroups> groups);
    // The groups the page shows now: their ticks kept, the list refreshed.
    void showGroups(std::shared_ptr<const DuplicateResultGroups> groups);
    void setFilteredGroups(std::shared_ptr<const DuplicateResultGroups> source, std::vector<std::size_t> positions);
    void clearTicks();
    void applyProgress(double progress, const QString& currentFile);
    // A scan's result, with the groups the page shows made on the scan's worker under the rules
    // the scan started with.
    struct ScannedGroups {
        std::shared_ptr<const std::vector<DuplicateGroup>> detected;
        std::shared_ptr<const DuplicateNameOrder> names;
        std::vector<DuplicateIgnoreRule> rules;
        std::shared_ptr<const DuplicateResultGroups> shown;
    };
    void finishScan(ScannedGroups scanned);
    void lowerLastScan();
    // The detected groups under `rules`.
    static std::shared_ptr<const DuplicateResultGroups>
    groupsUnderRules(const DuplicateResultGroups::Groups& detected, const std::vector<DuplicateIgnoreRule>& rules,
                     const std::shared_ptr<const DuplicateNameOrder>& names);
    // Shows the detected groups under the rules once they are made in the background.
    void applyIgnoreRules();
    void setLastRemovalWasPermanent(bool permanently);
    // What the last removal left of its ticked copies, and why.
    struct RemovalLeftovers {
        int skipped = 0; // handed over, left in place by the remover
        QStringList reasons; // the remover's, one per skipped copy
        int gone = 0;
        int lone = 0;
    };
    void setLastRemovalLeftovers(RemovalLeftovers leftovers);
    // A removal's outcome, with what is left of the groups it started from, made on its worker:
    // used when the groups are still those.
    struct RemovalEnd {
        DuplicateRemovalOutcome outcome;
        std::shared_ptr<const DuplicateResultGroups> startedFrom;
        std::shared_ptr<const std::vector<DuplicateGroup>> detectedStartedFrom;
        std::shared_ptr<const DuplicateResultGroups> left; // null unless finished
        std::shared_ptr<const std::vector<DuplicateGroup>> detectedLeft;
        // The ticks it started from, and those of them left in `left`: used while they are still the ticks.
        DuplicateTickedCopies ticksStartedFrom;
        DuplicateTickedCopies ticksLeft;
        bool ticksLeftChanged = false;
        // Of the ticked copies: those found gone, and those whose group had no other copy left.
        int tickedGone = 0;
        int tickedLone = 0;
        // Finished: the copies the remover moved, by path, as announced, and how many.
        QSet<QByteArray> movedCopyPaths;
        RemovedPaths movedPaths;
        int movedCount = 0;
    };
    void finishRemoval(RemovalEnd end);
    // Fills `end`'s moved copies from its outcome, on the removal's worker.
    static void noteMovedCopies(RemovalEnd& end);
    // Fills `end`'s groups left from those it started from, on the removal's worker; its moved
    // copies are noted first.
    static void leaveOutRemovedCopies(RemovalEnd& end, const std::shared_ptr<const DuplicateNameOrder>& names);
    // Forgets the copies at `paths` and their ticks.
    void dropCopies(const QSet<QByteArray>& paths);

    DuplicateScanServices scan_;
    DiskWorkCoordinator* diskWork_;
    PerformanceCacheActivityCenter* activityCenter_;
    AppPaths paths_;
    std::function<QDateTime()> now_;
    UserDefaults* defaults_;
    Environment::FilterAndSort filterAndSort_;
    DuplicateRemovalServices removal_;

    ScanPagePhase<Phase, DuplicateFinderState::Scanning, DuplicateFinderState::Completed> phase_;
    std::shared_ptr<const DuplicateResultGroups> groups_;
    std::shared_ptr<const DuplicateResultGroups> filteredSource_;
    std::vector<std::size_t> filteredPositions_;
    // By position in filteredSource_: whether the group is listed.
    std::vector<bool> filteredListed_;
    // A removal was asked for and no scan or start over has taken the page since.
    bool removalOwnsPage_ = false;
    DuplicateGroupListModel* groupsModel_;
    DuplicateGroupListModel* filteredGroupsModel_;
    DuplicateCategory category_ = DuplicateCategory::all;
    DuplicateSortOption sortOption_ = DuplicateSortOption::size;
    QString searchText_;
    DuplicateSelectionPolicy selectedPolicy_ = DuplicateSelectionPolicy::deselectAll;
    DuplicateScanMode scanMode_ = DuplicateScanMode::recommended;
    std::optional<QString> selectedGroupIdentifier_;
    DuplicateTickedCopies ticks_;
    std::optional<std::vector<DuplicateFolderPair>> folderPairsCache_;
    DuplicateIgnoreRuleList ignoreRules_;
    std::optional<QString> safetyMessage_;
    bool lastRemovalWasPermanent_ = false;
    std::optional<qint64> freeSpaceBeforeLastRemoval_;
    int lastRemovalSkippedCount_ = 0;
    QStringList lastRemovalFailureReasons_;
    int lastRemovalGoneCount_ = 0;
    int lastRemovalLoneCount_ = 0;
    QList<AuthorizedScanRoot> scanAuthorizedRoots_;
    DuplicateResultGroups::Groups allDetectedGroups_;
    std::shared_ptr<const DuplicateNameOrder> names_;
    ToolRunLifecycle scans_;
    ToolRunLifecycle refreshes_;
    ToolRunLifecycle rulings_;
    // Before the removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("copy"), QStringLiteral("copies"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle removals_;
};

} // namespace corvane
