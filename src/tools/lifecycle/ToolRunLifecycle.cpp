#include "tools/lifecycle/ToolRunLifecycle.h"

#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "disk/DiskWorkWait.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include <QPointer>
#include <QPromise>
#include <QUuid>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace corvane {

struct ToolRunLifecycle::Shared {
    std::shared_ptr<RunState> current;
    quint64 started = 0; // runs started so far: the latest one's number
};

struct ToolRunLifecycle::RunState {
    std::stop_source stop;
    std::weak_ptr<Shared> lifecycle;
    std::function<void(const QString&)> endsWithout;
    QPointer<PerformanceCacheActivityCenter> center;
    QUuid token; // in the center while the run lasts, when there is a center
    QPromise<void> done;
    quint64 number = 0; // of the runs started by its lifecycle
    // Set once it is abandoned, on the GUI thread; the work's waits for a report end then.
    std::mutex abandonedMutex;
    std::condition_variable abandonedChanged;
    bool abandoned = false;

    void markAbandoned()
    {
        {
            const std::lock_guard lock(abandonedMutex);
            abandoned = true;
        }
        abandonedChanged.notify_all();
    }
};

std::stop_token ToolRunLifecycle::Run::stopToken() const
{
    return state_->stop.get_token();
}

std::function<void()> ToolRunLifecycle::Run::guarded(std::function<void()> apply, bool untilReplaced) const
{
    return [state = state_, apply = std::move(apply), untilReplaced] {
        const std::shared_ptr<Shared> lifecycle = state->lifecycle.lock();
        if (!lifecycle)
            return;
        if (untilReplaced ? lifecycle->started == state->number : lifecycle->current == state)
            apply();
    };
}

void ToolRunLifecycle::Run::report(std::function<void()> apply) const
{
    runOnGuiThread(guarded(std::move(apply), false));
}

void ToolRunLifecycle::Run::reportUntilReplaced(std::function<void()> apply) const
{
    runOnGuiThread(guarded(std::move(apply), true));
}

void ToolRunLifecycle::Run::reportAndWait(std::function<void()> apply) const
{
    if (isGuiThread()) {
        guarded(std::move(apply), false)();
        return;
    }
    // Not a blocking queued call: an application that is ending takes no more events and waits
    // for its workers, so the wait ends too once the run is abandoned (its lifecycle going
    // abandons it). Both the report and the abandoning happen on the GUI thread, so a report
    // that began runs to its end before the work goes on.
    auto applied = std::make_shared<bool>(false);
    runOnGuiThread([state = state_, applied, report = guarded(std::move(apply), false)] {
        report();
        {
            const std::lock_guard lock(state->abandonedMutex);
            *applied = true;
        }
        state->abandonedChanged.notify_all();
    });
    std::unique_lock lock(state_->abandonedMutex);
    state_->abandonedChanged.wait(lock, [&] { return *applied || state_->abandoned; });
}

ToolRunLifecycle::ToolRunLifecycle()
    : ToolRunLifecycle(Settings{})
{
}

ToolRunLifecycle::ToolRunLifecycle(Settings settings)
    : settings_(settings)
    , shared_(std::make_shared<Shared>())
{
}

ToolRunLifecycle::~ToolRunLifecycle()
{
    abandon();
}

bool ToolRunLifecycle::isRunning() const
{
    return shared_->current != nullptr;
}

QFuture<void> ToolRunLifecycle::future() const
{
    return shared_->current ? shared_->current->done.future() : QtFuture::makeReadyFuture();
}

void ToolRunLifecycle::abandon()
{
    // Forgotten first, so nothing the run still reports is taken for the current one's.
    if (const std::shared_ptr<RunState> run = std::exchange(shared_->current, nullptr)) {
        run->stop.request_stop();
        run->markAbandoned();
    }
}

void ToolRunLifecycle::stop()
{
    if (shared_->current)
        shared_->current->stop.request_stop();
}

QFuture<void> ToolRunLifecycle::launch(std::function<Deliver(const Run&)> work,
                                       std::function<void(const QString&)> ended)
{
    abandon();
    auto run = std::make_shared<RunState>();
    run->lifecycle = shared_;
    run->endsWithout = std::move(ended);
    run->done.start();
    run->number = ++shared_->started;
    if (settings_.activityCenter) {
        run->center = settings_.activityCenter;
        run->token = QUuid::createUuid();
        settings_.activityCenter->insertToken(run->token, settings_.feature);
    }
    shared_->current = run;
    const QFuture<void> future = run->done.future();

    // Forgets the run when it is still the current one: whether what it gives may be shown.
    const auto takeIfCurrent = [](const std::shared_ptr<RunState>& state) {
        const std::shared_ptr<Shared> lifecycle = state->lifecycle.lock();
        if (!lifecycle || lifecycle->current != state)
            return false;
        lifecycle->current.reset();
        return true;
    };
    // Every way a run ends passes here once, on the GUI thread; the token goes even when the
    // view model is gone by then.
    const auto removeToken = [](const RunState& state) {
        if (state.center && !state.token.isNull())
            state.center->removeToken(state.token);
    };
    // A run over without a value tells its failure, or no words for a stop, while current.
    const auto endsWithout = [takeIfCurrent](const std::shared_ptr<RunState>& state, const QString& failure) {
        if (takeIfCurrent(state) && state->endsWithout)
            state->endsWithout(failure);
    };

    auto begin = [run, work = std::move(work), priority = settings_.priority, takeIfCurrent, removeToken,
                  endsWithout](std::shared_ptr<DiskWorkTurn> held) {
        startInBackground(priority, [run, work, held, takeIfCurrent, removeToken, endsWithout] {
            Deliver deliver;
            QString failure;
            try {
                deliver = work(Run(run));
            } catch (const CancellationError&) {
                // The work gave up as a stop does, asked or not: it ends as stopped.
            } catch (...) {
                // A stopped run that throws ends as stopped.
                if (!run->stop.get_token().stop_requested()) {
                    failure = describeCurrentException();
                    // An empty sentence would read as a quiet stop and leave the page waiting.
                    if (failure.isEmpty())
                        failure = unexpectedFailureSentence();
                }
            }
            if (held)
                releaseDiskWorkOnMainActor(std::move(*held));
            runOnGuiThread([run, deliver = std::move(deliver), failure, takeIfCurrent, removeToken, endsWithout] {
                removeToken(*run);
                if (!deliver)
                    endsWithout(run, failure);
                else if (takeIfCurrent(run))
                    deliver();
                run->done.finish();
            });
        });
    };

    if (!settings_.diskWork) {
        begin(nullptr);
        return future;
    }
    awaitDiskWork(*settings_.diskWork, run->stop.get_token(),
                  [run, begin = std::move(begin), removeToken, endsWithout](std::optional<DiskWorkTurn> turn) {
                      const bool stopped = run->stop.get_token().stop_requested();
                      if (turn && !stopped && !run->lifecycle.expired()) {
                          begin(std::make_shared<DiskWorkTurn>(std::move(*turn)));
                          return;
                      }
                      if (turn)
                          releaseDiskWorkOnMainActor(std::move(*turn));
                      removeToken(*run);
                      // A wait that ended without the run being stopped (the turn's owner went
                      // away) is a failure of the run.
                      endsWithout(run, !turn && !stopped ? CancellationError().description() : QString());
                      run->done.finish();
                  });
    return future;
}

} // namespace corvane
