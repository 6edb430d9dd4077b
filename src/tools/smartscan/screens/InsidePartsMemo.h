#pragma once

#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/screens/InsidePart.h"
#include "tools/smartscan/screens/SmartScanDeskTicks.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// The parts inside one finding and their bytes, made again only when the finding, the home or
// a list of the report they are read from is another: an opened finding can hold tens of
// thousands of parts, and the desk is drawn again on every tick. A list counts as the same only
// while it shares its data with the one the parts were made of, so a report changed on a copy
// is always read again.
class InsidePartsMemo {
public:
    // What `ticks.insideParts(finding)` gives.
    const QList<InsidePart>& parts(const SmartScanDeskTicks& ticks, const ScanFinding& finding);
    // What `SmartScanDeskTicks::partBytes` gives for those parts.
    const SmartScanDeskTicks::PartBytes& partBytes(const SmartScanDeskTicks& ticks, const ScanFinding& finding);

private:
    bool holds(const SmartScanDeskTicks& ticks, const ScanFinding& finding) const;

    bool made_ = false;
    ScanFinding finding_;
    QString homePath_;
    std::optional<QList<JunkCleanupCategoryResult>> junkCategories_;
    QList<TrashFind> trashFinds_;
    QList<AppLeftoverFinding> leftovers_;
    QList<InsidePart> parts_;
    std::optional<SmartScanDeskTicks::PartBytes> partBytes_;
};

} // namespace corvane
