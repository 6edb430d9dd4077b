#pragma once

#include "platform/apps/RunningApplicationInstance.h"

#include <QString>

#include <memory>
#include <optional>

namespace corvane {

// A running application instance that is a process of this machine: one whose executable lies
// directly in the Contents/MacOS folder of an application bundle, or, for a script run by an
// interpreter, whose script does. It is held by a pidfd, so once opened it always means the same
// process: a process identifier reused by another program is never signalled.
class RunningApplicationProcess final : public RunningApplicationInstance {
public:
    // None when the process is gone, is not the current user's own (real and effective user
    // both), is this program itself, or runs no readable application bundle.
    static std::shared_ptr<RunningApplicationProcess> open(qint64 processIdentifier);

    ~RunningApplicationProcess() override;
    RunningApplicationProcess(const RunningApplicationProcess&) = delete;
    RunningApplicationProcess& operator=(const RunningApplicationProcess&) = delete;

    qint64 processIdentifier() const override { return processIdentifier_; }
    std::optional<QString> bundlePath() const override { return bundlePath_; }
    std::optional<QString> bundleIdentifier() const override { return bundleIdentifier_; }
    QString localizedName() const override { return localizedName_; }
    ActivationPolicy activationPolicy() const override { return activationPolicy_; }
    bool isTerminated() const override;
    // SIGTERM through the pidfd, after checking that the process still runs the same bundle
    // as the current user; false when it is gone or no longer qualifies.
    bool terminate() override;

    qint64 parentProcessIdentifier() const { return parentProcessIdentifier_; }

private:
    RunningApplicationProcess() = default;

    int pidDescriptor_ = -1;
    qint64 processIdentifier_ = 0;
    qint64 parentProcessIdentifier_ = 0;
    QString bundlePath_;
    std::optional<QString> bundleIdentifier_;
    QString localizedName_;
    ActivationPolicy activationPolicy_ = ActivationPolicy::regular;
};

// The current user's running application instances, in process-identifier order. A process
// started by a process of the same bundle is that instance's helper and is not listed.
RunningApplicationInstances listRunningApplicationProcesses();

// The running instances whose bundle identifier equals the given one exactly.
RunningApplicationInstances runningInstancesWithBundleIdentifier(const QString& bundleIdentifier);

// The running instances of the bundle at bundlePath (compared with links resolved).
RunningApplicationInstances runningInstancesOfBundle(const QString& bundlePath);

} // namespace corvane
