#pragma once

#include "tools/screenshots/MetadataQuery.h"

#include "platform/concurrency/Clock.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

class QObject;

namespace corvane {

// Asks the metadata index for the files it marks as screen captures, one live query per call.
// Every query ends the first of four ways: the index finishes gathering (its results), the time
// limit passes (what it gathered so far), the query does not start (nothing), the caller stops
// (nothing). Whichever comes first takes the query out of the table and answers the caller, so
// each caller is answered exactly once and later endings find nothing to do. The table and the
// queries live on the GUI thread.
class SpotlightQueryRunner {
public:
    using QueryMaking = std::function<std::unique_ptr<MetadataQuery>()>;

    SpotlightQueryRunner(QueryMaking makeQuery, Clock& clock);
    // Queries still running end, and their callers get nothing.
    ~SpotlightQueryRunner();
    SpotlightQueryRunner(const SpotlightQueryRunner&) = delete;
    SpotlightQueryRunner& operator=(const SpotlightQueryRunner&) = delete;

    // This host's query on the system clock; made on first use, its queries ended (empty) before
    // the application object goes.
    static SpotlightQueryRunner& shared();

    // Standardized file URLs in the order the query reports them, duplicates kept. Never fails:
    // empty scopes answer at once without a query. Callable from any thread; the query starts on
    // the GUI thread, later.
    QFuture<QList<QUrl>> screenshotURLs(const QList<QUrl>& scopes, Clock::Duration timeout, std::stop_token stop = {});

    // Queries running now; GUI thread.
    int sessionCount() const { return int(sessions_.size()); }

private:
    struct Session;

    void startSession(const QUuid& id, const QList<QUrl>& scopes, Clock::Duration timeout,
                      const std::shared_ptr<QPromise<QList<QUrl>>>& continuation, std::stop_token stop);
    void finishSession(const QUuid& id, bool collectingResults);
    // Runs `work` later on the GUI thread unless the runner has ended by then.
    void runOnRunnerThread(std::function<void()> work) const;
    // Ends every query empty and drops what waits to run, so that no caller waits on a GUI thread
    // that has stopped; later calls answer empty. GUI thread.
    void end();

    QueryMaking makeQuery_;
    Clock& clock_;
    mutable std::mutex contextMutex_; // posting to the context never races its end
    std::unique_ptr<QObject> context_; // queued calls are dropped with it
    QHash<QUuid, std::shared_ptr<Session>> sessions_;
};

} // namespace corvane
