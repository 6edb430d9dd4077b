/*
 * Turns listings of application instances into sets of bundle identifiers and tells the caller by
 * a bool whether those sets changed. A listing read through refresh() and one read elsewhere both
 * end in take(), which replaces the sets, the kept instances and the remembered names together.
 * The lookups then answer from that kept state without listing again.
 */
#include "tools/developer/screens/DeveloperRunningApps.h"

namespace corvane {

DeveloperRunningApps::DeveloperRunningApps(ListRunning listRunning, NameApplication name, QString ownBundleIdentifier)
    : listRunning_(std::move(listRunning))
    , nameApplication_(std::move(name))
    , ownBundleIdentifier_(std::move(ownBundleIdentifier))
{
}

bool DeveloperRunningApps::refresh()
{
    return take(listRunning_());
}

bool DeveloperRunningApps::take(RunningApplicationInstances instances)
{
    QSet<QString> running;
    // Which apps run, and which of them can be asked to quit from here.
    QSet<QString> shown;
    for (const RunningApplicationInstancePtr& instance : instances) {
        if (const std::optional<QString> identifier = instance->bundleIdentifier()) {
            running.insert(*identifier);
            if (instance->activationPolicy() != ApplicationActivationPolicy::prohibited)
                shown.insert(*identifier);
        }
    }
    // Kept even when the answer below is false: an app quit and reopened between two readings has
    // the same identifier but a new instance, and instances() must hand out that one.
    runningInstances_ = std::move(instances);
    // Read once a second while the page shows: the same apps change nothing.
    if (running == running_ && shown == shownRunning_)
        return false;
    running_ = std::move(running);
    runningFolded_.clear();
    for (const QString& identifier : std::as_const(running_))
        runningFolded_.insert(identifier.toCaseFolded());
    shownRunning_ = std::move(shown);
    // Emptied only on a change, so between two changes name() asks the host once per identifier.
    names_.clear();
    return true;
}

RunningApplicationInstances DeveloperRunningApps::instances(const QString& bundleIdentifier) const
{
    RunningApplicationInstances found;
    for (const RunningApplicationInstancePtr& instance : runningInstances_) {
        const std::optional<QString> identifier = instance->bundleIdentifier();
        if (!identifier || (!ownBundleIdentifier_.isEmpty() && *identifier == ownBundleIdentifier_))
            continue;
        // Several instances can share one identifier, so the search goes on after a match.
        if (identifier->compare(bundleIdentifier, Qt::CaseInsensitive) != 0)
            continue;
        if (instance->activationPolicy() == ApplicationActivationPolicy::prohibited)
            continue;
        found.append(instance);
    }
    return found;
}

QString DeveloperRunningApps::name(const QString& bundleIdentifier) const
{
    auto known = names_.constFind(bundleIdentifier);
    if (known == names_.constEnd())
        known = names_.insert(bundleIdentifier, nameApplication_(bundleIdentifier));
    return *known;
}

} // namespace corvane
