/*
 * Decides whether a client's act may go ahead, from the turns its user has taken and, for
 * system-wide acts, the authorization service's answer. A caller asks refusal() first and
 * takeTurn() as the act starts; both go through limitRefusal(), because other connections of the
 * same user can use up the turns while an approval is awaited. One mutex guards the turns and the
 * denial counts, and it is released while the service is asked, so a slow answer does not hold up
 * other threads.
 */
#include "helper/SystemActGate.h"

#include "helper/HelperLogging.h"
#include "helper/SharedItemAuthorization.h"

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

constexpr std::chrono::seconds turnWindow{60};

// A user's repeated refusals are logged at the first and then at every hundredth.
bool isLoggedActRefusal(int count)
{
    return count == 1 || count % 100 == 0;
}

} // namespace

SystemActGate::SystemActGate(const SharedItemAuthorizing* authority, int actsPerMinute, Clock clock)
    : authority_(authority)
    , actsPerMinute_(actsPerMinute)
    , clock_(std::move(clock))
{
}

bool SystemActGate::isSystemAct(MaintenanceRequest request)
{
    switch (request) {
    case MaintenanceRequest::flushDNSCache:
    case MaintenanceRequest::rebuildSpotlightIndex:
    case MaintenanceRequest::thinLocalSnapshots:
    case MaintenanceRequest::freeMemory:
        return true;
    // The repair and the removals act on the user's own files, or ask an administrator themselves.
    case MaintenanceRequest::protocolVersion:
    case MaintenanceRequest::repairUserPermissions:
    case MaintenanceRequest::removeLegacyBackgroundItems:
        break;
    }
    return false;
}

bool SystemActGate::isLimitedAct(MaintenanceRequest request)
{
    return isSystemAct(request) || request == MaintenanceRequest::repairUserPermissions;
}

// Turns are stored oldest first, so pruning can stop at the first one still inside the window. A
// turn exactly 60 seconds old has expired.
std::optional<QString> SystemActGate::limitRefusal(const Key& key, std::chrono::steady_clock::time_point now) const
{
    const auto found = turns_.find(key);
    if (found == turns_.end())
        return std::nullopt;
    Turns& turns = found->second;
    while (!turns.taken.empty() && now - turns.taken.front() >= turnWindow)
        turns.taken.pop_front();
    // Room for another turn restarts the refusal count, so the next refusal is logged as a first
    // one. An emptied entry is erased, which keeps past users from piling up in the map.
    if (int(turns.taken.size()) < actsPerMinute_) {
        if (turns.taken.empty())
            turns_.erase(found);
        else
            turns.refused = 0;
        return std::nullopt;
    }
    // The oldest turn decides the wait, rounded up so that nobody is told to return too early:
    // taken at 0 s and asked again at 45.2 s, 14.8 s remain and the sentence says 15 seconds.
    const auto wait = std::chrono::ceil<std::chrono::seconds>(turns.taken.front() + turnWindow - now);
    const qint64 seconds = std::max<qint64>(1, wait.count());
    if (isLoggedActRefusal(++turns.refused)) {
        qCWarning(lcHelperMaintenance).noquote()
            << QStringLiteral("Refused a %1 request of user %2: %3 were done in the last minute (%4 refused since)")
                   .arg(maintenanceRequestName(key.second))
                   .arg(key.first)
                   .arg(turns.taken.size())
                   .arg(turns.refused);
    }
    return QStringLiteral("This can be done %1 times a minute; try again in %2 %3.")
        .arg(actsPerMinute_)
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

std::optional<QString> SystemActGate::refusal(const MaintenanceClientProcess& client, MaintenanceRequest act,
                                              std::chrono::steady_clock::time_point deadline) const
{
    {
        const std::lock_guard lock(mutex_);
        if (std::optional<QString> limited = limitRefusal({client.userIdentifier, act}, clock_()))
            return limited;
    }
    // The permission repair leaves here: it is limited but needs no approval.
    if (!isSystemAct(act))
        return std::nullopt;
    // The deadline is a time of the real steady clock, so clock_ is not used here. The result is
    // zero or negative once the deadline has passed.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const bool authorized = authority_ != nullptr && authority_->authorizes(systemMaintenanceAction, client, left);
    const std::lock_guard lock(mutex_);
    const Key key{client.userIdentifier, act};
    if (authorized) {
        denials_.erase(key);
        return std::nullopt;
    }
    const int denied = ++denials_[key];
    if (isLoggedActRefusal(denied)) {
        qCWarning(lcHelperMaintenance).noquote()
            << QStringLiteral("Refused a %1 request of user %2: the system did not authorize it (%3 refused so)")
                   .arg(maintenanceRequestName(act))
                   .arg(client.userIdentifier)
                   .arg(denied);
    }
    return QString::fromUtf16(systemActNotAuthorizedSentence);
}

// Check and recording share one lock, so two threads cannot both take the last turn. A refused
// call records nothing. The act is not compared with isLimitedAct(); that choice is left to the
// caller.
std::optional<QString> SystemActGate::takeTurn(std::uint32_t user, MaintenanceRequest act)
{
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    if (std::optional<QString> limited = limitRefusal({user, act}, now))
        return limited;
    turns_[{user, act}].taken.push_back(now);
    return std::nullopt;
}

} // namespace corvane
