/*
 * Samples the machine on a serial worker and hands the results to the GUI thread, where the model
 * stores them, extends the chart histories and signals the change. Each start() makes a stop
 * source for that run and stop() ends it; the token is looked at again when a queued result
 * arrives, so nothing from a stopped run reaches the model. The sampling functions and the clock
 * sit in a shared block that the worker holds for itself, apart from the model's members.
 */
#include "menubar/MenuBarStatsModel.h"

#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/system/DisplaySleepInhibitor.h"
#include "platform/system/FreedesktopSleepInhibitorBus.h"
#include "status/SystemStatsSampler.h"

#include <chrono>

namespace corvane {

namespace {

constexpr std::chrono::milliseconds menuBarFirstReadingDelay{700};
constexpr std::chrono::seconds menuBarSamplingPeriod{2};

// The oldest values go first: with eight stored, a ninth makes the size 9, and one is removed from
// the front.
void appendToMenuBarHistory(QList<double>& history, double value)
{
    history.append(value);
    if (history.size() > MenuBarStatsModel::historyLength)
        history.remove(0, history.size() - MenuBarStatsModel::historyLength);
}

} // namespace

struct MenuBarStatsModel::Work {
    std::function<SystemStatsReading()> sample;
    std::function<ConnectionKind()> readConnection;
    Clock* clock = nullptr;
};

MenuBarStatsModel::Dependencies MenuBarStatsModel::hostDependencies()
{
    Dependencies dependencies;
    // The shared pointer keeps the function copyable, as std::function requires, and one sampler
    // serves every call, so its counters carry over from one reading to the next.
    dependencies.sample = [sampler = std::make_shared<SystemStatsSampler>()] { return sampler->sample(); };
    dependencies.readConnection = [] { return readConnectionKind(); };
    dependencies.machine = MachineFacts::current();
    dependencies.clock = &Clock::system();
    dependencies.sleepInhibitorBus = std::make_shared<FreedesktopSleepInhibitorBus>();
    return dependencies;
}

MenuBarStatsModel::MenuBarStatsModel(QObject* parent)
    : MenuBarStatsModel(hostDependencies(), parent)
{
}

MenuBarStatsModel::MenuBarStatsModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , connection_(connectionText(ConnectionKind::offline))
    , machine_(std::move(dependencies.machine))
    , awake_(std::make_unique<DisplaySleepInhibitor>(std::move(dependencies.sleepInhibitorBus)))
{
    Clock* clock = dependencies.clock ? dependencies.clock : &Clock::system();
    work_ = std::make_shared<const Work>(
        Work{std::move(dependencies.sample), std::move(dependencies.readConnection), clock});
    queue_ = std::make_unique<SerialQueue>(QStringLiteral("menuBar.stats"), clock);
}

MenuBarStatsModel::~MenuBarStatsModel()
{
    stop();
    // A job that begins after this finds the token already stopped: its stop callback runs while
    // being constructed, and the loop returns before its first read.
    lifetime_.request_stop();
}

void MenuBarStatsModel::start()
{
    if (loop_)
        return;
    loop_.emplace();
    // After a quick stop() and start(), this job waits on the serial queue until the old loop has
    // returned, so two runs never sample at once.
    queue_->post([this, work = work_, loop = *loop_, lifetime = lifetime_.get_token()] {
        // Whatever became of the loop's own stop, the model's end stops it.
        const std::stop_callback ended(lifetime, [loop]() mutable { loop.request_stop(); });
        runSamplingLoop(this, *work, loop.get_token());
    });
}

void MenuBarStatsModel::stop()
{
    if (!loop_)
        return;
    // The job holds a copy that shares this stop state; dropping loop_ without the request would
    // leave the loop running.
    loop_->request_stop();
    loop_.reset();
}

// On the model's worker. The model is reached only through queued calls, which it receives
// while it exists; it waits for this loop before it goes.
void MenuBarStatsModel::runSamplingLoop(MenuBarStatsModel* model, const Work& work, std::stop_token stop)
{
    if (stop.stop_requested())
        return;
    const auto publishConnection = [model, &stop](ConnectionKind kind) {
        runOnGuiThread(model, [model, kind, stop] {
            // Checked on the GUI thread, so a call queued before stop() but delivered after it
            // does nothing.
            if (!stop.stop_requested())
                model->setConnection(kind);
        });
    };
    // Published before the first wait, so the connection is named without the 0.7 s delay of the
    // first reading.
    publishConnection(work.readConnection());
    // Primes the sampler's counters: its first reading has no rates and is never shown.
    work.sample();
    work.clock->sleepFor(menuBarFirstReadingDelay, stop);
    while (!stop.stop_requested()) {
        const SystemStatsReading reading = work.sample();
        publishConnection(work.readConnection());
        runOnGuiThread(model, [model, reading, stop] {
            if (!stop.stop_requested())
                model->apply(reading);
        });
        // After the sample, so the period is the sample's own time plus two seconds.
        work.clock->sleepFor(menuBarSamplingPeriod, stop);
    }
}

void MenuBarStatsModel::apply(const SystemStatsReading& reading)
{
    reading_ = reading;
    appendToMenuBarHistory(cpuHistory_, reading.cpuPercent);
    // A total of zero gives 0 instead of a division by zero; 4 GiB used of 16 gives 25.
    const double memoryPercent =
        reading.memoryTotalBytes < 1 ? 0 : double(reading.memoryUsedBytes) / double(reading.memoryTotalBytes) * 100;
    appendToMenuBarHistory(memoryHistory_, memoryPercent);
    appendToMenuBarHistory(networkHistory_, reading.downloadBytesPerSecond + reading.uploadBytesPerSecond);
    // Without a GPU value nothing is appended, so this history can be shorter than the others and
    // its indices need not match theirs.
    if (reading.gpuPercent)
        appendToMenuBarHistory(gpuHistory_, *reading.gpuPercent);
    Q_EMIT readingChanged();
}

void MenuBarStatsModel::setConnection(ConnectionKind kind)
{
    QString text = connectionText(kind);
    // The text starts as the offline one, so a first result of offline emits no signal.
    if (text == connection_)
        return;
    connection_ = std::move(text);
    Q_EMIT connectionChanged();
}

void MenuBarStatsModel::setKeepAwake(bool on)
{
    if (on)
        awake_->hold();
    else
        awake_->release();
    isKeepingAwake_ = awake_->isHeld();
    // Always, so that a switch the user flipped is set back when the hold was refused.
    Q_EMIT isKeepingAwakeChanged();
}

} // namespace corvane
