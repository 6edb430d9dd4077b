#pragma once

#include "platform/system/NetworkConnection.h"
#include "status/MachineFacts.h"
#include "status/SystemStatsReading.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class Clock;
class DisplaySleepInhibitor;
class SerialQueue;
class SleepInhibitorBus;

// The popover's live statistics: samples the machine while started, keeps the latest reading
// and short histories for the small charts, names the connection, and owns the keep-awake
// switch. Started when the popover opens and stopped when it closes; keep-awake outlives that.
// GUI thread; sampling runs on a worker of the model's own.
class MenuBarStatsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasReading READ hasReading NOTIFY readingChanged)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistory NOTIFY readingChanged)
    Q_PROPERTY(QList<double> memoryHistory READ memoryHistory NOTIFY readingChanged)
    Q_PROPERTY(QList<double> networkHistory READ networkHistory NOTIFY readingChanged)
    Q_PROPERTY(QList<double> gpuHistory READ gpuHistory NOTIFY readingChanged)
    Q_PROPERTY(QString connection READ connection NOTIFY connectionChanged)
    Q_PROPERTY(bool isKeepingAwake READ isKeepingAwake WRITE setKeepAwake NOTIFY isKeepingAwakeChanged)

public:
    static constexpr qsizetype historyLength = 8;

    struct Dependencies {
        // One reading of the machine; called on the model's worker, one call at a time.
        std::function<SystemStatsReading()> sample;
        // How the machine is connected; called on the worker at start and with every sample.
        std::function<ConnectionKind()> readConnection;
        MachineFacts machine;
        // Paces the sampling; must outlive the model.
        Clock* clock = nullptr;
        std::shared_ptr<SleepInhibitorBus> sleepInhibitorBus;
    };

    // A sampler of its own, this host's connection and facts, the system clock, the desktop's
    // sleep inhibitors.
    static Dependencies hostDependencies();

    explicit MenuBarStatsModel(QObject* parent = nullptr);
    explicit MenuBarStatsModel(Dependencies dependencies, QObject* parent = nullptr);
    // Lets go of keep-awake and waits for a sample in progress.
    ~MenuBarStatsModel() override;

    const std::optional<SystemStatsReading>& reading() const { return reading_; }
    bool hasReading() const { return reading_.has_value(); }
    // Oldest first, at most `historyLength` values each.
    const QList<double>& cpuHistory() const { return cpuHistory_; }
    const QList<double>& memoryHistory() const { return memoryHistory_; } // percent in use
    const QList<double>& networkHistory() const { return networkHistory_; } // down + up, bytes per second
    const QList<double>& gpuHistory() const { return gpuHistory_; } // readings that have a value only
    // "Offline", "Wi-Fi", "Ethernet" or "Online".
    const QString& connection() const { return connection_; }
    bool isKeepingAwake() const { return isKeepingAwake_; }
    const MachineFacts& machine() const { return machine_; }
    bool isSampling() const { return loop_.has_value(); }

    // One primed sample that is never shown, the first shown reading 0.7 s later, then one 2 s
    // after each. Nothing when already sampling.
    Q_INVOKABLE void start();
    // The histories and the last reading stay, to be extended when sampling starts again.
    Q_INVOKABLE void stop();
    // Takes or lets go of the hold on the display's sleep; the switch then shows whether one is
    // held, so a refusal leaves it off.
    Q_INVOKABLE void setKeepAwake(bool on);

Q_SIGNALS:
    void readingChanged();
    void connectionChanged();
    void isKeepingAwakeChanged();

private:
    struct Work;

    static void runSamplingLoop(MenuBarStatsModel* model, const Work& work, std::stop_token stop);
    void apply(const SystemStatsReading& reading);
    void setConnection(ConnectionKind kind);

    std::optional<SystemStatsReading> reading_;
    QList<double> cpuHistory_;
    QList<double> memoryHistory_;
    QList<double> networkHistory_;
    QList<double> gpuHistory_;
    QString connection_;
    bool isKeepingAwake_ = false;
    MachineFacts machine_;
    std::shared_ptr<const Work> work_;
    std::unique_ptr<DisplaySleepInhibitor> awake_;
    std::optional<std::stop_source> loop_;
    std::stop_source lifetime_;
    // Last, so that it goes first: its end waits for the loop, which still reaches the rest.
    std::unique_ptr<SerialQueue> queue_;
};

} // namespace corvane
