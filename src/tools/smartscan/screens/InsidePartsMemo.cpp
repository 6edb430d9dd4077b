/*
 * Keeps the parts of the last finding asked for, with their byte table, and rebuilds them when an
 * input differs. There is one slot, so moving between two findings rebuilds each time, and a
 * returned reference refers to the new content after such a rebuild.
 */
#include "tools/smartscan/screens/InsidePartsMemo.h"

namespace corvane {

const QList<InsidePart>& InsidePartsMemo::parts(const SmartScanDeskTicks& ticks, const ScanFinding& finding)
{
    if (holds(ticks, finding))
        return parts_;
    const SmartScanReport& report = ticks.report();
    finding_ = finding;
    homePath_ = ticks.homePath();
    // These copies share data with the report's lists. Holding them makes a later write to the
    // report's list detach, which is what lets holds() notice a change without comparing elements.
    junkCategories_ = report.junk ? std::optional(report.junk->categories) : std::nullopt;
    trashFinds_ = report.trashFinds;
    leftovers_ = report.leftovers;
    parts_ = ticks.insideParts(finding);
    // The byte table belongs to the old parts; it is made again only when asked for.
    partBytes_.reset();
    made_ = true;
    return parts_;
}

const SmartScanDeskTicks::PartBytes& InsidePartsMemo::partBytes(const SmartScanDeskTicks& ticks,
                                                                const ScanFinding& finding)
{
    // Has to run first, since it clears partBytes_ when the parts are rebuilt.
    const QList<InsidePart>& made = parts(ticks, finding);
    if (!partBytes_)
        partBytes_ = SmartScanDeskTicks::partBytes(made);
    return *partBytes_;
}

bool InsidePartsMemo::holds(const SmartScanDeskTicks& ticks, const ScanFinding& finding) const
{
    if (!made_)
        return false;
    const SmartScanReport& report = ticks.report();
    // A report without junk matches only a memo that was also made without it.
    const bool sameJunk =
        report.junk ? junkCategories_ && report.junk->categories.isSharedWith(*junkCategories_) : !junkCategories_;
    return sameJunk && report.trashFinds.isSharedWith(trashFinds_) && report.leftovers.isSharedWith(leftovers_)
        && ticks.homePath() == homePath_ && finding == finding_;
}

} // namespace corvane
