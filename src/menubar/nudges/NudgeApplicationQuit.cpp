#include "menubar/nudges/NudgeApplicationQuit.h"

#include "platform/apps/RunningApplicationProcess.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

bool quitNudgeApplication(qint64 processIdentifier, const std::optional<QString>& appPath)
{
    if (!appPath || appPath->isEmpty())
        return false;
    const std::shared_ptr<RunningApplicationProcess> process = RunningApplicationProcess::open(processIdentifier);
    if (!process)
        return false;
    const QString canonical = QFileInfo(*appPath).canonicalFilePath();
    const QString wanted = canonical.isEmpty() ? QDir::cleanPath(*appPath) : canonical;
    const std::optional<QString> running = process->bundlePath();
    if (!running || QFileInfo(*running).canonicalFilePath() != wanted)
        return false;
    return process->terminate();
}

} // namespace corvane
