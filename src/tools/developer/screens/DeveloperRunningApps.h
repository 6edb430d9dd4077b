#pragma once

#include "platform/apps/RunningApplicationInstance.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace corvane {

// The running apps the Developer Files results read: which bundles run, which of them can be
// asked to quit from here, and the names apps are known by in sentences, looked up once per
// refresh. It lists and names through the host it is given.
class DeveloperRunningApps {
public:
    // The running application instances of this user, in their order.
    using ListRunning = std::function<RunningApplicationInstances()>;
    // The name an app is known by in sentences.
    using NameApplication = std::function<QString(const QString& bundleIdentifier)>;

    DeveloperRunningApps(ListRunning listRunning, NameApplication name, QString ownBundleIdentifier);

    // Reads the running apps again; false when the same apps run as before.
    bool refresh();
    // The listing refresh() reads, for a caller that reads it on a worker instead.
    const ListRunning& listRunning() const { return listRunning_; }
    // Takes a listing read with listRunning(); false when the same apps run as before.
    bool take(RunningApplicationInstances instances);
    const QSet<QString>& bundleIdentifiers() const { return running_; }
    // The same case-folded, for the many comparisons that ignore letter case.
    const QSet<QString>& foldedBundleIdentifiers() const { return runningFolded_; }
    // The running apps of that identifier, letter case ignored, without this program and
    // without background-only processes.
    RunningApplicationInstances instances(const QString& bundleIdentifier) const;
    QString name(const QString& bundleIdentifier) const;

private:
    ListRunning listRunning_;
    NameApplication nameApplication_;
    QString ownBundleIdentifier_;
    QSet<QString> running_;
    QSet<QString> runningFolded_;
    QSet<QString> shownRunning_; // of those, the ones not background-only
    RunningApplicationInstances runningInstances_;
    mutable QHash<QString, QString> names_;
};

} // namespace corvane
