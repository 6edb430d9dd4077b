/*
 * Turns cumulative processor times into loads by comparing each process with the record kept from
 * the previous call, then sums loads and memory per group and sorts the groups into three lists.
 * The records in tracked_ carry both the last time and the grouping, so the executable path and
 * the running application are looked up only for processes not yet known. Each successful reading
 * replaces the whole table, which makes the calls depend on their order.
 */
#include "status/ProcessUsageTracker.h"

#include "platform/foundation/PathText.h"
#include "platform/system/ProcessTable.h"
#include "platform/system/ProcessTimes.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <vector>

namespace corvane {

namespace {

// The working record of one group while a reading is put together.
struct UsageGroup {
    QString key;
    QString name;
    double cpu = 0;
    qint64 memory = 0;
    // Own name and load of the process with the highest load so far; the name feeds the group's
    // detail text.
    std::optional<std::pair<QString, double>> busiest;
    std::optional<qint64> appProcessIdentifier;
};

// Adds without overflow, stopping at the largest qint64. The total must not be negative: the room
// left is computed unsigned, and a negative total would make that subtraction wrap.
qint64 addedMemory(qint64 total, quint64 amount)
{
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    return amount > largest - quint64(total) ? qint64(largest) : total + qint64(amount);
}

ProcessUsage usageOfGroup(const UsageGroup& group)
{
    ProcessUsage usage;
    usage.id = group.key;
    usage.name = group.name;
    if (group.busiest)
        usage.detail = processUsageDetail(group.busiest->first, group.name);
    usage.cpuPercent = group.cpu;
    usage.memoryBytes = group.memory;
    usage.quittablePID = group.appProcessIdentifier;
    return usage;
}

// Converts the leading groups in the given order; a count beyond the end simply yields all of
// them.
QList<ProcessUsage> firstUsages(const std::vector<const UsageGroup*>& ordered, std::size_t count)
{
    QList<ProcessUsage> usages;
    usages.reserve(qsizetype(std::min(count, ordered.size())));
    for (std::size_t index = 0; index < ordered.size() && index < count; ++index)
        usages.append(usageOfGroup(*ordered[index]));
    return usages;
}

} // namespace

ProcessUsageTracker::ProcessUsageTracker(Sources sources)
    : sources_(std::move(sources))
{
}

ProcessUsageTracker::ProcessGrouping ProcessUsageTracker::groupingOf(const ProcessTimes& process) const
{
    ProcessGrouping grouping;
    const QString path = readProcessExecutablePath(process.processIdentifier, sources_.procRoot);
    if (!path.isEmpty())
        grouping.ownName = shownPathText(QFileInfo(path).fileName());
    else if (!process.kernelName.isEmpty())
        grouping.ownName = process.kernelName;
    else
        grouping.ownName = QStringLiteral("pid ") + QString::number(process.processIdentifier);

    // The first match is the outermost bundle: "/opt/A.app/Contents/B.app/run" gives the key
    // "/opt/A.app". Adding 4 keeps ".app" and leaves out the slash.
    const qsizetype bundleEnd = path.indexOf(QLatin1String(".app/"));
    if (bundleEnd >= 0) {
        // A helper app nested inside another app's bundle belongs to the outermost app.
        grouping.key = path.left(bundleEnd + 4);
        grouping.groupName = shownPathText(QFileInfo(grouping.key).fileName());
        if (grouping.groupName.endsWith(QLatin1String(".app")))
            grouping.groupName.chop(4);
        if (process.processIdentifier != sources_.ownProcessIdentifier && sources_.runningApplication) {
            const std::optional<RunningApplication> application =
                sources_.runningApplication(process.processIdentifier);
            // The bundle path must equal the key, so a nested app with its own bundle does not
            // become the quit target of the app around it.
            grouping.isQuittableApp = application && !application->isTerminated
                && application->activationPolicy == ApplicationActivationPolicy::regular
                && application->bundlePath == grouping.key;
        }
    } else if (!path.isEmpty()) {
        grouping.key = path;
        grouping.groupName = grouping.ownName;
    } else {
        // Another user's process or a kernel thread: one group per program, not one for all.
        grouping.key = QStringLiteral("process:") + grouping.ownName;
        grouping.groupName = grouping.ownName;
    }
    return grouping;
}

ProcessUsageLists ProcessUsageTracker::measure(double elapsedSeconds)
{
    const QList<ProcessTimes> processes = readEveryProcessTimes(sources_.procRoot);
    // Returns before tracked_ is replaced, so the next successful reading still has times to
    // compare with.
    if (processes.isEmpty())
        return {};

    std::vector<UsageGroup> groups;
    QHash<QString, std::size_t> groupIndex;
    // Built afresh from the processes seen now, so records of ended processes disappear with the
    // old table.
    QHash<qint64, TrackedProcess> tracked;
    tracked.reserve(processes.size());
    for (const ProcessTimes& process : processes) {
        // An ended process whose parent has not collected it yet uses nothing any more.
        if (process.state == 'Z' || process.state == 'X')
            continue;
        TrackedProcess current;
        current.startTicks = process.startTicks;
        current.processorNanoseconds = process.processorNanoseconds();

        double load = 0;
        const auto previous = tracked_.constFind(process.processIdentifier);
        // A process identifier with another start time is a new process: its description and
        // its time are not the old one's.
        const bool known = previous != tracked_.cend() && previous->startTicks == process.startTicks;
        if (known) {
            current.grouping = previous->grouping;
            // Without a positive interval, or with a counter that went backwards, the load stays
            // 0; this avoids a division by zero and an unsigned wrap. Otherwise 500,000,000 ns
            // over 2 seconds is 25 percent of one core, and a process busy on several cores can
            // exceed 100.
            if (elapsedSeconds > 0 && current.processorNanoseconds >= previous->processorNanoseconds)
                load =
                    double(current.processorNanoseconds - previous->processorNanoseconds) / 1e9 / elapsedSeconds * 100;
        } else {
            current.grouping = groupingOf(process);
        }

        const ProcessGrouping& grouping = current.grouping;
        auto slot = groupIndex.constFind(grouping.key);
        if (slot == groupIndex.cend()) {
            // The size before the push is the new group's index. The map holds indexes rather than
            // pointers because the vector may move its elements as it grows.
            slot = groupIndex.insert(grouping.key, groups.size());
            groups.push_back(UsageGroup{grouping.key, grouping.groupName, 0, 0, std::nullopt, std::nullopt});
        }
        UsageGroup& group = groups[*slot];
        group.cpu += load;
        group.memory = addedMemory(group.memory, process.residentBytes);
        // On a tie the process met first stays the busiest.
        if (!group.busiest || load > group.busiest->second)
            group.busiest = std::pair{grouping.ownName, load};
        if (grouping.isQuittableApp)
            group.appProcessIdentifier = process.processIdentifier;

        // Must stay the last step for a process: `grouping` refers into `current`, which is moved
        // from here.
        tracked.insert(process.processIdentifier, std::move(current));
    }
    tracked_ = std::move(tracked);

    // Pointers are safe from here on, as no group is added after this point.
    std::vector<const UsageGroup*> byProcessor;
    byProcessor.reserve(groups.size());
    for (const UsageGroup& group : groups)
        byProcessor.push_back(&group);
    // Copied before the sort, so groups with equal memory keep the order in which they were first
    // met, not their processor order.
    std::vector<const UsageGroup*> byMemory = byProcessor;
    std::stable_sort(byProcessor.begin(), byProcessor.end(), [](const UsageGroup* left, const UsageGroup* right) {
        // Equal loads fall back to memory. On a first call, where every load is 0, the processor
        // lists are therefore ordered by memory.
        if (left->cpu != right->cpu)
            return left->cpu > right->cpu;
        return left->memory > right->memory;
    });
    std::stable_sort(byMemory.begin(), byMemory.end(),
                     [](const UsageGroup* left, const UsageGroup* right) { return left->memory > right->memory; });

    ProcessUsageLists lists;
    lists.topProcesses = firstUsages(byProcessor, 3);
    lists.heaviestApps = firstUsages(byMemory, 3);
    lists.processes = firstUsages(byProcessor, byProcessor.size());
    return lists;
}

} // namespace corvane
