#pragma once

#include "helper/MaintenanceClientProcess.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace corvane {

class SharedItemAuthorizing;

// The authorization action of the acts that change the computer for every user: freeing memory,
// the DNS flush, the locate database rebuild and snapshot thinning.
inline constexpr char16_t systemMaintenanceAction[] = u"app.corvane.Corvane.maintenance-helper.system-maintenance";

// The reply of a system-wide act the system's authorization service did not approve.
inline constexpr char16_t systemActNotAuthorizedSentence[] = u"The system did not authorize this account to do it.";

// Whether an act that holds the helper's one operation lock may run for a client. Checking the
// client's executable does not tell the application from code its own user put into it, so each
// system-wide act is also approved by the system's authorization service for the client process
// (polkit, keyed to its user and session). Each user may have each system-wide act, and the
// permission repair, done only so often, whatever the approvals: one user asking again and again
// on many connections would otherwise hold the lock nearly all the time, and every other user
// would find it taken. Any thread.
class SystemActGate {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `authority` none refuses every act.
    SystemActGate(const SharedItemAuthorizing* authority, int actsPerMinute, Clock clock);

    // The acts that need the authorization service's approval.
    static bool isSystemAct(MaintenanceRequest request);
    // The acts each user may have done only so often: the system-wide ones and the repair.
    static bool isLimitedAct(MaintenanceRequest request);

    // Before the act, outside the operation lock: none when it may go on, else the sentence of the
    // refusal. Asks the authorization service for a system-wide act, which may wait for an
    // administrator until the deadline.
    std::optional<QString> refusal(const MaintenanceClientProcess& client, MaintenanceRequest act,
                                   std::chrono::steady_clock::time_point deadline) const;
    // As the act starts, under the operation lock: takes one of the user's turns of the act; the
    // sentence of the limit when none is left.
    std::optional<QString> takeTurn(std::uint32_t user, MaintenanceRequest act);

private:
    using Key = std::pair<std::uint32_t, MaintenanceRequest>;
    struct Turns {
        std::deque<std::chrono::steady_clock::time_point> taken;
        int refused = 0;
    };

    // The limit's sentence when the user's turns in the last minute are used up; with the lock held.
    std::optional<QString> limitRefusal(const Key& key, std::chrono::steady_clock::time_point now) const;

    const SharedItemAuthorizing* authority_;
    int actsPerMinute_;
    Clock clock_;
    mutable std::mutex mutex_;
    mutable std::map<Key, Turns> turns_;
    // Refusals by the authorization service since the last approval, for the log.
    mutable std::map<Key, int> denials_;
};

} // namespace corvane
