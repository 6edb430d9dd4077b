#include "platform/concurrency/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace corvane {

bool isGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void runOnGuiThread(QObject* context, std::function<void()> work)
{
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

void runOnGuiThread(std::function<void()> work)
{
    runOnGuiThread(QCoreApplication::instance(), std::move(work));
}

bool runOnGuiThreadAndWait(QObject* context, std::function<void()> work)
{
    if (context->thread() == QThread::currentThread()) {
        work();
        return true;
    }
    // A blocking queued call is released even when its event is dropped with the
    // context, so the flag tells whether the work really ran.
    bool ran = false;
    QMetaObject::invokeMethod(
        context,
        [&ran, &work] {
            work();
            ran = true;
        },
        Qt::BlockingQueuedConnection);
    return ran;
}

} // namespace corvane
