/*
 * Counts what needs attention and what could not be read, then derives the extent of the reading
 * from those counts.
 */
#include "tools/health/MacHealthVerdict.h"

namespace corvane {

MacHealthVerdict macHealthVerdict(bool hasResults, const QList<SecurityCheck>& checks,
                                  const QList<StartupFinding>& findings)
{
    MacHealthVerdict verdict;
    verdict.hasResults = hasResults;
    int unreadChecks = 0;
    for (const SecurityCheck& check : checks) {
        if (check.state == HealthCheckState::needsFix)
            ++verdict.needCount;
        else if (check.state == HealthCheckState::unknown)
            ++unreadChecks;
    }
    int signedFindings = 0;
    int unreadFindings = 0;
    for (const StartupFinding& finding : findings) {
        if (finding.needsLook())
            ++verdict.needCount;
        else if (finding.signature.kind == StartupFinding::Signature::Kind::unknown)
            ++unreadFindings;
        else
            ++signedFindings;
    }
    // Empty lists have nothing unread, so they give everything. With six checks all unread, one
    // signed finding makes it part; without one it is nothing, even if an unsigned finding raised
    // needCount.
    if (unreadChecks == 0 && unreadFindings == 0)
        verdict.extent = MacHealthReadingExtent::everything;
    else if (unreadChecks == checks.size() && signedFindings == 0)
        verdict.extent = MacHealthReadingExtent::nothing;
    else
        verdict.extent = MacHealthReadingExtent::part;
    return verdict;
}

} // namespace corvane
