#pragma once

#include "tools/junk/JunkCleanupCategory.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// The leftovers of one app that a clean moves away: the finding and its ticked items.
struct SelectedLeftover {
    AppLeftoverFinding finding;
    QList<OwnedApplicationItem> items;

    bool operator==(const SelectedLeftover&) const = default;
};

// What the user approves after a Smart Scan: the report with the ticks. Findings are ticked by
// selection identifier; `untickedParts` keeps, for a ticked finding, the parts inside it that
// the user unticked with their bytes. An entry exists only while some but not all of a
// finding's parts are unticked.
//
// The views read only the ticked findings: the findings of the report's completed cleanup
// result whose identifier is ticked, in report order.
struct SmartScanPlan {
    using PartBytes = QHash<QString, qint64>; // part key to bytes

    SmartScanReport report;
    QSet<QString> selectedCleanupRuleIdentifiers;
    QSet<qint32> selectedPerformanceProcessIdentifiers; // Smart Scan offers none
    QHash<QString, PartBytes> untickedParts;

    // The plan a review opens with: the low-risk findings that open no other tool are ticked.
    static SmartScanPlan openingReview(SmartScanReport report);

    // Whether the report has a finding with this identifier that Smart Scan cleans itself;
    // ticks of any other identifier are ignored.
    bool isTickable(const QString& identifier) const;
    // Every such identifier, in one pass over the report: for ticking many at once.
    QSet<QString> tickableIdentifiers() const;
    // Ticks or unticks a whole finding, forgetting its unticked parts; false (and nothing
    // changes) when the identifier is not tickable.
    bool toggleFinding(const QString& identifier);
    // Ticks or unticks one part of a finding, given all of the finding's parts with their bytes.
    // A part of an unticked finding ticks the finding with only that part; unticking the last
    // ticked part unticks the finding.
    void togglePart(const QString& partKey, const QString& identifier, const PartBytes& parts);

    QList<ScanFinding> tickedFindings() const;
    // The ticked findings' bytes less their unticked parts.
    qint64 selectedBytes() const;
    // The bytes of the parts unticked inside one finding; a junk part is counted once when both
    // it and its group are unticked.
    qint64 untickedBytes(const QString& identifier) const;

    // The work lists of the cleaning steps.
    QSet<JunkCleanupCategory> selectedJunkCategories() const;
    // Junk items left out of the junk clean: those of an unticked group or unticked themselves.
    QSet<QString> untickedJunkItemIdentifiers() const;
    QSet<QString> selectedDeveloperRuleIdentifiers() const;
    QSet<QString> selectedChatAppIdentifiers() const;
    QList<ScanFinding> selectedHeldFindings() const;
    QSet<ChatMediaAge> selectedChatMediaAges() const;
    QList<TrashFind> selectedTrashFinds() const;
    QList<SelectedLeftover> selectedLeftovers() const;
    qint64 selectedLeftoverBytes() const;

    bool operator==(const SmartScanPlan&) const = default;
};

} // namespace corvane
