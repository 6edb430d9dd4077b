#include "cleanup/plan/CleanupWorkPool.h"

#include <QThreadPool>

namespace corvane {

QThreadPool* cleanupWorkPool()
{
    // Eight preflight workers, the plan's own task, a preparation and a confirmation at most;
    // threads are only made when needed. Never destroyed, so quitting never waits on a check
    // stuck on an unresponsive disk.
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(16);
        return created;
    }();
    return pool;
}

} // namespace corvane
