#pragma once

#include "tools/screenshots/ScreenshotFinderState.h"
#include "tools/screenshots/ScreenshotItem.h"
#include "tools/screenshots/ScreenshotScanStream.h"
#include "tools/screenshots/ScreenshotScanSummary.h"
#include "tools/screenshots/ScreenshotSortOption.h"
#include "tools/screenshots/view/ScreenshotListModels.h"
#include "tools/screenshots/view/ScreenshotSection.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class Clock;
class RecoveryRestorationStore;
class ScreenshotScanning;
class UserDefaults;

// What the Screenshots page is built with beside its scan; empty members are the host's.
struct ScreenshotFinderEnvironment {
    Clock* clock = nullptr; // the system clock; paces the scan moment and dates the last scan
    UserDefaults* defaults = nullptr; // where the last scan is kept; none keeps nothing
    UserSelectedFileTrashService::MoveToTrash moveToTrash; // the user's Trash
    UserSelectedFileTrashService::RemovePermanently removePermanently; // the host's deletion
};

// The Screenshots page: starts and drops scans, applies the current scan's events, keeps the
// found screenshots with the shown ones and their sections, the ticks with their totals, and
// removes what is ticked. GUI thread; events of a scan that is no longer current change nothing.
class ScreenshotFinderViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY stateChanged)
    // scanning: where the scan is; otherwise queued, nothing inspected, the item count, no place.
    Q_PROPERTY(QString scanPhase READ scanPhaseText NOTIFY stateChanged)
    Q_PROPERTY(int inspectedItemCount READ inspectedItemCount NOTIFY stateChanged)
    Q_PROPERTY(int foundItemCount READ foundItemCount NOTIFY stateChanged)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stateChanged)
    // completed: what the removal took and the bytes reported for it.
    Q_PROPERTY(int completedItemCount READ completedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 vaultedBytes READ vaultedBytes NOTIFY stateChanged)
    // failed: the error's sentence.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(corvane::ScreenshotItemListModel* items READ itemsModel CONSTANT)
    Q_PROPERTY(corvane::ScreenshotItemListModel* shownItems READ shownItemsModel CONSTANT)
    Q_PROPERTY(corvane::ScreenshotSectionListModel* sections READ sectionsModel CONSTANT)
    Q_PROPERTY(qint64 totalPotentialBytes READ totalPotentialBytes NOTIFY itemsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedPotentialBytes READ selectedPotentialBytes NOTIFY selectionChanged)
    Q_PROPERTY(int hiddenSelectedCount READ hiddenSelectedCount NOTIFY selectionChanged)
    // The last completed scan's totals; all 0 without one.
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    Q_PROPERTY(int summaryInspectedItemCount READ summaryInspectedItemCount NOTIFY summaryChanged)
    Q_PROPERTY(int summaryConfirmedItemCount READ summaryConfirmedItemCount NOTIFY summaryChanged)
    Q_PROPERTY(int summaryLikelyItemCount READ summaryLikelyItemCount NOTIFY summaryChanged)
    Q_PROPERTY(int summaryInaccessibleLocationCount READ summaryInaccessibleLocationCount NOTIFY summaryChanged)
    Q_PROPERTY(int summaryProtectedLocationCount READ summaryProtectedLocationCount NOTIFY summaryChanged)
    Q_PROPERTY(int summaryCloudOnlyItemCount READ summaryCloudOnlyItemCount NOTIFY summaryChanged)
    // The option's title ("Newest").
    Q_PROPERTY(QString sortOption READ sortOptionText WRITE setSortOptionText NOTIFY sortOptionChanged)
    // "Confirmed", "Likely", or empty for all.
    Q_PROPERTY(
        QString confidenceFilter READ confidenceFilterText WRITE setConfidenceFilterText NOTIFY confidenceFilterChanged)
    Q_PROPERTY(
        bool showsLikelyResults READ showsLikelyResults WRITE setShowsLikelyResults NOTIFY showsLikelyResultsChanged)
    Q_PROPERTY(bool isShowingScanMoment READ isShowingScanMoment NOTIFY isShowingScanMomentChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY lastRemovalWasPermanentChanged)

public:
    enum class Phase { idle, scanning, loaded, moving, completed, failed };
    Q_ENUM(Phase)

    using Environment = ScreenshotFinderEnvironment;

    // `recoveryStore` may be null; nothing of this tool goes to the vault.
    ScreenshotFinderViewModel(std::shared_ptr<ScreenshotScanning> scanService,
                              std::shared_ptr<RecoveryRestorationStore> recoveryStore, Environment environment = {},
                              QObject* parent = nullptr);
    // Drops the running scan, which stops.
    ~ScreenshotFinderViewModel() override;

    const ScreenshotFinderState& state() const { return state_; }
    Phase phase() const;
    // The scanning state's progress, else queued with nothing inspected and the item count.
    ScreenshotScanProgress currentProgress() const;
    QString scanPhaseText() const { return toString(currentProgress().phase); }
    int inspectedItemCount() const { return currentProgress().inspectedItemCount; }
    int foundItemCount() const { return currentProgress().foundItemCount; }
    QString currentLocation() const { return currentProgress().currentLocation; }
    int completedItemCount() const;
    qint64 vaultedBytes() const;
    QString failureMessage() const;

    // Every screenshot of the current or last scan, in the order they were found.
    const QList<ScreenshotItem>& items() const { return items_; }
    const QList<ScreenshotItem>& shownItems() const { return shownItems_; }
    const QList<ScreenshotSection>& sections() const { return sections_; }
    // The found items under these ids, in their order; unknown ids are skipped.
    QList<ScreenshotItem> items(const QStringList& identifiers) const;
    ScreenshotItemListModel* itemsModel() const { return itemsModel_; }
    ScreenshotItemListModel* shownItemsModel() const { return shownItemsModel_; }
    ScreenshotSectionListModel* sectionsModel() const { return sectionsModel_; }

    const QSet<QString>& selectedItemIdentifiers() const { return selection_.identifiers(); }
    int selectedCount() const { return selection_.size(); }
    qint64 totalPotentialBytes() const { return totalPotentialBytes_; }
    qint64 selectedPotentialBytes() const { return selectedPotentialBytes_; }
    // Where each scan that lands leaves its date and what it found, for the start page's tag.
    static QString lastScanDateKey() { return QStringLiteral("screenshots.lastScan.date"); }
    static QString lastScanBytesKey() { return QStringLiteral("screenshots.lastScan.bytes"); }
    // "never checked", or what the last scan found and how long ago, as of now.
    QString lastScanSummary() const;
    int hiddenSelectedCount() const { return hiddenSelectedCount_; }
    const std::optional<ScreenshotScanSummary>& summary() const { return summary_; }
    bool hasSummary() const { return summary_.has_value(); }
    int summaryInspectedItemCount() const { return summary_ ? summary_->inspectedItemCount : 0; }
    int summaryConfirmedItemCount() const { return summary_ ? summary_->confirmedItemCount : 0; }
    int summaryLikelyItemCount() const { return summary_ ? summary_->likelyItemCount : 0; }
    int summaryInaccessibleLocationCount() const { return summary_ ? summary_->inaccessibleLocationCount : 0; }
    int summaryProtectedLocationCount() const { return summary_ ? summary_->protectedLocationCount : 0; }
    int summaryCloudOnlyItemCount() const { return summary_ ? summary_->cloudOnlyItemCount : 0; }

    ScreenshotSortOption sortOption() const { return sortOption_; }
    void setSortOption(ScreenshotSortOption option);
    QString sortOptionText() const { return toString(sortOption_); }
    void setSortOptionText(const QString& text);
    const std::optional<ScreenshotConfidence>& confidenceFilter() const { return confidenceFilter_; }
    void setConfidenceFilter(std::optional<ScreenshotConfidence> confidence);
    QString confidenceFilterText() const;
    void setConfidenceFilterText(const QString& text);
    bool showsLikelyResults() const { return showsLikelyResults_; }
    void setShowsLikelyResults(bool shows);
    bool isShowingScanMoment() const { return isShowingScanMoment_; }
    bool lastRemovalWasPermanent() const { return lastRemovalWasPermanent_; }
    // "Removing 120 of 4,210 screenshots…" while the remover works; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }
    // The home volume's free space the page read right before the last removal, kept here so
    // the done page shows its before and after at every visit; none when it was not read.
    const std::optional<qint64>& freeSpaceBeforeLastRemoval() const { return freeSpaceBeforeLastRemoval_; }
    void setFreeSpaceBeforeLastRemoval(std::optional<qint64> bytes) { freeSpaceBeforeLastRemoval_ = bytes; }
    // Why each ticked item the last removal left in place stayed, as the removal said it;
    // notified with the state.
    const QStringList& lastRemovalFailureReasons() const { return lastRemovalFailureReasons_; }
    // Ticked screenshots the last removal found already gone.
    int lastRemovalGoneCount() const { return lastRemovalGoneCount_; }

    // Allowed in every state; the sort and the filter stay.
    void startScan(const QList<AuthorizedScanRoot>& authorizedRoots);
    // Back to idle at once; the found index, the ticks and the summary stay.
    Q_INVOKABLE void cancelScan();
    // Back to idle with nothing found; ignored while a removal runs.
    Q_INVOKABLE void startOver();

    // The ticks change only outside a scan, and never take a cloud-only item.
    Q_INVOKABLE void toggleSelection(const QString& identifier);
    Q_INVOKABLE void setSelection(const QStringList& identifiers, bool selected);
    // Adds every visible item; removes nothing.
    Q_INVOKABLE void selectAllVisible();
    // Whether selectAllVisible() has something to tick: likely screenshots wait until they are
    // revealed, and one only in the cloud is never ticked.
    bool hasVisibleToSelect() const;
    // The found ids among these become the ticks, when they differ from them.
    Q_INVOKABLE void replaceSelection(const QStringList& identifiers);
    Q_INVOKABLE void clearSelection();

    // Moves the ticked screenshots to the Trash or deletes them; ignored while scanning and
    // without a tick, though which way was asked is kept.
    Q_INVOKABLE void removeSelected(bool permanently);
    // From a finished removal back to the results.
    Q_INVOKABLE void reviewWhatsLeft();
    // Lets go of the found screenshots another tool's removal took, with their ticks; ignored
    // while this page's own removal runs.
    void forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void stateChanged();
    void removalProgressLineChanged();
    void itemsChanged();
    // The shown items and the sections, after every rebuild.
    void sectionsChanged();
    void selectionChanged();
    void summaryChanged();
    void sortOptionChanged();
    void confidenceFilterChanged();
    void showsLikelyResultsChanged();
    void isShowingScanMomentChanged();
    void lastRemovalWasPermanentChanged();
    void lastScanChanged();
    // After a removal, with only the files it truly took.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    void setState(ScreenshotFinderState state);
    void setShowingScanMoment(bool showing);
    void setSummary(std::optional<ScreenshotScanSummary> summary);
    // `items_` from the index, its total and the sections after it.
    void assignItemsFromIndex();
    void assignItems(QList<ScreenshotItem> items);
    void clearIndex();
    // Drops these ids from the index, the shown items and the ticks.
    void dropFromIndex(const QSet<QString>& identifiers);
    void rebuildSections();
    bool ticksWithSelectAll(const ScreenshotItem& item) const;
    void updateSelectionTotals();
    void refreshRows();
    bool isScanning() const { return state_.is<ScreenshotFinderState::Scanning>(); }
    bool isSelectable(const QString& identifier) const;
    void startScanMoment(const QUuid& scanID);
    void dropScanTask();
    void apply(const QUuid& scanID, const ScreenshotScanEvent& event);
    void end(const QUuid& scanID, const ScreenshotScanEnding& ending);

    std::shared_ptr<ScreenshotScanning> scanService_;
    std::shared_ptr<RecoveryRestorationStore> recoveryStore_;
    Clock& clock_;
    UserDefaults* lastScanDefaults_;
    UserSelectedFileTrashService::MoveToTrash moveToTrash_;
    UserSelectedFileTrashService::RemovePermanently removePermanently_;

    ScreenshotFinderState state_;
    QList<ScreenshotItem> items_;
    // The found items by id, in the order they were found.
    QList<ScreenshotItem> indexItems_;
    QHash<QString, qsizetype> indexPositions_;
    TickSet selection_;
    qint64 totalPotentialBytes_ = 0;
    qint64 selectedPotentialBytes_ = 0;
    int hiddenSelectedCount_ = 0;
    std::optional<ScreenshotScanSummary> summary_;
    ScreenshotSortOption sortOption_ = ScreenshotSortOption::newest;
    bool showsLikelyResults_ = false;
    std::optional<ScreenshotConfidence> confidenceFilter_;
    QList<ScreenshotSection> sections_;
    QList<ScreenshotItem> shownItems_;
    std::optional<ScreenshotScanStream> scanTask_;
    std::optional<QUuid> activeScanID_;
    QList<AuthorizedScanRoot> scanAuthorizedRoots_;
    bool isShowingScanMoment_ = false;
    bool lastRemovalWasPermanent_ = false;
    std::optional<qint64> freeSpaceBeforeLastRemoval_;
    QStringList lastRemovalFailureReasons_;
    int lastRemovalGoneCount_ = 0;

    ScreenshotItemListModel* itemsModel_;
    ScreenshotItemListModel* shownItemsModel_;
    // What each row list was last made from: a new number for every new list, and the ticks.
    struct RowsSource {
        quint64 list = 0;
        QSet<QString> ticks;
        bool operator==(const RowsSource&) const = default;
    };
    quint64 listsMade_ = 0;
    quint64 itemsList_ = 0;
    quint64 shownList_ = 0;
    RowsSource itemsRowsSource_;
    RowsSource shownRowsSource_;
    // The shown items' identifiers, as of the shown list numbered `shownIdentifiersList_`.
    QSet<QString> shownIdentifiers_;
    quint64 shownIdentifiersList_ = 0;
    ScreenshotSectionListModel* sectionsModel_;
    // Wakes the scan moments' sleepers when the view model goes.
    std::stop_source lifetime_;
    // Before the removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("screenshot"), QStringLiteral("screenshots"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle removals_;
};

} // namespace corvane
