/*
 * Feeds ApplicationTerminationMonitor a lister whose answer the tests change between looks, and
 * collects its applicationTerminated signals with a spy. An instance quits in two moves: its flag
 * is set and it drops out of the list. The first three tests stay on one thread and trigger looks
 * through setActive, setPaused or check(). The last runs the event loop, so its lister is also
 * called from other threads and shares its state under a mutex.
 */
#include "platform/apps/ApplicationTerminationMonitor.h"

#include "platform/concurrency/BackgroundPool.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

using namespace corvane;

namespace {

// An instance whose life the test controls. The bundle path doubles as the localized name, and the
// path is what the tests expect to find in the signal.
class ScriptedInstance final : public RunningApplicationInstance {
public:
    ScriptedInstance(qint64 pid, QString bundle)
        : pid_(pid)
        , bundle_(std::move(bundle))
    {
    }
    // Set by the tests to play a quit; nothing in the class changes it, as terminate() merely
    // returns false.
    bool ended = false;

    qint64 processIdentifier() const override { return pid_; }
    std::optional<QString> bundlePath() const override { return bundle_; }
    std::optional<QString> bundleIdentifier() const override { return std::nullopt; }
    QString localizedName() const override { return bundle_; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isTerminated() const override { return ended; }
    bool terminate() override { return false; }

private:
    qint64 pid_;
    QString bundle_;
};

} // namespace

TEST(ApplicationTerminationMonitor, ReportsEachEndedInstanceOnce)
{
    auto notes = std::make_shared<ScriptedInstance>(10, QStringLiteral("/Applications/Notes.app"));
    auto mail = std::make_shared<ScriptedInstance>(11, QStringLiteral("/Applications/Mail.app"));
    // Declared before the monitor so that it is destroyed after it: the lister holds a reference
    // to this variable, and the steps below replace its contents.
    RunningApplicationInstances running{notes};
    ApplicationTerminationMonitor monitor([&] { return running; }, 1000);
    QSignalSpy ended(&monitor, &ApplicationTerminationMonitor::applicationTerminated);

    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList reported;
    };
    // The steps build on each other, so their order matters. Mail must be seen running by one
    // check before it quits, and the "looking again" step repeats a check after Notes was reported
    // to show that it is not reported twice.
    const Step steps[] = {
        {"start watching", [&] { monitor.setActive(true); }, {}},
        {"nothing changed", [] {}, {}},
        {"a new app starts",
         [&] {
             running = {notes, mail};
         },
         {}},
        {"the first app quits",
         [&] {
             notes->ended = true;
             running = {mail};
         },
         {"/Applications/Notes.app"}},
        {"looking again", [] {}, {}},
        {"the second app quits",
         [&] {
             mail->ended = true;
             running = {};
         },
         {"/Applications/Mail.app"}},
    };
    for (const Step& step : steps) {
        // Cleared before the change and not after it, because a change can itself cause a look, as
        // setActive(true) does; its signals then count towards this step.
        ended.clear();
        step.change();
        monitor.check();
        QStringList reported;
        for (const QList<QVariant>& arguments : ended)
            reported << arguments.first().toString();
        EXPECT_EQ(reported, step.reported) << step.what;
    }
}

TEST(ApplicationTerminationMonitor, StoppingForgetsWhatWasWatched)
{
    auto notes = std::make_shared<ScriptedInstance>(10, QStringLiteral("/Applications/Notes.app"));
    ApplicationTerminationMonitor monitor([&] { return RunningApplicationInstances{notes}; }, 1000);
    QSignalSpy ended(&monitor, &ApplicationTerminationMonitor::applicationTerminated);
    monitor.setActive(true);
    EXPECT_TRUE(monitor.isActive());
    monitor.setActive(false);
    notes->ended = true;
    // The lister still returns the instance, now marked as ended, so a monitor that kept its
    // memory after being stopped would have something to report here.
    monitor.check();
    EXPECT_EQ(ended.count(), 0);
}

TEST(ApplicationTerminationMonitor, PausedItTakesNoLooksAndReportsWhatEndedMeanwhileOnResuming)
{
    auto notes = std::make_shared<ScriptedInstance>(10, QStringLiteral("/Applications/Notes.app"));
    RunningApplicationInstances running{notes};
    // Counts calls of the lister, which shows whether a look was taken even when it leads to no
    // signal.
    int looks = 0;
    ApplicationTerminationMonitor monitor(
        [&] {
            ++looks;
            return running;
        },
        1000);
    QSignalSpy ended(&monitor, &ApplicationTerminationMonitor::applicationTerminated);

    // Paused before it starts: no first look until it resumes.
    monitor.setPaused(true);
    monitor.setActive(true);
    EXPECT_EQ(looks, 0);
    EXPECT_FALSE(monitor.isLooking());
    monitor.setPaused(false);
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(monitor.isLooking());

    monitor.setPaused(true);
    EXPECT_FALSE(monitor.isLooking());
    EXPECT_TRUE(monitor.isActive());
    // The whole quit falls inside the pause and the list is already empty when looks resume, so
    // the report can come only from what the monitor remembered from before.
    notes->ended = true;
    running = {};
    EXPECT_EQ(ended.count(), 0);
    monitor.setPaused(false);
    // No event loop has run since the resume, so the look and its signal both happened inside
    // setPaused(false).
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.first().first().toString(), QStringLiteral("/Applications/Notes.app"));
    EXPECT_TRUE(monitor.isLooking());

    // Stopped while paused, it forgets; resuming a stopped monitor takes no look.
    monitor.setPaused(true);
    monitor.setActive(false);
    monitor.setPaused(false);
    // The two looks are those of the first and second resume; the third resume added none because
    // the monitor had been stopped.
    EXPECT_EQ(looks, 2);
    EXPECT_FALSE(monitor.isLooking());
}

TEST(ApplicationTerminationMonitor, LooksDueListTheProcessesAwayFromTheGuiThreadAndReportOnIt)
{
    auto notes = std::make_shared<ScriptedInstance>(10, QStringLiteral("/Applications/Notes.app"));
    // Guards the list and the record of threads, both used by the lister on whichever thread it
    // runs and by the test's own thread.
    std::mutex guard;
    RunningApplicationInstances running{notes};
    QList<QThread*> listedOn;
    ApplicationTerminationMonitor monitor(
        [&] {
            const std::lock_guard<std::mutex> lock(guard);
            listedOn << QThread::currentThread();
            return running;
        },
        0);
    QSignalSpy ended(&monitor, &ApplicationTerminationMonitor::applicationTerminated);
    QThread* reportedOn = nullptr;
    // Without a context object the lambda runs directly on the emitting thread, so it records
    // where the signal was really emitted.
    QObject::connect(&monitor, &ApplicationTerminationMonitor::applicationTerminated,
                     [&reportedOn] { reportedOn = QThread::currentThread(); });

    monitor.setActive(true);
    {
        // The first look has already seen Notes running, since setActive(true) takes it before
        // returning. Changing the flag and the list under one lock keeps a later look from listing
        // a half-made change.
        const std::lock_guard<std::mutex> lock(guard);
        notes->ended = true;
        running = {};
    }
    // Waiting runs the event loop, which the looks that come due and the report on this thread
    // depend on.
    ASSERT_TRUE(ended.wait(10'000));
    EXPECT_EQ(ended.first().first().toString(), QStringLiteral("/Applications/Notes.app"));
    EXPECT_EQ(reportedOn, QCoreApplication::instance()->thread());
    // Stop first and drain the pool afterwards: in the other order a further look could start once
    // the wait is over, and the lister refers to locals of this test.
    monitor.setActive(false);
    // A look still under way reads this test's lister.
    corvane::backgroundPool().waitForDone();

    const std::lock_guard<std::mutex> lock(guard);
    // One look on starting and at least one more that noticed the quit; further looks may have
    // fitted in, so the count has no upper bound.
    ASSERT_GE(listedOn.size(), 2);
    // The first look, on starting, is taken at once; the looks due after it are not.
    EXPECT_EQ(listedOn.first(), QCoreApplication::instance()->thread());
    for (qsizetype look = 1; look < listedOn.size(); ++look)
        EXPECT_NE(listedOn[look], QCoreApplication::instance()->thread()) << "look " << look;
}
