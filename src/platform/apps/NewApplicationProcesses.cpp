/*
 * Compares the current process identifiers with those remembered from the previous call and
 * returns the instances that are new. Each call builds a fresh table, so ended processes drop out,
 * and helpers are filtered against that table once it is complete.
 */
#include "platform/apps/NewApplicationProcesses.h"

#include "platform/apps/RunningApplicationProcess.h"
#include "platform/system/ProcessTable.h"

namespace corvane {
namespace {

RunningApplicationInstancePtr openProcess(qint64 processIdentifier, qint64* parent)
{
    std::shared_ptr<RunningApplicationProcess> process = RunningApplicationProcess::open(processIdentifier);
    if (process && parent)
        *parent = process->parentProcessIdentifier();
    return process;
}

} // namespace

NewApplicationProcesses::NewApplicationProcesses()
    : NewApplicationProcesses([] { return listProcessIdentifiers(); },
                              [](qint64 identifier) { return readProcessExecutablePath(identifier); }, &openProcess)
{
}

NewApplicationProcesses::NewApplicationProcesses(Identifiers identifiers, Executable executable, Open open)
    : identifiers_(std::move(identifiers))
    , executable_(std::move(executable))
    , open_(std::move(open))
{
}

RunningApplicationInstances NewApplicationProcesses::operator()()
{
    QHash<qint64, Seen> now;
    struct Found {
        RunningApplicationInstancePtr instance;
        qint64 parent = 0;
    };
    QList<Found> found;
    for (const qint64 identifier : identifiers_()) {
        Seen look{executable_(identifier), {}};
        const auto before = seen_.constFind(identifier);
        // A known identifier with another executable is treated as new, which covers both a reused
        // identifier and a process that replaced its program.
        if (before != seen_.constEnd() && before->executable == look.executable) {
            now.insert(identifier, *before);
            continue;
        }
        qint64 parent = 0;
        if (RunningApplicationInstancePtr instance = open_(identifier, &parent)) {
            look.bundlePath = instance->bundlePath().value_or(QString());
            found.append({std::move(instance), parent});
        }
        // Processes that are no instance are remembered too, with an empty bundle path, so the
        // next look does not open them again.
        now.insert(identifier, look);
    }
    seen_ = std::move(now);
    RunningApplicationInstances instances;
    // Done in a second pass because a parent may be listed after its child.
    for (Found& next : found) {
        const auto parent = seen_.constFind(next.parent);
        // With process 210 a child of 200 and both in "/opt/A.app", 210 is dropped; a child in
        // another bundle stays. The empty check keeps parents without a bundle from hiding
        // anything.
        if (parent != seen_.constEnd() && !parent->bundlePath.isEmpty()
            && parent->bundlePath == next.instance->bundlePath())
            continue;
        instances.append(std::move(next.instance));
    }
    return instances;
}

} // namespace corvane
