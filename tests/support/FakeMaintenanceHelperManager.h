/*
 * Keeps a helper status and two call counters in memory in place of a real maintenance helper. A
 * test prepares the outcome with setStatus or setRegistration, lets the code under test call the
 * overridden methods, then reads the counters. One mutex guards all of this state and each method
 * holds it for its whole body, so setRegistration changes the failure and the following status as
 * one step.
 */
#pragma once

#include "platform/process/ProcessExecutionError.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"

#include <QString>

#include <mutex>
#include <optional>

namespace corvane::test {

// A maintenance helper whose status the test sets. Registering fails with `registrationFailure`
// when one is set, and otherwise moves the status to `statusAfterRegistration`. Any thread.
class FakeMaintenanceHelperManager final : public PrivilegedMaintenanceHelperManaging {
public:
    explicit FakeMaintenanceHelperManager(MaintenanceHelperStatus status = MaintenanceHelperStatus::notRegistered)
        : status_(status)
    {
    }

    MaintenanceHelperStatus currentStatus() const override
    {
        std::lock_guard lock(mutex_);
        return status_;
    }
    void registerHelper() const override
    {
        std::lock_guard lock(mutex_);
        // Counted before the failure check, so a registration that throws still adds one, while
        // status_ stays as it was.
        ++registrations_;
        // Throwing does not use the failure up: later calls fail too until setRegistration is
        // given std::nullopt.
        if (registrationFailure_)
            throw ProcessExecutionError::failed(126, *registrationFailure_);
        status_ = statusAfterRegistration_;
    }
    void openApprovalSettings() const override
    {
        std::lock_guard lock(mutex_);
        ++approvalsOpened_;
    }

    void setStatus(MaintenanceHelperStatus status)
    {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    void setRegistration(std::optional<QString> failure, MaintenanceHelperStatus statusAfter)
    {
        std::lock_guard lock(mutex_);
        registrationFailure_ = std::move(failure);
        statusAfterRegistration_ = statusAfter;
    }
    int registrations() const
    {
        std::lock_guard lock(mutex_);
        return registrations_;
    }
    int approvalsOpened() const
    {
        std::lock_guard lock(mutex_);
        return approvalsOpened_;
    }

private:
    // The overridden methods are const, so the state they change has to be mutable.
    mutable std::mutex mutex_;
    mutable MaintenanceHelperStatus status_;
    std::optional<QString> registrationFailure_;
    MaintenanceHelperStatus statusAfterRegistration_ = MaintenanceHelperStatus::requiresApproval;
    mutable int registrations_ = 0;
    mutable int approvalsOpened_ = 0;
};

} // namespace corvane::test
