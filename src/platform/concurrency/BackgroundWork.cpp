#include "platform/concurrency/BackgroundWork.h"

#include <QThread>
#include <QThreadPool>

namespace corvane {

void startInBackground(WorkPriority priority, std::function<void()> work)
{
    if (priority == WorkPriority::userInitiated) {
        QThreadPool::globalInstance()->start(std::move(work));
        return;
    }
    // Behind queued user work, and at a lower priority while it runs; the pool's thread gets
    // its usual priority back for whatever it runs next.
    QThreadPool::globalInstance()->start(
        [work = std::move(work)] {
            QThread* thread = QThread::currentThread();
            thread->setPriority(QThread::LowPriority);
            work();
            thread->setPriority(QThread::NormalPriority);
        },
        -1);
}

} // namespace corvane
