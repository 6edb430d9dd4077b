/*
 * Takes removed paths out of whatever Smart Scan result is held, without a new scan. Control
 * enters at forgetRemoved, which looks for a report, then a plan under review, then a single
 * scan's result, and hands on a changed copy instead of editing the held state. For a report or
 * plan, reportWithout first thins the junk result, trash finds and leftovers, then matches the
 * cleanup findings to them by rule identifier. The identifiers of the parts that went are gathered
 * on the way, and the plan branch uses them to clean up its ticks.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkRemovedPaths.h"
#include "tools/smartscan/RemovedParts.h"
#include "tools/smartscan/SelectionIdentifier.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

using Action = SmartScanStateMachine::Action;

// When two findings share a rule identifier the later one wins, because insert keeps one value per
// key.
QHash<QString, ScanFinding> byRule(const QList<ScanFinding>& findings)
{
    QHash<QString, ScanFinding> rules;
    for (const ScanFinding& finding : findings)
        rules.insert(finding.ruleIdentifier, finding);
    return rules;
}

// What went of one trash rule's finds.
struct Gone {
    qint64 bytes = 0;
    qint64 count = 0;
};

} // namespace

// Works on a copy and returns nothing when no part of it changed, so a caller can leave its state
// alone. The detailed lists must be thinned before the cleanup findings, whose new figures are
// read from them.
std::optional<SmartScanReport> SmartScanViewModel::reportWithout(const SmartScanReport& report,
                                                                 const RemovedPaths& removed,
                                                                 QSet<QString>& goneParts) const
{
    if (removed.isEmpty())
        return std::nullopt;
    SmartScanReport kept = report;
    bool changed = false;

    // The junk findings are counted again from what stays of the junk result.
    QHash<QString, ScanFinding> junkBefore;
    QHash<QString, ScanFinding> junkAfter;
    if (report.junk) {
        const QSet<QString> goneItems = junkItemsRemovedElsewhere(*report.junk, removed);
        if (!goneItems.isEmpty()) {
            kept.junk = report.junk->removingItems(goneItems);
            // Both sides are indexed because a rule found before but not after is how an emptied
            // junk finding is recognised further down.
            junkBefore = byRule(junkFindings(*report.junk));
            junkAfter = byRule(junkFindings(*kept.junk));
            goneParts.unite(goneItems);
            changed = true;
        }
    }

    QHash<QString, Gone> trashGone;
    kept.trashFinds.removeIf([&](const TrashFind& find) {
        if (!removed.covers(find.url))
            return false;
        // The entry is created at the first covered find of a rule, so a non-empty map also means
        // that at least one find went.
        Gone& gone = trashGone[find.ruleIdentifier];
        gone.bytes = saturatingAdd(gone.bytes, find.bytes);
        ++gone.count;
        goneParts.insert(find.id);
        return true;
    });
    changed = changed || !trashGone.isEmpty();

    QHash<QString, std::optional<ScanFinding>> leftoversAfter; // by rule; none when nothing stays
    for (AppLeftoverFinding& leftover : kept.leftovers) {
        const qsizetype before = leftover.items.size();
        leftover.items.removeIf([&](const OwnedApplicationItem& item) {
            if (!removed.covers(item.candidate.url))
                return false;
            goneParts.insert(item.candidate.id);
            return true;
        });
        // An untouched leftover gets no entry, so its cleanup finding later keeps its figures.
        if (leftover.items.size() == before)
            continue;
        // This must equal the rule identifier of the matching cleanup finding, or the lookup below
        // misses it.
        const QString rule = selection_prefix::leftover.toString() + leftover.bundleIdentifier;
        leftoversAfter.insert(
            rule, leftover.items.isEmpty() ? std::nullopt : std::optional<ScanFinding>(leftoverFinding(leftover)));
    }
    // Emptied leftovers are dropped only after the loop, which had to note their rules first.
    kept.leftovers.removeIf([](const AppLeftoverFinding& leftover) { return leftover.items.isEmpty(); });
    changed = changed || !leftoversAfter.isEmpty();

    if (const ScanResult* scan = report.cleanup.completedValue() ? &report.cleanup.completedValue()->scan : nullptr) {
        ScanResult findings = withoutRemovedParts(*scan, paths().home(), removed, &goneParts);
        // Comparing before the recount is enough: the recount touches only rules of junk, trash or
        // leftovers that already set the flag.
        changed = changed || findings != *scan;
        // Whether the finding goes, bringing its figures up to date when it stays.
        const auto goes = [&](ScanFinding& finding) {
            const QString& rule = finding.ruleIdentifier;
            if (junkBefore.contains(rule)) {
                const auto after = junkAfter.constFind(rule);
                if (after == junkAfter.cend())
                    return true;
                // Junk figures are replaced by the new count, not reduced by a difference.
                finding.bytes = after->bytes;
                finding.itemCount = after->itemCount;
                return false;
            }
            if (const auto gone = trashGone.constFind(rule); gone != trashGone.cend()) {
                // With finds of 300 and 200 bytes gone, a finding of 900 bytes and 3 items becomes
                // 400 bytes and 1 item. The floor at zero keeps a finding from going negative, and
                // the item count alone, not the bytes, decides whether it goes.
                finding.bytes = std::max<qint64>(0, finding.bytes - gone->bytes);
                finding.itemCount = std::max<qint64>(0, finding.itemCount - gone->count);
                return finding.itemCount == 0;
            }
            // No entry means untouched, an empty optional means that every item went, and a value
            // carries the new figures and explanation.
            if (const auto after = leftoversAfter.constFind(rule); after != leftoversAfter.cend()) {
                if (!after->has_value())
                    return true;
                finding.explanation = (*after)->explanation;
                finding.bytes = (*after)->bytes;
                finding.itemCount = (*after)->itemCount;
            }
            return false;
        };
        QList<ScanFinding> staying;
        staying.reserve(findings.findings.size());
        for (ScanFinding& finding : findings.findings) {
            // The call also writes the new figures into the finding, so it has to come before the
            // move.
            if (!goes(finding))
                staying.append(std::move(finding));
        }
        findings.findings = std::move(staying);
        // A cleanup with no findings left still counts as completed, and the places that could not
        // be read are carried over.
        kept.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
            {std::move(findings), report.cleanup.completedValue()->inaccessibleLocations});
    }
    if (!changed)
        return std::nullopt;
    return kept;
}

// Does nothing during a clean, and the paths are not kept here for later.
void SmartScanViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty() || isCleaning_)
        return;
    QSet<QString> goneParts;
    if (const SmartScanReport* report = state_.report()) {
        if (std::optional<SmartScanReport> kept = reportWithout(*report, removed, goneParts))
            send(Action::replaceReport(std::move(*kept)));
        // The report pointer leads into state_, so nothing reads it after the send.
        return;
    }
    if (const SmartScanPlan* reviewed = reviewedPlan()) {
        std::optional<SmartScanReport> kept = reportWithout(reviewed->report, removed, goneParts);
        if (!kept)
            return;
        SmartScanPlan plan = *reviewed;
        plan.report = std::move(*kept);
        // A finding that went takes its tick along; an unticked part that went counts no more.
        QSet<QString> listed;
        for (const ScanFinding& finding : plan.report.cleanupFindings())
            listed.insert(finding.ruleIdentifier);
        // Ticks can only shrink here: ticked a and b with b and c listed leaves b, and c does not
        // become ticked.
        plan.selectedCleanupRuleIdentifiers.intersect(listed);
        // The gone parts are not sorted by rule, so each entry is checked against all of them.
        // Unticked p1 and p2 with p1 gone leaves p2; an entry left empty is erased. As erase
        // returns the next position, only the other branch advances.
        for (auto it = plan.untickedParts.begin(); it != plan.untickedParts.end();) {
            for (const QString& part : std::as_const(goneParts))
                it->remove(part);
            if (it->isEmpty() || !listed.contains(it.key()))
                it = plan.untickedParts.erase(it);
            else
                ++it;
        }
        publishPlan(std::move(plan));
        return;
    }
    // Only finished single scans are handled; the partial result of a cancelled or failed scan
    // stays as it is.
    const ScanResult* shown = state_.completedResult();
    if (!shown && state_.limitedResult())
        shown = &state_.limitedResult()->result;
    if (!shown)
        return;
    ScanResult kept = withoutRemovedParts(*shown, paths().home(), removed);
    // An equal result is not sent, which spares a replacement that changes nothing.
    if (kept != *shown)
        send(Action::replaceResult(std::move(kept)));
}

} // namespace corvane
