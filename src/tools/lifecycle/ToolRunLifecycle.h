#pragma once

#include "platform/concurrency/BackgroundWork.h"
#include "storage/owned/PerformanceCacheActivityFeature.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace corvane {

class DiskWorkCoordinator;
class PerformanceCacheActivityCenter;

// The life of one kind of run of a tool, its scan or its removal: one run at a time, a new one
// stopping and replacing the one before. A run may first wait for the disk-work turn, which it
// gives back before its outcome is handed over, and may hold an activity token of its feature
// for as long as it lasts, removed once on the GUI thread however it ends, even after the view
// model is gone. The work runs in the background; its reports and its outcome reach the GUI
// thread only while the run is still the current one. A run whose turn's owner went away
// without a stop fails with the cancellation sentence. GUI thread, but Run, which workers use.
//
// A view model holds one per kind of run:
//
//     ToolRunLifecycle scans_{{&diskWork, &activityCenter, PerformanceCacheFeature::duplicateFinder}};
//
//     scans_.start<ScanOutcome>(
//         [services, roots](const ToolRunLifecycle::Run& run) {
//             return scanFolders(services, roots, [run](double fraction) {
//                 run.report([=] { /* on the GUI thread, for the current run only */ });
//             }, run.stopToken());
//         },
//         [this](ScanOutcome outcome) { showOutcome(std::move(outcome)); },
//         [this](const QString& sentence) { showFailure(sentence); });
//
//     scans_.abandon(); // the user stopped it: nothing of that run arrives any more
class ToolRunLifecycle {
    struct RunState;

public:
    struct Settings {
        DiskWorkCoordinator* diskWork = nullptr; // when set, each run waits for the turn first
        PerformanceCacheActivityCenter* activityCenter = nullptr; // when set, each run holds a token
        PerformanceCacheFeature feature = PerformanceCacheFeature::duplicateFinder; // the token's
        WorkPriority priority = WorkPriority::userInitiated;
    };

    // What the work of one run sees; copied freely into its workers.
    class Run {
    public:
        std::stop_token stopToken() const;
        bool stopRequested() const { return stopToken().stop_requested(); }
        // Queues `apply` to the GUI thread; it runs only while this run is still the current one.
        // The work never waits for it.
        void report(std::function<void()> apply) const;
        // The same, but the work waits until `apply` has run, or was dropped: for engines whose
        // reports are on screen before they go on.
        void reportAndWait(std::function<void()> apply) const;
        // The same, but it still runs once the run was abandoned, until another run starts: for
        // work that runs on after a stop and whose end the page must still hear of.
        void reportUntilReplaced(std::function<void()> apply) const;

    private:
        friend class ToolRunLifecycle;
        explicit Run(std::shared_ptr<RunState> state)
            : state_(std::move(state))
        {
        }
        // `apply`, for as long as this run is the current one, or until another run starts.
        std::function<void()> guarded(std::function<void()> apply, bool untilReplaced) const;
        std::shared_ptr<RunState> state_;
    };

    ToolRunLifecycle();
    explicit ToolRunLifecycle(Settings settings);
    // Stops the current run; what it holds goes back as it ends.
    ~ToolRunLifecycle();
    ToolRunLifecycle(const ToolRunLifecycle&) = delete;
    ToolRunLifecycle& operator=(const ToolRunLifecycle&) = delete;

    // Abandons the current run and starts `work`. Its outcome goes to `finish` on the GUI thread
    // while the run is current; `fail` gets the sentence of a run that could not do its work
    // (the turn's owner went away, or the work threw) and was not stopped. The run is over
    // before either is called. The future finishes once the run has ended, published or not.
    template <typename Outcome>
    QFuture<void> start(std::function<Outcome(const Run&)> work, std::function<void(Outcome)> finish,
                        std::function<void(const QString&)> fail = {})
    {
        return launch(
            [work = std::move(work), finish = std::move(finish)](const Run& run) -> std::function<void()> {
                auto outcome = std::make_shared<Outcome>(work(run));
                return [finish, outcome] { finish(std::move(*outcome)); };
            },
            std::move(fail));
    }

    bool isRunning() const;
    // The current run's future; finished when none runs.
    QFuture<void> future() const;
    // Stops the current run and forgets it: nothing it reports or gives arrives any more.
    void abandon();
    // Asks the current run to stop and keeps it current: its outcome still arrives.
    void stop();

private:
    struct Shared;
    using Deliver = std::function<void()>;

    QFuture<void> launch(std::function<Deliver(const Run&)> work, std::function<void(const QString&)> fail);

    Settings settings_;
    std::shared_ptr<Shared> shared_;
};

} // namespace corvane
