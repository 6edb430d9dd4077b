#pragma once

#include "access/AuthorizedScanRoot.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"
#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFileThresholds.h"
#include "tools/largefiles/LargeOldFileTrashServicing.h"
#include "tools/largefiles/LargeOldFilesFilter.h"
#include "tools/largefiles/LargeOldFilesQuery.h"
#include "tools/largefiles/LargeOldRecordSet.h"
#include "tools/largefiles/LargeOldTileTexts.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/scanning/ScanProgress.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QThreadPool;

namespace corvane {

class DiskWorkCoordinator;
class FileInventoryStore;
class LargeOldFileTrashServicing;
class ScanService;
class UserDefaults;

// Makes the scan of a root and its further roots, writing to the store.
using LargeOldFilesScanFactory = std::function<std::shared_ptr<ScanService>(
    const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>& extraRoots,
    const std::shared_ptr<FileInventoryStore>& store)>;

// The host behind Large & Old Files; fields left empty take the application's own.
struct LargeOldFilesEnvironment {
    LargeOldFilesScanFactory makeScanService; // the personal large-file scan over the home index
    DiskWorkCoordinator* diskWork = nullptr; // the shared turn
    std::optional<AppPaths> paths; // whose home is the personal root
    std::optional<SystemLocations> system; // where the shared folder lies
    UserDefaults* defaults = nullptr; // where the last scan is kept; none keeps nothing
};

// Large & Old Files: the finished scan sessions of the inventory that hold the tool's records,
// the chosen session's records under the user's query, the ticks, the personal scan with its
// progress and closing sentence, and the removal of the ticked records with its outcome. GUI
// thread; the store is read on workers and every answer is applied here, a load that was
// overtaken changing nothing. Each session's removed records stay out of its later loads,
// since the store still holds them.
class LargeOldFilesViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // failed: the error's sentence.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY queryChanged)
    Q_PROPERTY(bool isScanningPersonalFiles READ isScanningPersonalFiles NOTIFY isScanningPersonalFilesChanged)
    Q_PROPERTY(bool hasPersonalScanMessage READ hasPersonalScanMessage NOTIFY personalScanMessageChanged)
    Q_PROPERTY(QString personalScanMessage READ personalScanMessageText NOTIFY personalScanMessageChanged)
    // The sentence of the last scan when it failed, until it is dismissed or a scan starts; "" else.
    Q_PROPERTY(QString personalScanFailure READ personalScanFailure NOTIFY personalScanFailureChanged)
    Q_PROPERTY(bool hasTrashMessage READ hasTrashMessage NOTIFY trashMessageChanged)
    Q_PROPERTY(QString trashMessage READ trashMessageText NOTIFY trashMessageChanged)
    Q_PROPERTY(bool isMovingToTrash READ isMovingToTrash NOTIFY isMovingToTrashChanged)
    Q_PROPERTY(qint64 lastRemovedBytes READ lastRemovedBytes NOTIFY lastRemovedBytesChanged)
    Q_PROPERTY(int lastRemovedCount READ lastRemovedCount NOTIFY lastRemovedCountChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY lastRemovalWasPermanentChanged)
    Q_PROPERTY(int lastRemovalFailureCount READ lastRemovalFailureCount NOTIFY lastRemovalFailureCountChanged)
    Q_PROPERTY(int lastRemovalGoneCount READ lastRemovalGoneCount NOTIFY lastRemovalGoneCountChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)

public:
    enum class State { failed, loading, emptyInventory, loaded };
    Q_ENUM(State)

    // The visible list and its totals, as of the last refresh.
    struct DerivedRecords {
        QList<FileInventoryRecord> records;
        qint64 logicalBytes = 0;
        qint64 allocatedBytes = 0;
        int cloudOnlyCount = 0;

        bool operator==(const DerivedRecords&) const = default;
    };

    struct KindTotals {
        int count = 0;
        qint64 bytes = 0; // the larger of each record's two sizes

        bool operator==(const KindTotals&) const = default;
    };

    using Environment = LargeOldFilesEnvironment;

    // `referenceDate` is read afresh for each derivation. A null store stands for one that
    // could not be opened.
    LargeOldFilesViewModel(std::shared_ptr<FileInventoryStore> store, std::function<QDateTime()> referenceDate,
                           std::shared_ptr<LargeOldFileTrashServicing> trashService, Environment environment = {},
                           QObject* parent = nullptr);
    // Stops the running load and wakes the scan's reader; the scan itself is let go.
    ~LargeOldFilesViewModel() override;

    State state() const { return state_; }
    QString failureMessage() const { return failureMessage_; }
    const QList<InventoryScanSession>& sessions() const { return sessions_; }
    const QList<FileInventoryRecord>& records() const { return records_; }
    // The first loaded record of the id, or none.
    const FileInventoryRecord* recordWithID(const QString& id) const { return recordSet_->find(id); }
    // Every loaded record's id once, in the plain text order.
    const QStringList& recordIDsInOrder() const { return recordSet_->idsInOrder(); }
    // What the tiles show of the loaded records, by id, worked out with them.
    const LargeOldTileTextsByID& tileTexts() const { return tileTexts_; }
    const std::optional<QUuid>& selectedSessionID() const { return selectedSessionID_; }
    // Only stores the id; nothing is loaded.
    void setSelectedSessionID(const std::optional<QUuid>& id);

    // The query; each assignment derives the list again at once.
    LargeFileMinimum minimumSize() const { return minimumSize_; }
    void setMinimumSize(LargeFileMinimum minimum);
    FileAgeMinimum minimumAge() const { return minimumAge_; }
    void setMinimumAge(FileAgeMinimum minimum);
    InventoryFileKind fileKind() const { return fileKind_; }
    void setFileKind(InventoryFileKind kind);
    const LargeOldFilesFilter& activeFilter() const { return activeFilter_; }
    void setActiveFilter(const LargeOldFilesFilter& filter);
    LargeOldFilesSort sort() const { return sort_; }
    void setSort(LargeOldFilesSort sort);
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);

    bool isScanningPersonalFiles() const { return isScanningPersonalFiles_; }
    const std::optional<ScanProgress>& personalScanProgress() const { return personalScanProgress_; }
    const std::optional<QString>& personalScanMessage() const { return personalScanMessage_; }
    bool hasPersonalScanMessage() const { return personalScanMessage_.has_value(); }
    QString personalScanMessageText() const { return personalScanMessage_.value_or(QString()); }
    QString personalScanFailure() const { return personalScanFailure_; }

    const QSet<QString>& selectedRecordIDs() const { return ticks_.identifiers(); }
    const std::optional<QString>& trashMessage() const { return trashMessage_; }
    bool hasTrashMessage() const { return trashMessage_.has_value(); }
    QString trashMessageText() const { return trashMessage_.value_or(QString()); }
    bool isMovingToTrash() const { return isMovingToTrash_; }
    // "Removing 40 of 1,204 files…" while the remover works; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }
    qint64 lastRemovedBytes() const { return lastRemovedBytes_; }
    int lastRemovedCount() const { return lastRemovedCount_; }
    bool lastRemovalWasPermanent() const { return lastRemovalWasPermanent_; }
    // The home volume's free space the page read right before the last removal, kept here so
    // the done page shows its before and after at every visit; none when it was not read.
    const std::optional<qint64>& freeSpaceBeforeLastRemoval() const { return freeSpaceBeforeLastRemoval_; }
    void setFreeSpaceBeforeLastRemoval(std::optional<qint64> bytes) { freeSpaceBeforeLastRemoval_ = bytes; }
    int lastRemovalFailureCount() const { return lastRemovalFailureCount_; }
    // Ticked files the last removal found already gone.
    int lastRemovalGoneCount() const { return lastRemovalGoneCount_; }
    // Grows with every removal that ends, so two removals of the same figures are told apart.
    quint64 removalSerial() const { return removalSerial_; }

    const DerivedRecords& derivedRecords() const { return derivedRecords_; }
    // The visible list in sections by age: as the loading worker worked them out with the list,
    // or else afresh as of now.
    QList<LargeOldAgeSection> derivedSections() const;
    // "Now", read afresh at each call.
    QDateTime referenceDate() const { return referenceDate_(); }
    // Where each personal scan that lands leaves its date and the size of the list it shows, for
    // the start page's tag.
    static QString lastScanDateKey() { return QStringLiteral("largeOldFiles.lastScan.date"); }
    static QString lastScanBytesKey() { return QStringLiteral("largeOldFiles.lastScan.bytes"); }
    // "never checked", or what the last scan found and how long ago, as of now.
    QString lastScanSummary() const;
    LargeOldFilesQuery currentQuery() const;
    // The first session whose id is the selected one.
    std::optional<InventoryScanSession> selectedSession() const;
    // The ticked records of all loaded ones, hidden or not, in order; never a cloud-only one.
    QList<FileInventoryRecord> selectedRecords() const;
    // Allocated sizes only.
    qint64 selectedBytes() const;
    // The records of one kind, whatever the current size, age, kind and search.
    KindTotals kindTotals(InventoryFileKind kind) const;

    // Shows the idle page until a personal scan has started since the last start over;
    // otherwise loads the inventory, a page with results keeping them meanwhile.
    Q_INVOKABLE void reload();
    // Loads the sessions, then the chosen one's records; finishes once the outcome is shown.
    QFuture<void> loadInventory();
    QFuture<void> loadRecords(const QUuid& sessionID);
    // Derives the visible list and drops the ticks of records gone or cloud-only.
    Q_INVOKABLE void refreshDerivedRecords();

    // A cloud-only record is never ticked.
    Q_INVOKABLE void toggleSelection(const QString& recordID);
    void setSelection(const QList<FileInventoryRecord>& records, bool selected);
    // As a drag selection does: the loaded records among `ids` become the ticks.
    void setSelectedRecordIDs(const QSet<QString>& ids);
    // Ticks every visible record.
    Q_INVOKABLE void selectAll();

    // Scans the home folder and, when it is there, the shared folder. Ignored while a scan runs.
    Q_INVOKABLE void startPersonalScan();
    void startPersonalScan(const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>& extraRoots);
    // Asks the scan to stop and shows the idle page at once.
    Q_INVOKABLE void stopPersonalScan();
    // Back to the idle page, unless a scan runs.
    Q_INVOKABLE void startOver();
    // The failed scan's sentence has been read.
    Q_INVOKABLE void dismissPersonalScanFailure();

    // Removes the ticked records, unless none is ticked or a removal runs; finishes once the
    // outcome is published, or at once.
    QFuture<void> moveSelectedToTrash(const QList<AuthorizedScanRoot>& roots, bool permanently);
    Q_INVOKABLE void dismissRemovalResult();
    // Another tool removed these: the records of files at or below them go, with their ticks and
    // tallies, each record's place found through its root among `roots`.
    void forgetRemoved(const RemovedPaths& removed, const QList<AuthorizedScanRoot>& roots);

Q_SIGNALS:
    void stateChanged();
    void sessionsChanged();
    void recordsChanged();
    void selectedSessionIDChanged();
    void queryChanged();
    void isScanningPersonalFilesChanged();
    void personalScanProgressChanged();
    void personalScanMessageChanged();
    void personalScanFailureChanged();
    void selectionChanged();
    // After every refresh, whether or not the list changed.
    void derivedRecordsChanged();
    void trashMessageChanged();
    void isMovingToTrashChanged();
    void removalProgressLineChanged();
    // Always before lastRemovedCountChanged of the same removal.
    void lastRemovedBytesChanged();
    void lastRemovedCountChanged();
    void lastRemovalWasPermanentChanged();
    void lastRemovalFailureCountChanged();
    void lastRemovalGoneCountChanged();
    void lastScanChanged();
    // A removal ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    class PersonalScanRun;

    // The personal scan's results are shown: their date and size are kept for the start page.
    void keepLandedScan();
    void lowerLastScan(qint64 goneBytes);

    bool isPersonalScanRun(const PersonalScanRun* run) const { return personalScanTask_.get() == run; }
    void setState(State state, const QString& failureMessage = {});
    void setSessions(QList<InventoryScanSession> sessions);
    // What is counted of the records once for every page: those that may be ticked and each
    // kind's records, by kind, of any size, age or name.
    struct RecordTallies {
        QSet<QString> tickableIDs;
        std::array<KindTotals, allInventoryFileKinds.size()> kindTotals{};
    };
    static RecordTallies talliesOf(const LargeOldRecordSet& records);
    // The records of `records` that are ticked and not cloud-only, in order.
    static QList<FileInventoryRecord> selectedOf(const QList<FileInventoryRecord>& records, const QSet<QString>& ticks);
    // The visible list of `records` under `query` as of `referenceDate`.
    static DerivedRecords derive(const LargeOldRecordSet& records, const LargeOldFilesQuery& query,
                                 const QDateTime& referenceDate);
    // The records with what the query reads of them and what their tiles show; their tallies
    // are counted here unless the loading worker counted them.
    void setRecords(LargeOldRecordSet records, LargeOldTileTextsByID tileTexts,
                    std::optional<RecordTallies> tallies = std::nullopt);
    // As refreshDerivedRecords, taking the list and its sections the loading worker derived for
    // `query` when the query is still that one.
    void refreshDerivedRecords(const LargeOldFilesQuery& query, DerivedRecords derived,
                               QList<LargeOldAgeSection> sections);
    void setDerived(DerivedRecords derived, std::optional<QList<LargeOldAgeSection>> sections);
    void setSelectedSessionIDValue(const std::optional<QUuid>& id);
    // Announces a change of the ticks, when there was one.
    void announceTicks(bool changed);
    // Derives the list again after the ticks moved, when the list depends on them.
    void refreshWhenTheListShowsTicks();
    void setScanningPersonalFiles(bool scanning);
    void setPersonalScanProgress(std::optional<ScanProgress> progress);
    void setPersonalScanMessage(std::optional<QString> message);
    void setPersonalScanFailure(const QString& failure);
    void setTrashMessage(std::optional<QString> message);
    void setMovingToTrash(bool moving);
    void setLastRemovalFigures(qint64 bytes, int count, bool permanent, int failureCount, int goneCount);
    void setQueryField(const std::function<bool()>& assign);
    void cancelLoadTask();
    // Which session a load shows: the chosen one while it is still offered, or the newest.
    enum class SessionChoice { keepsChosen, newest };

    // Loads the sessions, then one session's records, under `stop`; `finished` runs on the GUI
    // thread once the outcome is applied, or once the stop left everything as it was. Never
    // while this object is gone. Not a ToolRunLifecycle run: it runs under the stop of whoever
    // asks, the personal scan's run among them, which waits for it with the turn held.
    void runInventoryLoad(SessionChoice choice, std::stop_token stop, std::function<void()> finished);
    void runRecordsLoad(const QUuid& sessionID, std::stop_token stop, std::function<void()> finished);
    // The scan's ending: the closing sentence, or none when a load stopped on the way.
    void finishPersonalScan(std::optional<QString> message);
    // What stays of the records after a removal, worked out on its worker with the list the
    // query then shows, valid while the records are still those of `recordsSerial`.
    struct RecordsLeft {
        quint64 recordsSerial = 0;
        LargeOldRecordSet set;
        RecordTallies tallies;
        LargeOldFilesQuery query;
        DerivedRecords derived;
        QList<LargeOldAgeSection> sections;
    };
    // What a removal adds to the removed ids of each session, and the bytes it freed, worked out
    // on its worker: valid while no other removal ended since it started (`removalSerial`).
    struct RemovedTally {
        quint64 removalSerial = 0;
        QHash<QUuid, QSet<QString>> removedBySession;
        qint64 removedBytes = 0;
    };
    struct Removal {
        QList<FileInventoryRecord> handed; // the ticked records, in order
        LargeOldFileRemovalOutcome outcome;
        RecordsLeft left;
        RemovedTally tally;
    };
    static RecordsLeft recordsLeft(const LargeOldRecordSet& set, quint64 serial, const QSet<QString>& removedIDs,
                                   const LargeOldFilesQuery& query, const QDateTime& referenceDate);
    void applyRemoval(const QList<FileInventoryRecord>& handed, const LargeOldFileRemovalOutcome& outcome,
                      bool permanently, RecordsLeft left, RemovedTally tally);

    std::shared_ptr<FileInventoryStore> store_;
    std::function<QDateTime()> referenceDate_;
    std::shared_ptr<LargeOldFileTrashServicing> trashService_;
    LargeOldFilesScanFactory makeScanService_;
    DiskWorkCoordinator& diskWork_;
    AppPaths paths_;
    SystemLocations system_;
    UserDefaults* lastScanDefaults_;

    State state_ = State::emptyInventory;
    QString failureMessage_;
    QList<InventoryScanSession> sessions_;
    QList<FileInventoryRecord> records_;
    // What the query reads of the records, worked out once for every derivation; shared with
    // the removal's worker, which works out what stays.
    std::shared_ptr<const LargeOldRecordSet> recordSet_ = std::make_shared<const LargeOldRecordSet>();
    LargeOldTileTextsByID tileTexts_;
    // The ids of the records that are not cloud-only, which the ticks never leave, and each
    // kind's records, which the kind control reads at every change of the page.
    RecordTallies tallies_;
    // Grows with every change of the records.
    quint64 recordsSerial_ = 0;
    // The ticked bytes as of those ticks and records: the page reads them several times a change.
    struct TickedBytes {
        QSet<QString> ticks;
        quint64 recordsSerial = 0;
        qint64 bytes = 0;
    };
    mutable std::optional<TickedBytes> tickedBytes_;
    std::optional<QUuid> selectedSessionID_;
    LargeFileMinimum minimumSize_ = LargeFileMinimum::any;
    FileAgeMinimum minimumAge_ = FileAgeMinimum::any;
    InventoryFileKind fileKind_ = InventoryFileKind::all;
    LargeOldFilesFilter activeFilter_;
    LargeOldFilesSort sort_ = LargeOldFilesSort::size;
    QString searchText_;
    bool isScanningPersonalFiles_ = false;
    std::optional<ScanProgress> personalScanProgress_;
    std::optional<QString> personalScanMessage_;
    QString personalScanFailure_;
    std::optional<QString> trashMessage_;
    bool isMovingToTrash_ = false;
    qint64 lastRemovedBytes_ = 0;
    int lastRemovedCount_ = 0;
    bool lastRemovalWasPermanent_ = false;
    std::optional<qint64> freeSpaceBeforeLastRemoval_;
    int lastRemovalFailureCount_ = 0;
    int lastRemovalGoneCount_ = 0;
    quint64 removalSerial_ = 0;

    std::optional<std::stop_source> loadTask_;
    bool startedOver_ = true;
    std::shared_ptr<PersonalScanRun> personalScanTask_;
    std::shared_ptr<ScanService> activePersonalScanService_;
    DerivedRecords derivedRecords_;
    std::optional<QList<LargeOldAgeSection>> derivedSections_;
    // The ids removed from each session, which its later loads leave out.
    QHash<QUuid, QSet<QString>> removedBySession_;
    // Where the scan's events are waited for; a wait blocks its thread.
    std::unique_ptr<QThreadPool> eventReaders_;
    TickSet ticks_;
    // Before the removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("file"), QStringLiteral("files"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle removals_;
};

} // namespace corvane
