#pragma once

#include "tools/smartscan/SmartScanPlan.h"
#include "tools/smartscan/screens/InsidePart.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

class SmartScanState;

// The look of a tick box, in the order of LFCheckbox's states (Off, On, Mixed).
enum class DeskTickState { off, on, mixed };

// How the desk treats a finding, told by its selection identifier and its route.
enum class SmartScanFindingClass {
    ownTool, // chosen in another tool: no tick on the desk and nothing inside
    heldApp, // "held." and an owner that is no known chat app: ticked one by one
    chatApp, // "chatapp.", chat media, or "held." with a chat app as owner
    ordinary,
};

// The ticks of the results desk as it is drawn: the report, the ticked selection identifiers
// and, inside ticked findings, the parts the user unticked with their bytes. Everything is a
// pure function of those; nothing touches the disk and nothing is stored between draws.
class SmartScanDeskTicks {
public:
    using PartBytes = SmartScanPlan::PartBytes;

    SmartScanDeskTicks() = default;
    // `homePath` is what short paths of parts begin "~" for.
    SmartScanDeskTicks(SmartScanReport report, QSet<QString> selected, QHash<QString, PartBytes> untickedParts,
                       QString homePath);
    // What the desk is given for the state: a review's plan as it stands; a finished report
    // with every low-risk finding ticked and no part unticked; nothing otherwise.
    static SmartScanDeskTicks of(const SmartScanState& state, QString homePath);

    const SmartScanReport& report() const { return plan_.report; }
    const QSet<QString>& selected() const { return plan_.selectedCleanupRuleIdentifiers; }
    const QHash<QString, PartBytes>& untickedParts() const { return plan_.untickedParts; }
    const QString& homePath() const { return homePath_; }

    static SmartScanFindingClass findingClass(const ScanFinding& finding);
    // Not chosen in another tool and not an open app's: a folder tick covers it.
    static bool isTickable(const ScanFinding& finding);
    static QSet<QString> tickableIdentifiers(const QList<ScanFinding>& findings);

    // Off when not ticked; mixed when some of its parts are unticked; on otherwise.
    DeskTickState findingTickState(const ScanFinding& finding) const;
    // Off without tickable findings or with none of them ticked, mixed with some ticked or any
    // of them holding an entry of unticked parts (even an empty one), on otherwise.
    DeskTickState folderTickState(const QList<ScanFinding>& findings) const;
    // The finding's bytes less its unticked parts.
    qint64 tickedBytes(const ScanFinding& finding) const;
    // The ticked bytes of the findings that are ticked, open apps' included.
    qint64 folderTickedBytes(const QList<ScanFinding>& findings) const;
    // Every finding of the report's cleanup result.
    qint64 totalBytes() const;
    qint64 totalTickedBytes() const;

    // What is inside the finding, by the first rule that applies: the kept groups (or the one
    // kept group's items) of its junk category, the items of its removed app, the trash finds
    // of its identifier, else its breakdowns. Largest first where the list is sorted; stable.
    QList<InsidePart> insideParts(const ScanFinding& finding) const;
    // The bytes of every part of the finding by id, what a part tick hands over.
    static PartBytes partBytes(const QList<InsidePart>& parts);

private:
    SmartScanPlan plan_;
    QString homePath_;
};

} // namespace corvane
