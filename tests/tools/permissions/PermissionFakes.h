#pragma once

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "tools/permissions/ApplicationPermissionRecord.h"
#include "tools/permissions/ApplicationPermissionRevoking.h"
#include "tools/permissions/ApplicationPermissionScanning.h"

#include <QList>

#include <atomic>
#include <functional>
#include <mutex>

namespace corvane::test {

// A reader that hands back whatever `next` gives, counting its reads.
class FakePermissionScanner final : public ApplicationPermissionScanning {
public:
    std::function<QList<ApplicationPermissionRecord>()> next = [] { return QList<ApplicationPermissionRecord>{}; };
    mutable std::atomic<int> scans = 0;
    QList<ApplicationPermissionRecord> scan(std::stop_token) const override
    {
        ++scans;
        return next();
    }
};

// A reset that records what it was asked to take back, then runs `next`, which may throw.
class FakePermissionRevoker final : public ApplicationPermissionRevoking {
public:
    std::function<void(const QList<ApplicationPermissionRecord>&)> next = [](const auto&) {};
    mutable std::mutex mutex;
    mutable QList<QList<ApplicationPermissionRecord>> asked;
    void reset(const QList<ApplicationPermissionRecord>& records, std::stop_token) const override
    {
        {
            const std::lock_guard lock(mutex);
            asked.append(records);
        }
        next(records);
    }
};

// Full Disk Access as the test switches it; asked from any thread.
class SwitchedFullDiskAccess final : public FullDiskAccessChecking {
public:
    std::atomic<bool> granted = true;
    mutable std::atomic<int> asked = 0;
    bool hasFullDiskAccess() const override
    {
        ++asked;
        return granted;
    }
};

class UnusedSettingsOpener final : public FullDiskAccessSettingsOpening {
public:
    bool openFullDiskAccessSettings() override { return false; }
};

} // namespace corvane::test
