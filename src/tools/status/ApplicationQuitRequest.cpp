/*
 * Sends a quit request only after the process identifier, opened afresh, leads to the bundle path
 * the caller expects.
 */
#include "tools/status/ApplicationQuitRequest.h"

#include "platform/apps/RunningApplicationProcess.h"

namespace corvane {

bool askRunningApplicationToQuit(qint64 processIdentifier, const QString& bundlePath)
{
    if (processIdentifier <= 0 || bundlePath.isEmpty())
        return false;
    const std::shared_ptr<RunningApplicationProcess> process = RunningApplicationProcess::open(processIdentifier);
    // The paths are compared as text, so another spelling of the same path is refused.
    if (!process || process->bundlePath() != bundlePath)
        return false;
    return process->terminate();
}

} // namespace corvane
