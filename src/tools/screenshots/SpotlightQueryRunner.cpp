#include "tools/screenshots/SpotlightQueryRunner.h"

#include "tools/screenshots/UnavailableMetadataQuery.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/ApplicationEnd.h"
#include "platform/concurrency/GuiThread.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <optional>
#include <thread>

namespace corvane {

namespace {

// The index's attribute of files that macOS saved as screen captures.
const QString& screenCaptureAttributeName()
{
    static const QString name = QStringLiteral("kMDItemIsScreenCapture");
    return name;
}

constexpr std::chrono::milliseconds spotlightNotificationBatching{100};

QUrl standardizedResultURL(const QUrl& url)
{
    if (url.isLocalFile())
        return QUrl::fromLocalFile(standardizedPath(url));
    return url.adjusted(QUrl::NormalizePathSegments);
}

} // namespace

struct SpotlightQueryRunner::Session {
    std::unique_ptr<MetadataQuery> query;
    std::shared_ptr<QPromise<QList<QUrl>>> continuation; // answered exactly once
    QList<MetadataQuery::ObserverToken> observers;
    // The time limit's sleeper; stopping it keeps it from finishing the query, and destroying it
    // waits for it.
    std::optional<std::jthread> timeoutTask;
    // The caller's stop request; unregistered (waiting for a running call) when it goes.
    std::optional<std::stop_callback<std::function<void()>>> cancellation;
};

SpotlightQueryRunner::SpotlightQueryRunner(QueryMaking makeQuery, Clock& clock)
    : makeQuery_(std::move(makeQuery))
    , clock_(clock)
    , context_(std::make_unique<QObject>())
{
    // Whichever thread makes the runner, its work runs on the GUI thread.
    if (const QCoreApplication* application = QCoreApplication::instance())
        context_->moveToThread(application->thread());
}

SpotlightQueryRunner::~SpotlightQueryRunner()
{
    end();
}

SpotlightQueryRunner& SpotlightQueryRunner::shared()
{
    // Never destroyed: its queries end when the application ends, not with static objects.
    static SpotlightQueryRunner* const runner = [] {
        auto* made =
            new SpotlightQueryRunner([] { return std::make_unique<UnavailableMetadataQuery>(); }, Clock::system());
        runBeforeApplicationEnds([made] { made->end(); });
        return made;
    }();
    return *runner;
}

QFuture<QList<QUrl>> SpotlightQueryRunner::screenshotURLs(const QList<QUrl>& scopes, Clock::Duration timeout,
                                                          std::stop_token stop)
{
    if (scopes.isEmpty())
        return QtFuture::makeReadyFuture(QList<QUrl>());
    auto continuation = std::make_shared<QPromise<QList<QUrl>>>();
    continuation->start();
    QFuture<QList<QUrl>> answer = continuation->future();
    const QUuid id = QUuid::createUuid();
    // A runner that has ended drops the work and the promise with it, which cancels the future;
    // callers read that as an empty answer.
    runOnRunnerThread([this, id, scopes, timeout, continuation, stop = std::move(stop)] {
        startSession(id, scopes, timeout, continuation, stop);
    });
    return answer;
}

void SpotlightQueryRunner::startSession(const QUuid& id, const QList<QUrl>& scopes, Clock::Duration timeout,
                                        const std::shared_ptr<QPromise<QList<QUrl>>>& continuation,
                                        std::stop_token stop)
{
    auto session = std::make_shared<Session>();
    session->query = makeQuery_();
    session->continuation = continuation;
    MetadataQuery& query = *session->query;
    query.setSearchScopes(scopes);
    query.setEqualityPredicate(screenCaptureAttributeName(), 1);
    query.setNotificationBatchingInterval(spotlightNotificationBatching);
    sessions_.insert(id, session);

    session->observers.append(
        query.observeFinishGathering([this, id] { runOnRunnerThread([this, id] { finishSession(id, true); }); }));

    // The deadline is fixed now, so the limit counts from the start of the query.
    const Clock::TimePoint deadline = clock_.monotonicNow() + timeout;
    session->timeoutTask.emplace([this, id, deadline](std::stop_token cancelled) {
        clock_.sleepUntil(deadline, cancelled);
        if (!cancelled.stop_requested())
            runOnRunnerThread([this, id] { finishSession(id, true); });
    });
    // Runs at once when the caller stopped already; the query still started is then ended here.
    session->cancellation.emplace(std::move(stop), std::function<void()>([this, id] {
                                      runOnRunnerThread([this, id] { finishSession(id, false); });
                                  }));

    if (!query.start())
        finishSession(id, true);
}

void SpotlightQueryRunner::finishSession(const QUuid& id, bool collectingResults)
{
    const std::shared_ptr<Session> session = sessions_.take(id);
    if (!session)
        return; // ended already
    if (session->timeoutTask)
        session->timeoutTask->request_stop();
    MetadataQuery& query = *session->query;
    for (const MetadataQuery::ObserverToken token : session->observers)
        query.removeObserver(token);
    QList<QUrl> urls;
    if (collectingResults) {
        query.disableUpdates();
        const int count = query.resultCount();
        for (int index = 0; index < count; ++index) {
            if (const std::optional<QUrl> url = query.resultURL(index))
                urls.append(standardizedResultURL(*url));
        }
    }
    query.stop();
    session->continuation->addResult(urls);
    session->continuation->finish();
}

void SpotlightQueryRunner::runOnRunnerThread(std::function<void()> work) const
{
    const std::lock_guard lock(contextMutex_);
    if (context_)
        runOnGuiThread(context_.get(), std::move(work));
}

void SpotlightQueryRunner::end()
{
    for (const QUuid& id : sessions_.keys())
        finishSession(id, false);
    // A query posted but not started yet goes with the context; dropping its promise cancels the
    // caller's future, which reads as an empty answer. Destroyed outside the lock, since what the
    // caller chained to that future runs right then and may ask again.
    std::unique_ptr<QObject> ended;
    {
        const std::lock_guard lock(contextMutex_);
        ended = std::move(context_);
    }
}

} // namespace corvane
