#include "platform/concurrency/BackgroundPool.h"

#include <QString>
#include <QThread>

#include <algorithm>

namespace corvane {

namespace {

// Much background work waits rather than computes (a held moment, a disk-work turn, a child
// process): with only a thread per core, two such waits on a two-core machine would hold back
// every other piece of work, a removal among them, until they end.
constexpr int minimumBackgroundThreads = 8;

} // namespace

QThreadPool& backgroundPool()
{
    // Never destroyed: work still running at exit is not waited for in a static's teardown.
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setObjectName(QStringLiteral("Background work"));
        created->setMaxThreadCount(std::max(QThread::idealThreadCount(), minimumBackgroundThreads));
        return created;
    }();
    return *pool;
}

void narrowGlobalPoolToOneThread()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace corvane
