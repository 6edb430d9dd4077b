#include "platform/apps/RunningApplications.h"

#include "platform/system/ProcessTable.h"
#include "platform/system/ProcessTimes.h"

#include <QSet>

namespace corvane {

QList<RunningApplication> listRunningApplications(const QString& procRoot)
{
    QList<RunningApplication> applications;
    QSet<QString> seenBundles;
    for (const qint64 identifier : listProcessIdentifiers(procRoot)) {
        // Most processes run no bundle: their executable and, failing that, their arguments are
        // all that is read of them. Callers list every few seconds over hundreds of processes.
        const QString executable = readProcessExecutablePath(identifier, procRoot);
        QString bundle = applicationBundleOfExecutable(executable);
        if (bundle.isEmpty())
            bundle = bundleOfProcess(executable, readProcessArguments(identifier, procRoot)).bundlePath;
        if (bundle.isEmpty() || seenBundles.contains(bundle))
            continue;
        // A process whose line cannot be read is gone.
        const std::optional<ProcessTimes> process = readProcessTimes(identifier, procRoot);
        if (!process)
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
        application.isTerminated = process->state == 'Z' || process->state == 'X';
        applications.append(application);
    }
    return applications;
}

} // namespace corvane
