#include "navigation/StartSpeedTestSignal.h"

namespace corvane {

StartSpeedTestSignal::StartSpeedTestSignal(QObject* parent)
    : QObject(parent)
{
}

StartSpeedTestSignal& StartSpeedTestSignal::shared()
{
    // Lives as long as the process, like the notification centre it stands for.
    static StartSpeedTestSignal* instance = new StartSpeedTestSignal();
    return *instance;
}

} // namespace corvane
