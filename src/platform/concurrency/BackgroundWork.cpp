#include "platform/concurrency/BackgroundWork.h"

#include "platform/concurrency/BackgroundThreadPriority.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace corvane {

namespace {

// Much background work waits rather than computes (a held moment, a disk-work turn, a child
// process): with only a thread per core, two such waits on a two-core machine would hold back
// every other piece of work, a removal among them, until they end.
constexpr int minimumBackgroundThreads = 8;

QThreadPool& backgroundPool()
{
    static QThreadPool* const pool = [] {
        QThreadPool* global = QThreadPool::globalInstance();
        global->setMaxThreadCount(std::max(global->maxThreadCount(), minimumBackgroundThreads));
        return global;
    }();
    return *pool;
}

} // namespace

void prepareBackgroundPool()
{
    backgroundPool();
}

void startInBackground(WorkPriority priority, std::function<void()> work)
{
    if (priority == WorkPriority::userInitiated) {
        backgroundPool().start([work = std::move(work)] {
            lowerCurrentThreadBelowGuiThread();
            work();
        });
        return;
    }
    // Behind queued user work, and at a lower priority while it runs; the pool's thread gets
    // its usual priority back for whatever it runs next.
    backgroundPool().start(
        [work = std::move(work)] {
            lowerCurrentThreadBelowGuiThread();
            QThread* thread = QThread::currentThread();
            thread->setPriority(QThread::LowPriority);
            work();
            thread->setPriority(QThread::NormalPriority);
        },
        -1);
}

} // namespace corvane
