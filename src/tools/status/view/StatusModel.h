#pragma once

#include "platform/concurrency/Clock.h"
#include "platform/system/NetworkConnection.h"
#include "status/MachineFacts.h"
#include "status/SystemStatsReading.h"
#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/status/SpeedTesting.h"
#include "tools/status/StatusSort.h"
#include "tools/status/view/SpeedTestState.h"
#include "tools/status/view/StatusAppListModel.h"
#include "tools/status/view/StatusMemoryAction.h"
#include "tools/tuneup/TuneUpMemoryReading.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

class PrivilegedMaintenanceHelperManaging;
class StartSpeedTestSignal;
class TuneUpExecuting;

// The live model behind the Status page, one per main window. While started it samples the
// machine on a thread of its own (a primed sample, then every 2 s, every 0.5 s during a speed
// test), keeps 30-value histories, the connection text and a steady order of the apps that use
// the most, and remembers which apps were asked to quit. It frees memory and turns on the
// maintenance helper, and runs the network speed test, also when the in-app request arrives.
// GUI thread.
class StatusModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasReading READ hasReading NOTIFY readingChanged)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistory NOTIFY readingChanged)
    Q_PROPERTY(QList<double> memoryHistory READ memoryHistory NOTIFY readingChanged)
    Q_PROPERTY(QList<double> gpuHistory READ gpuHistory NOTIFY readingChanged)
    Q_PROPERTY(QList<double> networkHistory READ networkHistory NOTIFY readingChanged)
    Q_PROPERTY(QString connection READ connection NOTIFY connectionChanged)
    Q_PROPERTY(Sort sort READ sortCase WRITE setSortCase NOTIFY sortChanged)
    Q_PROPERTY(bool showsAllApps READ showsAllApps WRITE setShowsAllApps NOTIFY showsAllAppsChanged)
    Q_PROPERTY(StatusAppListModel* shownApps READ shownAppsModel CONSTANT)
    Q_PROPERTY(MemoryActionCase memoryAction READ memoryActionCase NOTIFY memoryActionChanged)
    // done: percent of memory in use before and after; failed: the sentence.
    Q_PROPERTY(int memoryBefore READ memoryBefore NOTIFY memoryActionChanged)
    Q_PROPERTY(int memoryAfter READ memoryAfter NOTIFY memoryActionChanged)
    Q_PROPERTY(QString memoryFailure READ memoryFailure NOTIFY memoryActionChanged)
    // The stored value of MaintenanceHelperStatus: "enabled", "requiresApproval", …
    Q_PROPERTY(QString helperStatus READ helperStatusName NOTIFY helperStatusChanged)
    Q_PROPERTY(SpeedTestCase speedTest READ speedTestCase NOTIFY speedTestChanged)
    // done: the result, with hasResponsiveness false when the tool gave none. failed: the sentence.
    Q_PROPERTY(double downloadMbps READ downloadMbps NOTIFY speedTestChanged)
    Q_PROPERTY(double uploadMbps READ uploadMbps NOTIFY speedTestChanged)
    Q_PROPERTY(bool hasResponsiveness READ hasResponsiveness NOTIFY speedTestChanged)
    Q_PROPERTY(int responsiveness READ responsiveness NOTIFY speedTestChanged)
    Q_PROPERTY(QString speedTestFailure READ speedTestFailure NOTIFY speedTestChanged)
    Q_PROPERTY(bool isSpeedPanelOpen READ isSpeedPanelOpen NOTIFY isSpeedPanelOpenChanged)
    // No peak until a running test has seen a download of at least 0.5 Mbps.
    Q_PROPERTY(bool hasSpeedTestPeak READ hasSpeedTestPeak NOTIFY speedTestPeakMbpsChanged)
    Q_PROPERTY(double speedTestPeakMbps READ speedTestPeak NOTIFY speedTestPeakMbpsChanged)
    Q_PROPERTY(QString chip READ chip CONSTANT)
    Q_PROPERTY(QString installedMemory READ installedMemory CONSTANT)
    Q_PROPERTY(QString systemName READ systemName CONSTANT)

public:
    using MemoryAction = StatusMemoryAction;

    // The cases of StatusSort, StatusMemoryAction and SpeedTestState, in their order.
    enum class Sort { Cpu, Memory };
    Q_ENUM(Sort)
    enum class MemoryActionCase { Idle, Working, Done, Failed };
    Q_ENUM(MemoryActionCase)
    enum class SpeedTestCase { Idle, Running, Done, Failed };
    Q_ENUM(SpeedTestCase)

    // How many values each history keeps, and how many apps are listed unless all are asked for.
    static constexpr qsizetype historyLength = 30;
    static constexpr qsizetype shortAppListLength = 8;

    struct Environment {
        MachineFacts machine;
        // One reading; run on the sampling thread, never the GUI thread.
        std::function<SystemStatsReading()> sample;
        std::shared_ptr<const TuneUpExecuting> executor;
        std::shared_ptr<const PrivilegedMaintenanceHelperManaging> helperManager;
        std::shared_ptr<const SpeedTesting> speedTester;
        std::function<TuneUpMemoryReading()> readMemory; // GUI thread
        // Asks the app with that process and bundle (its row's id) to quit; GUI thread.
        std::function<bool(qint64 processIdentifier, const QString& appId)> askToQuit;
        // Dates the app order and paces the sampling; must outlive the model.
        Clock* clock = nullptr;
        // How the machine is connected; run on a worker at start and with every sample.
        std::function<ConnectionKind()> readConnection;
        // Where the in-app speed-test request is posted; the application's one by default.
        StartSpeedTestSignal* speedTestRequests = nullptr;
    };

    // The application's: the host's facts, a sampler of this model's own, the tune-up executor,
    // the helper as systemd sees it, the network-quality tool, the kernel's memory figures, the
    // pidfd-checked quit request, the system clock and the routing table's connection.
    static Environment production();

    // Reads the helper's status and starts listening for the speed-test request; nothing else
    // starts.
    explicit StatusModel(Environment environment, QObject* parent = nullptr);
    // Stops a running speed test and waits for the sampling thread to end (at most one sample).
    ~StatusModel() override;

    // Starts sampling; a second call while started does nothing.
    Q_INVOKABLE void start();
    // Stops sampling at once; a speed test or a memory action goes on.
    Q_INVOKABLE void stop();
    bool isSampling() const { return sampling_ != nullptr; }

    const MachineFacts& machine() const { return environment_.machine; }
    QString chip() const { return environment_.machine.chip; }
    QString installedMemory() const { return environment_.machine.memory; }
    QString systemName() const { return environment_.machine.system; }

    const std::optional<SystemStatsReading>& reading() const { return reading_; }
    bool hasReading() const { return reading_.has_value(); }
    const QList<double>& cpuHistory() const { return cpuHistory_; }
    const QList<double>& memoryHistory() const { return memoryHistory_; }
    const QList<double>& gpuHistory() const { return gpuHistory_; }
    const QList<double>& networkHistory() const { return networkHistory_; }
    const QString& connection() const { return connection_; }

    StatusSort sort() const { return sort_; }
    // A new key re-sorts at once.
    void setSort(StatusSort sort);
    Sort sortCase() const { return static_cast<Sort>(sort_); }
    void setSortCase(Sort sort) { setSort(static_cast<StatusSort>(sort)); }
    bool showsAllApps() const { return showsAllApps_; }
    void setShowsAllApps(bool showsAll);
    const QStringList& appOrder() const { return appOrder_; }
    // The apps to list: the last order's apps that the current reading still has, with its
    // figures; the first eight unless all are asked for.
    QList<ProcessUsage> shownApps() const;
    StatusAppListModel* shownAppsModel() const { return shownAppsModel_; }

    const QSet<QString>& quitting() const { return quitting_; }
    // Asks the listed app to quit unless it already was; true when the request was made, and
    // the app then counts as quitting until a sample no longer has it.
    Q_INVOKABLE bool quitApp(const QString& appId);

    const MemoryAction& memoryAction() const { return memoryAction_; }
    MemoryActionCase memoryActionCase() const { return static_cast<MemoryActionCase>(memoryAction_.current); }
    int memoryBefore() const { return memoryAction_.before; }
    int memoryAfter() const { return memoryAction_.after; }
    QString memoryFailure() const { return memoryAction_.text; }
    // Asks the helper to free memory when it is enabled; nothing while it works or when the
    // helper is not enabled. The future finishes once the outcome is published.
    QFuture<void> freeMemory();

    MaintenanceHelperStatus helperStatus() const { return helperStatus_; }
    QString helperStatusName() const { return toString(helperStatus_); }
    // Publishes the helper's status when it changed.
    Q_INVOKABLE void refreshHelperStatus();
    // Registers the helper on a worker (an administrator answers a dialog first), then
    // publishes its status, asking for approval when it needs it; a failure shows as the memory
    // action's failure. Asked again meanwhile, it returns the same future.
    QFuture<void> turnOnHelper();

    const SpeedTestState& speedTest() const { return speedTest_; }
    SpeedTestCase speedTestCase() const { return static_cast<SpeedTestCase>(speedTest_.current); }
    double downloadMbps() const { return speedTest_.result.downloadMbps; }
    double uploadMbps() const { return speedTest_.result.uploadMbps; }
    // The result's responsiveness while a finished test shows it; empty otherwise.
    QVariant responsivenessValue() const;
    bool hasResponsiveness() const { return responsivenessValue().isValid(); }
    int responsiveness() const { return responsivenessValue().toInt(); }
    QString speedTestFailure() const { return speedTest_.text; }
    bool isSpeedPanelOpen() const { return isSpeedPanelOpen_; }
    const std::optional<double>& speedTestPeakMbps() const { return speedTestPeakMbps_; }
    bool hasSpeedTestPeak() const { return speedTestPeakMbps_.has_value(); }
    double speedTestPeak() const { return speedTestPeakMbps_.value_or(0); }
    // The tool a test started now would measure with.
    SpeedTestTool speedTestTool() const;
    // Opens the speed panel and starts a test unless one runs.
    Q_INVOKABLE void startSpeedTest();
    // Stops a running test (back to idle, no failure) and closes the panel; a result or a
    // failure stays.
    Q_INVOKABLE void closeSpeedPanel();

Q_SIGNALS:
    void readingChanged();
    void connectionChanged();
    void sortChanged();
    void showsAllAppsChanged();
    void quittingChanged();
    void memoryActionChanged();
    void helperStatusChanged();
    void speedTestChanged();
    void isSpeedPanelOpenChanged();
    void speedTestPeakMbpsChanged();

private:
    struct SamplingRun;
    struct SpeedTask;

    void applySample(const SystemStatsReading& sample);
    void setConnection(ConnectionKind kind);
    void updateSpeedTestPeak(const SystemStatsReading& sample);
    void reorderApps();
    void refreshShownApps();
    int memoryPercentNow() const;
    void setMemoryAction(MemoryAction action);
    void setSpeedTest(SpeedTestState state);
    void setSpeedPanelOpen(bool open);
    void setSpeedTestPeak(std::optional<double> peak);
    void finishSpeedTest(const std::shared_ptr<SpeedTask>& task, std::optional<SpeedTestResult> result,
                         std::optional<QString> failure);

    Environment environment_;
    std::optional<SystemStatsReading> reading_;
    QList<double> cpuHistory_;
    QList<double> memoryHistory_;
    QList<double> gpuHistory_;
    QList<double> networkHistory_;
    QString connection_;
    StatusSort sort_ = StatusSort::cpu;
    bool showsAllApps_ = false;
    QStringList appOrder_;
    StatusAppListModel* shownAppsModel_;
    MemoryAction memoryAction_;
    MaintenanceHelperStatus helperStatus_;
    SpeedTestState speedTest_;
    bool isSpeedPanelOpen_ = false;
    std::optional<double> speedTestPeakMbps_;
    QSet<QString> quitting_;

    // The sampling thread reads whether a test runs without asking the GUI thread.
    std::shared_ptr<std::atomic<bool>> speedTestRunning_;
    std::unique_ptr<SamplingRun> sampling_;
    // Stopped runs whose thread may still finish its last sample.
    std::vector<std::unique_ptr<SamplingRun>> endingSamplingRuns_;
    std::shared_ptr<SpeedTask> speedTask_;
    QFuture<void> turningOnHelper_;
};

} // namespace corvane
