#pragma once

#include "menubar/nudges/LoadSample.h"
#include "menubar/nudges/Nudge.h"
#include "menubar/nudges/NudgeLedger.h"
#include "menubar/nudges/StorageSample.h"
#include "platform/apps/DesktopWindow.h"
#include "status/SystemStatsReading.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTimeZone>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class AppModel;
class Clock;
class StorageStatusModel;
class UserDefaults;

// Whether the window belongs to the process, lies in the ordinary layer and is exactly as wide
// and as high as one of the screens.
bool nudgeWindowCoversScreen(const DesktopWindow& window, qint64 processIdentifier, const QList<QSizeF>& screens);

// The free-space history as stored: none of it when any element is not a list of numbers;
// otherwise each list of exactly three finite numbers in range, in stored order.
QList<StorageSample> nudgeStorageHistoryFromValue(const QVariant& stored);
QVariantList nudgeStorageHistoryValue(const QList<StorageSample>& samples);

// Watches the machine while the menu-bar utility is installed and offers at most one nudge at
// a time. GUI thread; the reading, the Trash and the sleeps between passes run on workers.
class NudgeEngine : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 passPeriodSeconds = 30;
    static constexpr qint64 loadWindowSeconds = 600;
    static constexpr qint64 freeSpacePeriodSeconds = 300;
    static constexpr qint64 trashPeriodSeconds = 1800;
    static constexpr qint64 storageHistorySpanSeconds = 93'600;
    static constexpr qint64 pendingExpirySeconds = 7200;
    static constexpr qint64 recentSmartScanSeconds = 1'209'600;

    static QString enabledKey() { return QStringLiteral("nudges.enabled"); }
    static QString kindKey(NudgeKind kind);
    static QString storageHistoryKey() { return QStringLiteral("nudges.storageHistory"); }
    static QString lastSmartScanDateKey() { return QStringLiteral("nudges.lastSmartScanDate"); }
    static QString lastSmartScanBytesKey() { return QStringLiteral("nudges.lastSmartScanBytes"); }

    // What the engine asks of the machine; every function is set (the host's are built by the
    // menu-bar utility).
    struct Environment {
        // The wall time of each pass and the sleeps between passes; must outlive the engine.
        Clock* clock = nullptr;
        // The days of the ledger.
        QTimeZone calendar = QTimeZone::systemTimeZone();
        // One reading of the engine's own sampler; on a worker, one call at a time.
        std::function<SystemStatsReading()> sample;
        // The bundle of the application in front, and its process; none without one.
        std::function<std::optional<QString>()> frontmostApplicationPath;
        std::function<std::optional<qint64>()> frontmostProcessIdentifier;
        // The on-screen windows, desktop elements left out, front to back; none when the window
        // server cannot be asked.
        std::function<std::optional<QList<DesktopWindow>>()> onScreenWindows;
        std::function<QList<QSizeF>()> screenSizes;
        std::function<bool()> applicationIsActive;
        std::function<bool()> screenIsLocked;
        // Today's entry of the weekly space log; the future ends once it is written or skipped.
        std::function<QFuture<void>(qint64 freeBytes, const QDateTime& now)> recordWeeklySpace;
        // On a worker: whether the Trash may be read, and its allocated size.
        std::function<bool()> hasFullDiskAccess;
        std::function<qint64()> measureTrash;
        // Asks the process to quit only while it still runs the bundle at appPath.
        std::function<void(qint64 processIdentifier, const std::optional<QString>& appPath)> quitApplication;
        std::function<void()> bringMainWindowForward;
    };

    // Loads the ledger and the free-space history; the loop waits for start(). The models and
    // the store must outlive the engine.
    NudgeEngine(StorageStatusModel& storageStatus, AppModel& appModel, UserDefaults& defaults, Environment environment,
                QObject* parent = nullptr);
    ~NudgeEngine() override;

    // Set by the creator right after creation; both do nothing until then.
    std::function<void(const Nudge&)> showCard;
    std::function<void()> hideCard;

    const std::optional<Nudge>& pending() const { return pending_; }
    bool hasPending() const { return pending_.has_value(); }
    // Open: "Not now" asks it to back off, then saves it.
    NudgeLedger ledger;

    const QList<LoadSample>& loadSamples() const { return loadSamples_; }
    const QList<StorageSample>& storageSamples() const { return storageSamples_; }
    const std::optional<qint64>& trashBytes() const { return trashBytes_; }
    bool isRunning() const { return loop_ != nullptr; }

    // A pass at once, then one 30 s after each pass ends. Nothing when the loop runs.
    void start();
    // Ends the loop (a pass under way still finishes) and hides the card.
    void stop();
    // Carries out the nudge's action, then dismisses the pending nudge.
    void perform(const Nudge& nudge);
    // Turns the kind off for good, then dismisses the pending nudge.
    void turnOff(NudgeKind kind);
    void dismissPending();
    void saveLedger();

    // One pass; the future ends once it has decided. Passes never overlap: one asked for while
    // another runs begins when that one ends.
    QFuture<void> tick();

Q_SIGNALS:
    void pendingChanged();

private:
    struct Loop;
    struct Pass;
    struct WorkInFlight;

    // Background work that counts itself, so the engine can wait for it before it goes: the
    // work reads the clock and the environment, which may go with the engine.
    template <typename T>
    std::function<T()> counted(std::function<T()> work);

    void runLoopPass(const std::shared_ptr<Loop>& loop);
    void sleepThenPass(const std::shared_ptr<Loop>& loop);
    void beginPass(const std::shared_ptr<Pass>& pass);
    void refreshFreeSpace(const std::shared_ptr<Pass>& pass);
    void refreshTrash(const std::shared_ptr<Pass>& pass);
    void finishPass(const std::shared_ptr<Pass>& pass);

    void recordStorageSample(const StorageSample& sample);
    void evaluate(const QDateTime& now);
    void show(const Nudge& nudge, const QDateTime& now);
    bool shouldStayQuiet() const;
    bool frontmostAppIsFullScreen() const;
    std::optional<qint64> recentSmartScanBytes(const QDateTime& now) const;
    bool nudgesTurnedOff() const;
    void setPending(std::optional<Nudge> nudge);

    StorageStatusModel& storageStatus_;
    AppModel& appModel_;
    UserDefaults& defaults_;
    Environment environment_;

    std::optional<Nudge> pending_;
    QList<LoadSample> loadSamples_;
    QList<StorageSample> storageSamples_;
    std::optional<SystemStatsReading> latestReading_;
    std::optional<qint64> trashBytes_;
    std::optional<QDateTime> lastStorageCheck_;
    std::optional<QDateTime> lastTrashCheck_;
    std::optional<QDateTime> pendingSince_;

    std::shared_ptr<Loop> loop_;
    std::shared_ptr<WorkInFlight> workInFlight_;
    std::shared_ptr<Pass> runningPass_;
    QList<std::shared_ptr<Pass>> waitingPasses_;
};

} // namespace corvane
