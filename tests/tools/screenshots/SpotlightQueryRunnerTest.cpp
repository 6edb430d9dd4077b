/*
 * Drives the runner with a fake index query and a manual clock, so that a search ending by
 * results, time limit, stop request, failed start or teardown is reached without a real index or
 * real waiting. A test queues a record, the runner's factory wraps it in a fake query, and both
 * sides then meet in that record: the runner writes its settings there, the test puts in results
 * and fires the notification. A query is made some time after the call that asks for it, so tests
 * wait for the record to say it started before they act on it.
 */
#include "tools/screenshots/SpotlightQueryRunner.h"
#include "tools/screenshots/SpotlightScreenshotProvider.h"

#include "platform/concurrency/ManualClock.h"

#include "support/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// What one fake query was asked and what it holds; outlives the query, which the runner owns.
struct FakeQueryRecord {
    // What start() will answer; false plays an index that refuses the query.
    bool starts = true;
    QList<QUrl> scopes;
    QString attribute;
    qint64 value = 0;
    std::chrono::milliseconds batching{};
    bool started = false;
    bool updatesDisabled = false;
    int stopCount = 0;
    QList<std::optional<QUrl>> results;
    // Keyed by token, so that removing one observer leaves the others. Tests read an empty map as
    // the sign that the runner has unregistered.
    std::map<MetadataQuery::ObserverToken, std::function<void()>> observers;

    // The index's notification that it gathered its results, to every observer.
    void finishGathering() const
    {
        // Walks a copy, because a handler may call removeObserver, which would erase the entry
        // being visited and destroy the function while it runs.
        const auto handlers = observers;
        for (const auto& [token, handler] : handlers)
            handler();
    }
};

// Keeps just the token counter to itself; all else goes through the shared record, so a test can
// still read it after the runner has destroyed the query.
class FakeMetadataQuery final : public MetadataQuery {
public:
    explicit FakeMetadataQuery(std::shared_ptr<FakeQueryRecord> record)
        : record_(std::move(record))
    {
    }

    void setSearchScopes(const QList<QUrl>& scopes) override { record_->scopes = scopes; }
    void setEqualityPredicate(const QString& attribute, qint64 value) override
    {
        record_->attribute = attribute;
        record_->value = value;
    }
    void setNotificationBatchingInterval(std::chrono::milliseconds interval) override { record_->batching = interval; }
    ObserverToken observeFinishGathering(std::function<void()> handler) override
    {
        // Tokens count up from 1 and are not reused within a query, so a late removal cannot hit a
        // newer observer.
        const ObserverToken token = nextToken_++;
        record_->observers.emplace(token, std::move(handler));
        return token;
    }
    void removeObserver(ObserverToken token) override { record_->observers.erase(token); }
    bool start() override
    {
        // A refused start leaves started false, so a test of that case has to wait for the answer
        // instead.
        record_->started = record_->starts;
        return record_->starts;
    }
    void disableUpdates() override { record_->updatesDisabled = true; }
    int resultCount() const override { return int(record_->results.size()); }
    // The index must be below resultCount(). An entry without a URL is passed on as nullopt, for
    // the runner to deal with.
    std::optional<QUrl> resultURL(int index) const override { return record_->results.at(index); }
    // A count rather than a flag, so that stopping twice would show.
    void stop() override { ++record_->stopCount; }

private:
    std::shared_ptr<FakeQueryRecord> record_;
    ObserverToken nextToken_ = 1;
};

class SpotlightQueryRunnerTest : public testing::Test {
protected:
    // The next query made starts as told.
    std::shared_ptr<FakeQueryRecord> expectQuery(bool starts = true)
    {
        // The test and the queue share the record; queries take records in the order they were
        // queued.
        auto record = std::make_shared<FakeQueryRecord>();
        record->starts = starts;
        pending_.append(record);
        return record;
    }

    // Must hold a record before the runner makes a query, since takeFirst() needs a list that is
    // not empty.
    QList<std::shared_ptr<FakeQueryRecord>> pending_;
    int madeCount_ = 0;
    // Declared before the runner that is built with it, so it is destroyed after the runner.
    ManualClock clock_;
    // Held by pointer so that a test can destroy the runner in the middle of a search.
    std::unique_ptr<SpotlightQueryRunner> runner_ = std::make_unique<SpotlightQueryRunner>(
        [this] {
            ++madeCount_;
            return std::make_unique<FakeMetadataQuery>(pending_.takeFirst());
        },
        clock_);
    const QList<QUrl> scopes_{QUrl::fromLocalFile(QStringLiteral("/Users/tester")),
                              QUrl::fromLocalFile(QStringLiteral("/Volumes/Shots"))};
    // Four entries give three URLs: the nullopt is dropped, "Desktop/./a.png" becomes
    // "Desktop/a.png", and b.png, listed twice, stays twice.
    const QList<std::optional<QUrl>> threeResults_{
        QUrl::fromLocalFile(QStringLiteral("/Users/tester/Desktop/./a.png")),
        std::nullopt, // a result that is no item
        QUrl::fromLocalFile(QStringLiteral("/Users/tester/Pictures/b.png")),
        QUrl::fromLocalFile(QStringLiteral("/Users/tester/Pictures/b.png")),
    };
    const QList<QUrl> threeURLs_{QUrl::fromLocalFile(QStringLiteral("/Users/tester/Desktop/a.png")),
                                 QUrl::fromLocalFile(QStringLiteral("/Users/tester/Pictures/b.png")),
                                 QUrl::fromLocalFile(QStringLiteral("/Users/tester/Pictures/b.png"))};
};

TEST_F(SpotlightQueryRunnerTest, EmptyScopesAnswerAtOnceWithoutAQuery)
{
    const QFuture<QList<QUrl>> answer = runner_->screenshotURLs({}, 2s);
    ASSERT_TRUE(answer.isFinished());
    EXPECT_TRUE(answer.result().isEmpty());
    // Gives a query that was wrongly put off until later the chance to be made before the count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(madeCount_, 0);
}

TEST_F(SpotlightQueryRunnerTest, FinishingGatheringAnswersOnceWithTheResults)
{
    const auto record = expectQuery();
    const QFuture<QList<QUrl>> answer = runner_->screenshotURLs(scopes_, 2s);
    ASSERT_TRUE(test::waitUntil([&] { return record->started; }));
    EXPECT_EQ(record->scopes, scopes_);
    EXPECT_EQ(record->attribute, QStringLiteral("kMDItemIsScreenCapture"));
    EXPECT_EQ(record->value, 1);
    EXPECT_EQ(record->batching, 100ms);
    EXPECT_EQ(runner_->sessionCount(), 1);
    // Makes sure the time limit is running, so that the count of 0 further down shows it was ended
    // and not that it had yet to begin.
    ASSERT_TRUE(clock_.waitForSleepers(1));

    record->results = threeResults_;
    record->finishGathering();
    record->finishGathering(); // a second notification before the first is handled
    ASSERT_TRUE(test::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.result(), threeURLs_);
    EXPECT_TRUE(record->updatesDisabled);
    EXPECT_TRUE(record->observers.empty());
    EXPECT_EQ(runner_->sessionCount(), 0);
    EXPECT_EQ(clock_.sleeperCount(), 0); // the time limit no longer runs

    // The time limit passing afterwards changes nothing.
    clock_.advance(5s);
    QCoreApplication::processEvents();
    // Two notifications and an expired time limit still add up to one stop and one result.
    EXPECT_EQ(record->stopCount, 1);
    EXPECT_EQ(answer.resultCount(), 1);
}

TEST_F(SpotlightQueryRunnerTest, TheTimeLimitAnswersWithWhatWasGatheredSoFar)
{
    const auto record = expectQuery();
    const QFuture<QList<QUrl>> answer = runner_->screenshotURLs(scopes_, 2s);
    ASSERT_TRUE(test::waitUntil([&] { return record->started; }));
    // The clock may move only once the limit is sleeping on it; otherwise the 2 s could be counted
    // from a clock already advanced.
    ASSERT_TRUE(clock_.waitForSleepers(1));
    record->results = threeResults_;

    // One millisecond short of the 2000 ms limit, so the sleeper must still be there.
    clock_.advance(1999ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(clock_.sleeperCount(), 1);
    EXPECT_FALSE(answer.isFinished());

    // 1999 ms and 1 ms make exactly 2000 ms: reaching the limit is enough, it need not be passed.
    clock_.advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.result(), threeURLs_);
    EXPECT_EQ(record->stopCount, 1);
    EXPECT_TRUE(record->observers.empty());

    // The index finishing late finds nothing to do.
    record->finishGathering();
    QCoreApplication::processEvents();
    EXPECT_EQ(record->stopCount, 1);
}

TEST_F(SpotlightQueryRunnerTest, AStoppedCallerGetsNothingAndTheQueryStops)
{
    const auto running = expectQuery();
    std::stop_source stop;
    const QFuture<QList<QUrl>> answer = runner_->screenshotURLs(scopes_, 2s, stop.get_token());
    ASSERT_TRUE(test::waitUntil([&] { return running->started; }));
    // With results in place, an empty answer shows that stopping discards them, not that there
    // were none.
    running->results = threeResults_;
    stop.request_stop();
    ASSERT_TRUE(test::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_TRUE(answer.result().isEmpty());
    EXPECT_EQ(running->stopCount, 1);
    // Updates are frozen when results are to be read, which a stopped search skips.
    EXPECT_FALSE(running->updatesDisabled);
    EXPECT_TRUE(running->observers.empty());
    EXPECT_EQ(clock_.sleeperCount(), 0);

    // Stopped before the query even started: it starts and is ended empty.
    const auto late = expectQuery();
    std::stop_source stoppedAlready;
    stoppedAlready.request_stop();
    const QFuture<QList<QUrl>> lateAnswer = runner_->screenshotURLs(scopes_, 2s, stoppedAlready.get_token());
    ASSERT_TRUE(test::waitUntil([&] { return lateAnswer.isFinished(); }));
    EXPECT_TRUE(lateAnswer.result().isEmpty());
    EXPECT_EQ(late->stopCount, 1);
    EXPECT_EQ(runner_->sessionCount(), 0);
}

TEST_F(SpotlightQueryRunnerTest, AQueryThatDoesNotStartAnswersEmptyAtOnce)
{
    const auto record = expectQuery(false);
    const QFuture<QList<QUrl>> answer = runner_->screenshotURLs(scopes_, 2s);
    ASSERT_TRUE(test::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_TRUE(answer.result().isEmpty());
    // The query is stopped once even though it refused to start.
    EXPECT_EQ(record->stopCount, 1);
    EXPECT_EQ(clock_.sleeperCount(), 0);
    EXPECT_EQ(runner_->sessionCount(), 0);
}

TEST_F(SpotlightQueryRunnerTest, QueriesAtOnceAreIndependentAndEndWithTheRunner)
{
    const auto first = expectQuery();
    const auto second = expectQuery();
    const QFuture<QList<QUrl>> firstAnswer = runner_->screenshotURLs(scopes_, 2s);
    const QFuture<QList<QUrl>> secondAnswer = runner_->screenshotURLs(scopes_.mid(1), 2s);
    ASSERT_TRUE(test::waitUntil([&] { return first->started && second->started; }));
    // The two searches differ in their scopes, so that records swapped between them would show.
    EXPECT_EQ(second->scopes, scopes_.mid(1));
    first->results = {QUrl::fromLocalFile(QStringLiteral("/first.png"))};
    second->results = {QUrl::fromLocalFile(QStringLiteral("/second.png"))};

    first->finishGathering();
    ASSERT_TRUE(test::waitUntil([&] { return firstAnswer.isFinished(); }));
    EXPECT_EQ(firstAnswer.result(), QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/first.png"))}));
    EXPECT_FALSE(secondAnswer.isFinished());
    EXPECT_EQ(runner_->sessionCount(), 1);

    // Queued although its query should not be made: if it were, the factory would still find a
    // record and madeCount_ would reach 3.
    expectQuery();
    const QFuture<QList<QUrl>> neverStarted = runner_->screenshotURLs(scopes_, 2s);
    // No events are processed since the third request, so it is still waiting when the runner
    // goes.
    runner_.reset();
    // Checked without waiting, because destroying the runner must itself finish the answers.
    ASSERT_TRUE(secondAnswer.isFinished());
    EXPECT_TRUE(secondAnswer.result().isEmpty());
    EXPECT_EQ(second->stopCount, 1);
    // Asked for but never started: answered without a result, which callers read as empty.
    ASSERT_TRUE(neverStarted.isFinished());
    EXPECT_EQ(neverStarted.resultCount(), 0);
    // Lets a leftover queued call run now, after the runner is gone; the count stays at the first
    // two queries.
    QCoreApplication::processEvents();
    EXPECT_EQ(madeCount_, 2);
}

TEST_F(SpotlightQueryRunnerTest, TheProviderWaitsOnAWorkerForTheGuiThreadsQuery)
{
    const auto record = expectQuery();
    const SpotlightScreenshotProvider provider(*runner_);
    // Tells this thread that the worker is done. The plain list of URLs is read only after join(),
    // which orders the two threads.
    std::atomic<bool> answered = false;
    QList<QUrl> urls;
    std::thread worker([&] {
        urls = provider.screenshotURLs(scopes_, 2s, {});
        answered = true;
    });
    // Kept in a variable instead of asserted here: an ASSERT returns from the test, and destroying
    // a thread that was not joined ends the program.
    const bool started = test::waitUntil([&] { return record->started; });
    record->results = threeResults_;
    record->finishGathering();
    const bool finished = test::waitUntil([&] { return answered.load(); });
    if (!finished)
        runner_.reset(); // answers the worker, so that it can be joined
    worker.join();
    ASSERT_TRUE(started);
    ASSERT_TRUE(finished);
    EXPECT_EQ(urls, threeURLs_);

    // On the GUI thread it would wait on itself: it answers empty, without a query.
    EXPECT_TRUE(provider.screenshotURLs(scopes_, 2s, {}).isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(madeCount_, 1);
}

} // namespace
} // namespace corvane
