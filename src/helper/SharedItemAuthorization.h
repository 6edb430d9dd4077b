#pragma once

#include "helper/MaintenanceClientProcess.h"

#include <QStringView>

#include <chrono>

namespace corvane {

// The system's authorization action that lets a client remove background items that start for
// every user (agents shared by all users and system daemons).
inline constexpr char16_t sharedItemRemovalAction[] = u"app.corvane.Corvane.maintenance-helper.remove-shared-items";

// Asks the system's authorization service whether the client process may take one of the
// helper's actions; removing items that start for every user is the one that needs an
// administrator. Blocks until the answer or the time limit; any thread.
class SharedItemAuthorizing {
public:
    virtual ~SharedItemAuthorizing() = default;

    // False for a refusal, a process that cannot be named, no answer in time, or any failure
    // to ask.
    virtual bool authorizes(QStringView action, const MaintenanceClientProcess& client,
                            std::chrono::milliseconds timeLimit) const = 0;

    bool authorizesSharedItemRemoval(const MaintenanceClientProcess& client, std::chrono::milliseconds timeLimit) const
    {
        return authorizes(sharedItemRemovalAction, client, timeLimit);
    }
};

// The same answer to every action every time: the helper's test mode, which never asks the system.
class FixedSharedItemAuthorization final : public SharedItemAuthorizing {
public:
    explicit FixedSharedItemAuthorization(bool allows)
        : allows_(allows)
    {
    }

    bool authorizes(QStringView, const MaintenanceClientProcess&, std::chrono::milliseconds) const override
    {
        return allows_;
    }

private:
    bool allows_;
};

} // namespace corvane
