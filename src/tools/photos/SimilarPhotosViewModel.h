#pragma once

#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotoIgnoreRule.h"
#include "tools/photos/SimilarPhotosRemoval.h"
#include "tools/photos/SimilarPhotosScanJob.h"
#include "tools/photos/SimilarPhotosSelectionPolicy.h"
#include "tools/photos/SimilarPhotosSortOption.h"
#include "tools/photos/SimilarPhotosState.h"
#include "tools/photos/SimilarSetRecord.h"

#include "access/AuthorizedScanRoot.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/duplicates/DuplicateIgnoreRuleList.h"
#include "tools/duplicates/ScanPagePhase.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"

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
#include <vector>

namespace corvane {

class ContentFingerprintCache;
class DiskWorkCoordinator;
class FileInventoryStore;
class PerformanceCacheActivityCenter;
class RecoveryVaultStore;
class SimilarPhotoGroupListModel;
class UserDefaults;

// The host behind the Similar Photos view model; fields left empty take the application's own.
struct SimilarPhotosEnvironment {
    SimilarPhotosScanServices scan; // withApplicationSimilarPhotosScanServices fills the rest
    ContentFingerprintCache* fingerprintCache = nullptr; // the shared one; what the detection reuses
    SimilarPhotosRemovalServices removal; // the scan's library when it has none
    DiskWorkCoordinator* diskWork = nullptr; // the shared one
    PerformanceCacheActivityCenter* activityCenter = nullptr; // the shared one
    // The standard ones; where the ignore rules are kept. The last scan is kept only in given ones.
    UserDefaults* defaults = nullptr;
    std::optional<AppPaths> paths; // the environment's; where library prints are kept
    std::function<QDateTime()> now; // the wall clock
};

// The state of the Similar Photos tool: scans the authorized folders and the photo library for
// sets of look-alike photos in the disk-work turn, publishes its progress, hides what the user's
// ignore rules hide, keeps the searched and ordered list the page shows, the ticks (every set
// keeps a photo unticked) and removes the ticked photos once they are checked against the scan.
// GUI thread; the scan, the checks and the removal run on workers, and only the current scan's
// reports are ever published.
class SimilarPhotosViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/photos/SimilarPhotoGroupListModel.h")
    Q_PROPERTY(Phase phase READ phase NOTIFY stateChanged)
    // scanning
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(QString currentFile READ currentFile NOTIFY stateChanged)
    // completed
    Q_PROPERTY(int completedItemCount READ completedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 vaultedBytes READ vaultedBytes NOTIFY stateChanged)
    // failed
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(corvane::SimilarPhotoGroupListModel* groups READ groupsModel CONSTANT)
    Q_PROPERTY(corvane::SimilarPhotoGroupListModel* filteredGroups READ filteredGroupsModel CONSTANT)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupsChanged)
    Q_PROPERTY(qint64 potentialSavings READ potentialSavings NOTIFY groupsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(SortOption sortOption READ sortOptionValue WRITE setSortOptionValue NOTIFY sortOptionChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(bool hasSelectedPolicy READ hasSelectedPolicy NOTIFY selectedPolicyChanged)
    // Meaningful while hasSelectedPolicy.
    Q_PROPERTY(SelectionPolicy selectedPolicy READ selectedPolicyValue NOTIFY selectedPolicyChanged)
    // Empty for none.
    Q_PROPERTY(QString selectedGroupIdentifier READ selectedGroupIdentifierText WRITE setSelectedGroupIdentifierText
                   NOTIFY focusChanged)
    Q_PROPERTY(QString selectedPhotoIdentifier READ selectedPhotoIdentifierText WRITE setSelectedPhotoIdentifierText
                   NOTIFY focusChanged)
    Q_PROPERTY(int protectedLocationCount READ protectedLocationCount NOTIFY scanCountsChanged)
    Q_PROPERTY(qint64 photosFound READ photosFound NOTIFY scanCountsChanged)
    Q_PROPERTY(QStringList selectedItemIdentifiers READ selectedItemIdentifierList NOTIFY selectionChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)
    Q_PROPERTY(int ignoreRuleCount READ ignoreRuleCount NOTIFY ignoreRulesChanged)
    // The ignore list as the sheet shows it, newest first: IgnoreRuleRole per rule.
    Q_PROPERTY(corvane::ValueRowsModel* ignoreRuleRows READ ignoreRuleRows CONSTANT)
    // Empty for none.
    Q_PROPERTY(QString cacheActivityMessage READ cacheActivityMessageText NOTIFY cacheActivityMessageChanged)
    Q_PROPERTY(bool hasSafetyMessage READ hasSafetyMessage NOTIFY safetyMessageChanged)
    // The page writes it back to empty (none) as its alert closes.
    Q_PROPERTY(QString safetyMessage READ safetyMessageText WRITE setSafetyMessageText NOTIFY safetyMessageChanged)
    Q_PROPERTY(QString photosLibraryNote READ photosLibraryNoteText NOTIFY photosLibraryNoteChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY lastRemovalWasPermanentChanged)

public:
    // The state's cases.
    enum class Phase { idle, scanning, loaded, executing, completed, failed };
    Q_ENUM(Phase)
    // The engine's cases, in its order.
    enum class SortOption { size, name, date };
    Q_ENUM(SortOption)
    enum class SelectionPolicy { smartly, oldest, newest, smallest, largest, deselectAll };
    Q_ENUM(SelectionPolicy)
    enum class IgnoreRuleRole {
        ruleId = Qt::UserRole + 1,
        kind, // "group" or "location"
        displayName,
        detail,
    };
    Q_ENUM(IgnoreRuleRole)

    using Environment = SimilarPhotosEnvironment;

    // The two stores are held for the tool's life and never used by it.
    SimilarPhotosViewModel(std::shared_ptr<FileInventoryStore> inventoryStore,
                           std::shared_ptr<RecoveryVaultStore> recoveryStore, Environment environment,
                           QObject* parent = nullptr);
    // Stops the running scan, what it holds going back as it ends; a removal under way is heard of
    // no more.
    ~SimilarPhotosViewModel() override = default;

    // The state as one value; a loaded state carries the current sets.
    SimilarPhotosState state() const;
    Phase phase() const { return phase_.phase(); }
    // Each payload reads as nothing outside its own phase.
    double progress() const { return phase_ == Phase::scanning ? phase_.scanning().progress : 0; }
    QString currentFile() const { return phase_ == Phase::scanning ? phase_.scanning().currentFile : QString(); }
    int completedItemCount() const { return phase_ == Phase::completed ? phase_.completed().itemCount : 0; }
    qint64 vaultedBytes() const { return phase_ == Phase::completed ? phase_.completed().vaultedBytes : 0; }
    int completedLeftInPlaceCount() const
    {
        return phase_ == Phase::completed ? phase_.completed().leftInPlaceCount : 0;
    }
    QStringList completedLeftInPlaceReasons() const
    {
        return phase_ == Phase::completed ? phase_.completed().leftInPlaceReasons : QStringList();
    }
    int completedGoneCount() const { return phase_ == Phase::completed ? phase_.completed().goneCount : 0; }
    int completedLoneCount() const { return phase_ == Phase::completed ? phase_.completed().loneCount : 0; }
    QString failureMessage() const { return phase_ == Phase::failed ? phase_.failureMessage() : QString(); }

    const std::vector<SimilarPhotoGroup>& groups() const { return *groups_; }
    // The same, for a list that holds on to them.
    const std::shared_ptr<const std::vector<SimilarPhotoGroup>>& sharedGroups() const { return groups_; }
    // The searched and ordered sets, by position in groups().
    const std::vector<std::size_t>& filteredPositions() const { return filteredPositions_; }
    int groupCount() const { return int(groups_->size()); }
    // The searched and ordered sets.
    std::vector<SimilarPhotoGroup> filteredGroups() const;
    const std::vector<SimilarPhotoGroup>& allDetectedGroups() const { return *allDetectedGroups_; }
    const QList<AuthorizedScanRoot>& scanAuthorizedRoots() const { return scanAuthorizedRoots_; }
    SimilarPhotoGroupListModel* groupsModel() const { return groupsModel_; }
    SimilarPhotoGroupListModel* filteredGroupsModel() const { return filteredGroupsModel_; }
    qint64 potentialSavings() const { return potentialSavings_; }
    // Where each scan that lands leaves its date and what it could free, for the start page's tag.
    static QString lastScanDateKey() { return QStringLiteral("photos.lastScan.date"); }
    static QString lastScanBytesKey() { return QStringLiteral("photos.lastScan.bytes"); }
    // "never checked", or what the last scan could free and how long ago, as of now.
    QString lastScanSummary() const;

    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    SimilarPhotosSortOption sortOption() const { return sortOption_; }
    void setSortOption(SimilarPhotosSortOption option);
    SortOption sortOptionValue() const { return static_cast<SortOption>(sortOption_); }
    void setSortOptionValue(SortOption option) { setSortOption(static_cast<SimilarPhotosSortOption>(option)); }
    bool sortAscending() const { return sortAscending_; }
    void setSortAscending(bool ascending);
    const std::optional<SimilarPhotosSelectionPolicy>& selectedPolicy() const { return selectedPolicy_; }
    bool hasSelectedPolicy() const { return selectedPolicy_.has_value(); }
    SelectionPolicy selectedPolicyValue() const
    {
        return static_cast<SelectionPolicy>(selectedPolicy_.value_or(SimilarPhotosSelectionPolicy::deselectAll));
    }

    const std::optional<QString>& selectedGroupIdentifier() const { return selectedGroupIdentifier_; }
    QString selectedGroupIdentifierText() const { return selectedGroupIdentifier_.value_or(QString()); }
    void setSelectedGroupIdentifierText(const QString& identifier);
    const std::optional<QString>& selectedPhotoIdentifier() const { return selectedPhotoIdentifier_; }
    QString selectedPhotoIdentifierText() const { return selectedPhotoIdentifier_.value_or(QString()); }
    void setSelectedPhotoIdentifierText(const QString& identifier);

    int protectedLocationCount() const { return protectedLocationCount_; }
    qint64 photosFound() const { return photosFound_; }

    const QSet<QString>& selectedItemIdentifiers() const { return ticks_.identifiers(); }
    QStringList selectedItemIdentifierList() const;
    int selectedItemCount() const { return ticks_.size(); }
    // The allocated bytes of the ticked photos.
    qint64 selectedBytes() const { return selectedBytes_; }

    const std::vector<SimilarPhotoIgnoreRule>& ignoreRules() const { return ignoreRules_.rules(); }
    int ignoreRuleCount() const { return ignoreRules_.size(); }
    ValueRowsModel* ignoreRuleRows() const { return ignoreRuleRows_; }
    const std::optional<QString>& cacheActivityMessage() const { return cacheActivityMessage_; }
    QString cacheActivityMessageText() const { return cacheActivityMessage_.value_or(QString()); }
    const std::optional<QString>& safetyMessage() const { return safetyMessage_; }
    bool hasSafetyMessage() const { return safetyMessage_.has_value(); }
    QString safetyMessageText() const { return safetyMessage_.value_or(QString()); }
    void setSafetyMessageText(const QString& message);
    const std::optional<QString>& photosLibraryNote() const { return photosLibraryNote_; }
    QString photosLibraryNoteText() const { return photosLibraryNote_.value_or(QString()); }
    bool lastRemovalWasPermanent() const { return lastRemovalWasPermanent_; }
    // "Removing 12 of 340 photos…" while the photo files go; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }
    // The home volume's free space the page read right before the last removal, kept here so
    // the done page shows its before and after at every visit; none when it was not read.
    const std::optional<qint64>& freeSpaceBeforeLastRemoval() const { return freeSpaceBeforeLastRemoval_; }
    void setFreeSpaceBeforeLastRemoval(std::optional<qint64> bytes) { freeSpaceBeforeLastRemoval_ = bytes; }

    // Starts a scan of these folders and of the photo library, replacing a running one. The
    // previous sets stay until the new ones are in.
    void startScan(const QList<AuthorizedScanRoot>& roots);
    // Abandons the running scan; a scan in progress goes back to idle at once.
    Q_INVOKABLE void cancelScan();
    // Forgets the result and returns to idle; nothing while a removal runs.
    Q_INVOKABLE void startOver();
    // The done page's way back: the sets that are left, shown again. Only once a removal is done.
    Q_INVOKABLE void returnToResults();
    // Recomputes the listed sets and the savings.
    void refreshFilteredGroups();
    // Makes the set in the detail one that is listed.
    void keepFocusVisible();
    // Shows the set with this id in the detail, its first photo focused.
    Q_INVOKABLE void focus(const QString& groupId);

    // The set with this id among the sets shown, as the set views take it; an empty record when
    // there is none.
    Q_INVOKABLE corvane::SimilarSetRecord groupValue(const QString& groupId) const;
    // Its suggested keeper (a SimilarPhotoRecord); null when the set is unknown or has no photos.
    Q_INVOKABLE QVariant bestPhotoValue(const QString& groupId) const;

    // The ids `policy` ticks in these sets.
    static QSet<QString> selectionIdentifiers(const std::vector<SimilarPhotoGroup>& groups,
                                              SimilarPhotosSelectionPolicy policy);
    // Applies a policy to every set, or only to the set of `groupId`; other sets' ticks stay.
    void applySelectionPolicy(SimilarPhotosSelectionPolicy policy, const std::optional<QString>& groupId = {});
    Q_INVOKABLE void applySelectionPolicy(SelectionPolicy policy, const QString& groupId = {});
    // Flips one photo; a tick that would leave its set without an unticked photo is refused.
    Q_INVOKABLE void toggleSelection(const QString& photoId, const QString& groupId);
    // A drag or range selection replaces the ticks; a set covered whole keeps its best photo.
    void setSelection(const QSet<QString>& identifiers);
    Q_INVOKABLE void setSelection(const QStringList& identifiers);
    // Removes the ticked photos, to the Trash or for good; the future ends once the outcome is
    // published. One removal at a time: a second call gives the running one's future.
    QFuture<void> removeSelected(bool permanently);

    void ignorePhoto(const PhotoItem& photo);
    void ignoreGroup(const std::vector<PhotoItem>& photos);
    Q_INVOKABLE void ignorePhoto(const QString& photoId);
    Q_INVOKABLE void ignoreGroup(const QString& groupId);
    // Adds a rule unless one of its kind and key exists; the ticks go.
    void addIgnoreRule(const SimilarPhotoIgnoreRule& rule);
    void removeIgnoreRule(const QUuid& id);
    Q_INVOKABLE void removeIgnoreRule(const QString& id);
    Q_INVOKABLE void clearIgnoreRules();

    // Lets go of the photo files another tool's removal took, with their ticks and the sets left
    // too small; ignored while this page's own removal runs.
    void forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void stateChanged();
    void groupsChanged();
    void filteredGroupsChanged();
    void searchTextChanged();
    void sortOptionChanged();
    void sortAscendingChanged();
    void selectedPolicyChanged();
    void focusChanged();
    void scanCountsChanged();
    void selectionChanged();
    void ignoreRulesChanged();
    void cacheActivityMessageChanged();
    void safetyMessageChanged();
    void photosLibraryNoteChanged();
    void lastRemovalWasPermanentChanged();
    void removalProgressLineChanged();
    void lastScanChanged();
    // After a removal, with only the files it truly took.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    using Groups = std::shared_ptr<const std::vector<SimilarPhotoGroup>>;
    struct RemovalRequest;

    void setPhase(Phase phase);
    void setScanningState(double progress, const QString& currentFile);
    void setFailedState(const QString& message);
    void setCompletedState(const SimilarPhotosState::Completed& completed);
    void setSelectedPolicy(std::optional<SimilarPhotosSelectionPolicy> policy);
    void setFocus(std::optional<QString> groupId, std::optional<QString> photoId);
    void setScanCounts(int protectedLocationCount, qint64 photosFound);
    void setTicks(QSet<QString> ticks);
    void keepTicksWithinGroups();
    void setCacheActivityMessage(std::optional<QString> message);
    void setSafetyMessage(std::optional<QString> message);
    void setPhotosLibraryNote(std::optional<QString> note);
    void setGroups(std::vector<SimilarPhotoGroup> groups);
    const SimilarPhotoGroup* findGroup(const QString& groupId) const;
    const PhotoItem* findPhoto(const QString& photoId) const;

    // What a scan run reports, each report a hop of its own to the GUI thread.
    SimilarPhotosScanReports scanReports(const ToolRunLifecycle::Run& run);
    void finishScan(SimilarPhotosScanResult result);
    void applyScanResults(std::vector<SimilarPhotoGroup> groups);

    void applyIgnoreRules();

    // Drops the photos gone since the scan; what is left to remove, if anything.
    std::optional<RemovalRequest> requestAfterPruning(const QSet<QString>& missingPaths);
    void finishRemoval(const SimilarPhotosRemovalOutcome& outcome);
    void pruneMissingPhotos(const QSet<QString>& missingPaths);
    void removeItems(const QSet<QString>& identifiers);
    void lowerLastScan();

    std::shared_ptr<FileInventoryStore> inventoryStore_;
    std::shared_ptr<RecoveryVaultStore> recoveryStore_;
    SimilarPhotosScanServices scan_;
    SimilarPhotosRemovalServices removal_;
    DiskWorkCoordinator* diskWork_;
    PerformanceCacheActivityCenter* activityCenter_;
    std::function<QDateTime()> now_;
    UserDefaults* lastScanDefaults_;

    ScanPagePhase<Phase, SimilarPhotosState::Scanning, SimilarPhotosState::Completed> phase_;
    Groups groups_;
    Groups allDetectedGroups_;
    std::vector<std::size_t> filteredPositions_;
    SimilarPhotoGroupListModel* groupsModel_;
    SimilarPhotoGroupListModel* filteredGroupsModel_;
    qint64 potentialSavings_ = 0;
    QString searchText_;
    std::optional<SimilarPhotosSelectionPolicy> selectedPolicy_;
    SimilarPhotosSortOption sortOption_ = SimilarPhotosSortOption::size;
    bool sortAscending_ = false;
    std::optional<QString> selectedGroupIdentifier_;
    std::optional<QString> selectedPhotoIdentifier_;
    int protectedLocationCount_ = 0;
    qint64 photosFound_ = 0;
    TickSet ticks_;
    qint64 selectedBytes_ = 0;
    DuplicateIgnoreRuleList ignoreRules_;
    ValueRowsModel* ignoreRuleRows_;
    std::optional<QString> cacheActivityMessage_;
    std::optional<QString> safetyMessage_;
    std::optional<QString> photosLibraryNote_;
    bool lastRemovalWasPermanent_ = false;
    std::optional<qint64> freeSpaceBeforeLastRemoval_;
    // Of the running removal's ticked photos: those found gone, and those left the last of their set.
    int removalGoneCount_ = 0;
    int removalLoneCount_ = 0;
    QList<AuthorizedScanRoot> scanAuthorizedRoots_;
    ToolRunLifecycle scans_;
    // Before the removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("photo"), QStringLiteral("photos"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle removals_;
};

} // namespace corvane
