#include "platform/apps/RunningApplications.h"

#include "platform/system/ProcessTable.h"

#include <QSet>

namespace corvane {

QList<RunningApplication> listRunningApplications(const QString& procRoot)
{
    QList<RunningApplication> applications;
    QSet<QString> seenBundles;
    for (const qint64 identifier : listProcessIdentifiers(procRoot)) {
        const std::optional<ProcessRecord> process = readProcessRecord(identifier, procRoot);
        if (!process)
            continue;
        const QString bundle = bundleOfProcess(process->executablePath, process->arguments).bundlePath;
        if (bundle.isEmpty() || seenBundles.contains(bundle))
            continue;
        const std::optional<RunningApplicationFacts> facts = readRunningApplicationFacts(bundle);
        if (!facts)
            continue;
        seenBundles.insert(bundle);

        RunningApplication application;
        application.processIdentifier = identifier;
        application.bundlePath = bundle;
        application.bundleIdentifier = facts->bundleIdentifier;
        if (!facts->localizedName.isEmpty())
            application.localizedName = facts->localizedName;
        application.activationPolicy = facts->activationPolicy;
        application.isTerminated = process->hasTerminated();
        applications.append(application);
    }
    return applications;
}

} // namespace corvane
