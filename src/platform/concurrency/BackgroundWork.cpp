#include "platform/concurrency/BackgroundWork.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/BackgroundThreadPriority.h"

#include <QThread>

namespace corvane {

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
