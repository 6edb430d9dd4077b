#pragma once

#include "platform/concurrency/BackgroundWork.h"
#include "storage/owned/PerformanceCacheActivityFeature.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class DiskWorkCoordinator;

// How one run ended: with the value its work gave, stopped, or failed with a sentence that says
// why (never empty).
template <typename Value>
class ToolRunEnd {
public:
    static ToolRunEnd finished(Value value) { return ToolRunEnd(std::move(value), {}); }
    static ToolRunEnd stopped() { return ToolRunEnd(std::nullopt, {}); }
    static ToolRunEnd failed(QString sentence) { return ToolRunEnd(std::nullopt, std::move(sentence)); }

    bool hasValue() const { return value_.has_value(); }
    bool wasStopped() const { return !value_ && failure_.isEmpty(); }
    bool hasFailed() const { return !failure_.isEmpty(); }
    Value& value() { return *value_; }
    const Value& value() const { return *value_; }
    const QString& failure() const { return failure_; }

private:
    ToolRunEnd(std::optional<Value> value, QString failure)
        : value_(std::move(value))
        , failure_(std::move(failure))
    {
    }
    std::optional<Value> value_;
    QString failure_;
};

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
//         [this](ToolRunEnd<ScanOutcome> end) {
//             if (end.hasValue())
//                 showOutcome(std::move(end.value()));
//             else if (end.hasFailed())
//                 showFailure(end.failure());
//             else
//                 showStopped();
//         });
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

    // Abandons the current run and starts `work`. The run ends once, on the GUI thread, with
    // what the work gave, as stopped (a stop was asked, or the work gave up with a cancellation),
    // or as failed with its sentence (the turn's owner went away, or the work threw). `end` hears
    // of it while the run is current; the run is over before it is called. The future finishes
    // once the run has ended, heard of or not.
    template <typename Value>
    QFuture<void> start(std::function<Value(const Run&)> work, std::function<void(ToolRunEnd<Value>)> end)
    {
        return launch(
            [work = std::move(work), end](const Run& run) -> Deliver {
                auto value = std::make_shared<Value>(work(run));
                return [end, value] { end(ToolRunEnd<Value>::finished(std::move(*value))); };
            },
            [end](const QString& failure) {
                end(failure.isEmpty() ? ToolRunEnd<Value>::stopped() : ToolRunEnd<Value>::failed(failure));
            });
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

    // `ended` gets the failure of a run that gave nothing, or no words when it was stopped.
    QFuture<void> launch(std::function<Deliver(const Run&)> work, std::function<void(const QString&)> ended);

    Settings settings_;
    std::shared_ptr<Shared> shared_;
};

} // namespace corvane
