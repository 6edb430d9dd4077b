#include "platform/concurrency/ApplicationEnd.h"

#include <QCoreApplication>
#include <QPointer>

#include <mutex>
#include <vector>

namespace corvane {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> stops;
    QPointer<QCoreApplication> hookedTo;
};

// Never destroyed: a stop may be registered late in the process's life.
Registry& registry()
{
    static auto* const shared = new Registry;
    return *shared;
}

void runStops()
{
    std::vector<std::function<void()>> stops;
    {
        std::lock_guard lock(registry().mutex);
        stops.swap(registry().stops);
    }
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
        (*stop)();
}

} // namespace

bool runBeforeApplicationEnds(std::function<void()> stop)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return false;
    Registry& shared = registry();
    std::lock_guard lock(shared.mutex);
    shared.stops.push_back(std::move(stop));
    if (shared.hookedTo != application) {
        shared.hookedTo = application;
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, runStops, Qt::DirectConnection);
        // Called from the application object's destructor, before Qt's globals go.
        qAddPostRoutine(runStops);
    }
    return true;
}

} // namespace corvane
