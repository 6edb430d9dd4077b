#pragma once

#include "platform/apps/RunningApplications.h"
#include "status/ProcessUsage.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

struct ProcessTimes;

// Which apps use the machine now: lists every process, measures its processor use since the
// previous call and its resident memory, and folds the processes of one app bundle into one
// group. Keeps one time and one description per process between calls. Not thread-safe: its
// owner, the statistics sampler, serialises the calls.
class ProcessUsageTracker {
public:
    // The running application whose process this is; none for any other process.
    using RunningApplicationLookup = std::function<std::optional<RunningApplication>(qint64 processIdentifier)>;

    struct Sources {
        QString procRoot = QStringLiteral("/proc");
        RunningApplicationLookup runningApplication;
        qint64 ownProcessIdentifier = 0; // this application; its group is never quittable
    };

    explicit ProcessUsageTracker(Sources sources);

    // The groups since the previous call, elapsedSeconds ago; every load is 0 on the first call
    // and for a process seen for the first time. No process listed: three empty lists, and the
    // previous times are kept.
    ProcessUsageLists measure(double elapsedSeconds);

private:
    // What stays true of a process for its whole life, worked out once.
    struct ProcessGrouping {
        QString key;
        QString groupName;
        QString ownName;
        bool isQuittableApp = false;
    };
    struct TrackedProcess {
        quint64 startTicks = 0;
        quint64 processorNanoseconds = 0;
        ProcessGrouping grouping;
    };

    ProcessGrouping groupingOf(const ProcessTimes& process) const;

    Sources sources_;
    QHash<qint64, TrackedProcess> tracked_;
};

} // namespace corvane
