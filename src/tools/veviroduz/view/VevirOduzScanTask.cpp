#include "tools/veviroduz/view/VevirOduzScanTask.h"

#include "storage/owned/PerformanceCacheActivityCenter.h"

#include <QUuid>

#include <utility>

namespace corvane {

VevirOduzScanTask::VevirOduzScanTask(PerformanceCacheActivityCenter& activityCenter)
    : activityCenter_(activityCenter)
{
}

VevirOduzScanTask::~VevirOduzScanTask()
{
    cancel();
}

void VevirOduzScanTask::startScan(VevirOduzScanStream stream, QObject* context, VevirOduzScanEventPump::Handler handler)
{
    cancel();
    reopening_ = false;
    const QUuid token = QUuid::createUuid();
    activityCenter_.insertToken(token, PerformanceCacheFeature::vevirOduz);
    // Not a ToolRunLifecycle run: the engine takes the disk-work turn itself and ends the scan with
    // its own closing event, cancelled included, after events handled in order as the pump does; a
    // lifecycle run could only wait on a pool thread for that event, a second end beside it (the
    // wait costs nothing: on two cores, with the whole shared pool waiting, the scan took as long).
    pump_ = VevirOduzScanEventPump::start(std::move(stream), context, std::move(handler),
                                          [&center = activityCenter_, token] { center.removeToken(token); });
}

void VevirOduzScanTask::startReopen(const std::function<std::stop_source()>& start)
{
    reopening_ = true;
    reopen_ = start();
}

void VevirOduzScanTask::cancel()
{
    if (const std::shared_ptr<VevirOduzScanEventPump> pump = std::exchange(pump_, nullptr))
        pump->cancel();
    reopen_.request_stop();
}

} // namespace corvane
