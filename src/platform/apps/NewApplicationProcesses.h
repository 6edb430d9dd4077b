#pragma once

#include "platform/apps/RunningApplicationInstance.h"

#include <QHash>
#include <QString>

#include <functional>

namespace corvane {

// The application instances that appeared since the last look, for watchers that poll: a
// process already looked at is opened again only once it runs another program (the target of
// its "exe" changed), so a look costs one link read per process instead of reading each
// process's records. Helpers of an instance (children in the same bundle) are left out, as in
// listRunningApplicationProcesses(). Not thread-safe; one caller.
class NewApplicationProcesses {
public:
    using Identifiers = std::function<QList<qint64>()>;
    using Executable = std::function<QString(qint64)>;
    using Open = std::function<RunningApplicationInstancePtr(qint64, qint64* parent)>;

    // This machine's processes.
    NewApplicationProcesses();
    NewApplicationProcesses(Identifiers identifiers, Executable executable, Open open);

    RunningApplicationInstances operator()();
    // The next look reports every instance again.
    void forget() { seen_.clear(); }

private:
    struct Seen {
        QString executable;
        QString bundlePath; // empty for a process that is no instance
    };

    Identifiers identifiers_;
    Executable executable_;
    Open open_;
    QHash<qint64, Seen> seen_;
};

} // namespace corvane
