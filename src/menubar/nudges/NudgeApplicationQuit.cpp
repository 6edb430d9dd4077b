#include "menubar/nudges/NudgeApplicationQuit.h"

#include "platform/apps/ResolvedPathText.h"
#include "platform/apps/RunningApplicationProcess.h"

namespace corvane {

bool quitNudgeApplication(qint64 processIdentifier, const std::optional<QString>& appPath)
{
    if (!appPath || appPath->isEmpty())
        return false;
    const std::shared_ptr<RunningApplicationProcess> process = RunningApplicationProcess::open(processIdentifier);
    if (!process)
        return false;
    const QString wanted = resolvedPathText(*appPath);
    const std::optional<QString> running = process->bundlePath();
    if (!running || resolvedPathText(*running) != wanted)
        return false;
    return process->terminate();
}

} // namespace corvane
