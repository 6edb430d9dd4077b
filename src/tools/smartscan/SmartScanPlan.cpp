/*
 * Keeps the ticks of a reviewed report consistent and derives from them the bytes and the lists of
 * what to clean. A finding's tick and the exceptions inside it are stored apart, so reading a
 * selection means taking the ticked findings and then leaving out their unticked parts. The lists
 * go through the report's own findings, so a ticked identifier that the report lacks has no
 * effect. Junk needs extra care: groups and their items are keys in the same map, and an item can
 * be unticked by its own key, by its group's or by both.
 */
#include "tools/smartscan/SmartScanPlan.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/FindingSelectionReading.h"
#include "tools/smartscan/SelectionIdentifier.h"

namespace corvane {

namespace {

using PartBytes = SmartScanPlan::PartBytes;

// The category result a "junk." identifier stands for, when the report's junk result has it.
const JunkCleanupCategoryResult* junkCategoryResult(const SmartScanReport& report, const QString& identifier)
{
    // Null covers three cases: no junk result, an identifier of another kind, and a category the
    // result lacks. Callers then treat the parts as plain, non-overlapping ones. A result that is
    // found points into the report and lives no longer than it.
    if (!report.junk)
        return nullptr;
    const std::optional<JunkCleanupCategory> category = junkCategoryOfSelectionIdentifier(identifier);
    if (!category)
        return nullptr;
    for (const JunkCleanupCategoryResult& result : report.junk->categories) {
        if (result.category == *category)
            return &result;
    }
    return nullptr;
}

// A junk finding records groups and the items inside them as parts alike. Ticking it through
// one part must not leave that part unticked through its group, or the group's items
// unticked when the part is the group.
void dropOverlappingJunkParts(PartBytes& entry, const QString& partKey, const JunkCleanupCategoryResult& categoryResult)
{
    // Take group G with items a and b. Ticking through a leaves G and b in the entry, and G must
    // go or it would still cover a. Ticking through G must drop both a and b.
    for (const JunkCleanupGroup& group : categoryResult.groups) {
        for (const JunkCleanupItem& item : group.items) {
            if (group.id == partKey)
                entry.remove(item.id);
            else if (item.id == partKey)
                entry.remove(group.id);
        }
    }
}

// Whether nothing of a junk finding is left ticked: every item its parts reach is unticked on
// its own or through its group. Counting keys would miss an item unticked both ways. Parts
// that reach no item of the category are counted as other findings' parts are.
bool junkFindingIsWhollyUnticked(const PartBytes& entry, const PartBytes& parts,
                                 const JunkCleanupCategoryResult& categoryResult)
{
    // For group G with items a and b, the parts are three keys. An entry with G alone has one key,
    // yet both items are unticked, so the finding is wholly unticked.
    bool reachesAnItem = false;
    for (const JunkCleanupGroup& group : categoryResult.groups) {
        const bool groupIsPart = parts.contains(group.id);
        for (const JunkCleanupItem& item : group.items) {
            // An item that the given parts do not reach is passed over, so it cannot keep the
            // finding ticked.
            if (!groupIsPart && !parts.contains(item.id))
                continue;
            reachesAnItem = true;
            if (!entry.contains(item.id) && !entry.contains(group.id))
                return false;
        }
    }
    return reachesAnItem || entry.size() >= parts.size();
}

QSet<QString> tickedIdentifiers(const SmartScanPlan& plan)
{
    // Made into a set for the lists that start from finds, leftovers or categories and look each
    // one up.
    QSet<QString> identifiers;
    for (const ScanFinding& finding : plan.tickedFindings())
        identifiers.insert(finding.ruleIdentifier);
    return identifiers;
}

} // namespace

SmartScanPlan SmartScanPlan::openingReview(SmartScanReport report)
{
    SmartScanPlan plan;
    plan.report = std::move(report);
    // Read from the plan's report, since the parameter has been moved from. No parts are recorded,
    // so a finding ticked here starts whole.
    for (const ScanFinding& finding : plan.report.cleanupFindings()) {
        if (isTickedByDefault(finding))
            plan.selectedCleanupRuleIdentifiers.insert(finding.ruleIdentifier);
    }
    return plan;
}

bool SmartScanPlan::isTickable(const QString& identifier) const
{
    for (const ScanFinding& finding : report.cleanupFindings()) {
        if (finding.ruleIdentifier == identifier && !finding.opens)
            return true;
    }
    return false;
}

QSet<QString> SmartScanPlan::tickableIdentifiers() const
{
    QSet<QString> tickable;
    // Has to apply the same test as isTickable, or ticking many at once would accept other
    // findings than ticking one.
    for (const ScanFinding& finding : report.cleanupFindings()) {
        if (!finding.opens)
            tickable.insert(finding.ruleIdentifier);
    }
    return tickable;
}

bool SmartScanPlan::toggleFinding(const QString& identifier)
{
    if (!isTickable(identifier))
        return false;
    // Removing reports whether the identifier was there, so one call both tests the tick and
    // clears it. A partly ticked finding is thus unticked whole first, and the next toggle ticks
    // all of it.
    if (!selectedCleanupRuleIdentifiers.remove(identifier))
        selectedCleanupRuleIdentifiers.insert(identifier);
    untickedParts.remove(identifier);
    return true;
}

void SmartScanPlan::togglePart(const QString& partKey, const QString& identifier, const PartBytes& parts)
{
    // With plain parts p, q and r: ticking p in an unticked finding records q and r; ticking q
    // leaves r; unticking q and then p records all three, and the finding itself becomes unticked.
    const JunkCleanupCategoryResult* categoryResult = junkCategoryResult(report, identifier);
    if (!selectedCleanupRuleIdentifiers.contains(identifier)) {
        // Ticked with only this part.
        selectedCleanupRuleIdentifiers.insert(identifier);
        PartBytes entry = parts;
        entry.remove(partKey);
        if (categoryResult)
            dropOverlappingJunkParts(entry, partKey, *categoryResult);
        untickedParts.insert(identifier, entry);
    } else if (auto entry = untickedParts.find(identifier); entry != untickedParts.end() && entry->contains(partKey)) {
        entry->remove(partKey);
    } else {
        // Creates the entry when this is the first part unticked. The bytes are stored with the
        // key so that totals need no lookup later; a part missing from the given ones counts as 0.
        untickedParts[identifier].insert(partKey, parts.value(partKey, 0));
    }

    const auto entry = untickedParts.constFind(identifier);
    if (entry == untickedParts.cend())
        return;
    const bool whollyUnticked =
        categoryResult ? junkFindingIsWhollyUnticked(*entry, parts, *categoryResult) : entry->size() >= parts.size();
    // Tick and entry go together, so an unticked finding keeps no parts behind.
    if (whollyUnticked) {
        selectedCleanupRuleIdentifiers.remove(identifier);
        untickedParts.remove(identifier);
    } else if (entry->isEmpty()) {
        // No exception is left, so the finding is ticked whole, as happens when its only part is
        // ticked. An empty entry would make this plan compare unequal to one with the same ticks.
        untickedParts.remove(identifier);
    }
}

QList<ScanFinding> SmartScanPlan::tickedFindings() const
{
    QList<ScanFinding> ticked;
    for (const ScanFinding& finding : report.cleanupFindings()) {
        if (selectedCleanupRuleIdentifiers.contains(finding.ruleIdentifier))
            ticked.append(finding);
    }
    return ticked;
}

qint64 SmartScanPlan::selectedBytes() const
{
    qint64 total = 0;
    // Subtracted finding by finding: 100 bytes with 30 unticked add 70.
    for (const ScanFinding& finding : tickedFindings())
        total = saturatingAdd(total, saturatingSubtract(finding.bytes, untickedBytes(finding.ruleIdentifier)));
    return total;
}

qint64 SmartScanPlan::untickedBytes(const QString& identifier) const
{
    const auto entry = untickedParts.constFind(identifier);
    if (entry == untickedParts.cend())
        return 0;
    // An item whose group is unticked too is inside the group's bytes already.
    QSet<QString> insideUntickedGroups;
    // If group G holds 50 bytes and its item a 20, unticking both must count 50, not 70. For
    // findings that are not junk the set stays empty and every part counts.
    if (const JunkCleanupCategoryResult* categoryResult = junkCategoryResult(report, identifier)) {
        for (const JunkCleanupGroup& group : categoryResult->groups) {
            if (!entry->contains(group.id))
                continue;
            for (const JunkCleanupItem& item : group.items)
                insideUntickedGroups.insert(item.id);
        }
    }
    qint64 total = 0;
    for (auto part = entry->cbegin(); part != entry->cend(); ++part) {
        if (!insideUntickedGroups.contains(part.key()))
            total = saturatingAdd(total, part.value());
    }
    return total;
}

QSet<JunkCleanupCategory> SmartScanPlan::selectedJunkCategories() const
{
    QSet<JunkCleanupCategory> categories;
    // A partly ticked category is included whole; the items to spare travel separately as the
    // unticked junk items.
    for (const ScanFinding& finding : tickedFindings()) {
        if (const std::optional<JunkCleanupCategory> category =
                junkCategoryOfSelectionIdentifier(finding.ruleIdentifier))
            categories.insert(*category);
    }
    return categories;
}

QSet<QString> SmartScanPlan::untickedJunkItemIdentifiers() const
{
    QSet<QString> identifiers;
    if (!report.junk)
        return identifiers;
    const QSet<QString> ticked = tickedIdentifiers(*this);
    for (const JunkCleanupCategoryResult& categoryResult : report.junk->categories) {
        const QString key = junkSelectionIdentifier(categoryResult.category);
        const PartBytes entry = untickedParts.value(key);
        // Categories that are not ticked, or are ticked whole, have nothing to leave out.
        if (!ticked.contains(key) || entry.isEmpty())
            continue;
        // Only the items reached through groups count.
        for (const JunkCleanupGroup& group : categoryResult.groups) {
            // An unticked group is spelled out as its items, because the result holds item
            // identifiers only.
            for (const JunkCleanupItem& item : group.items) {
                if (entry.contains(group.id) || entry.contains(item.id))
                    identifiers.insert(item.id);
            }
        }
    }
    return identifiers;
}

QSet<QString> SmartScanPlan::selectedDeveloperRuleIdentifiers() const
{
    QSet<QString> identifiers;
    for (const ScanFinding& finding : tickedFindings()) {
        // Tested again because the ticked findings are matched by identifier alone, and the set of
        // ticks can be changed from outside.
        if (!finding.opens
            && selectionIdentifierFamily(finding.ruleIdentifier) == SelectionIdentifierFamily::developerFiles)
            identifiers.insert(finding.ruleIdentifier);
    }
    return identifiers;
}

QSet<QString> SmartScanPlan::selectedChatAppIdentifiers() const
{
    QSet<QString> identifiers;
    for (const ScanFinding& finding : tickedFindings()) {
        // The dereference relies on the family test just before it.
        if (selectionIdentifierFamily(finding.ruleIdentifier) == SelectionIdentifierFamily::chatAppCaches)
            identifiers.insert(*selectionIdentifierRest(finding.ruleIdentifier, selection_prefix::chatApp));
    }
    return identifiers;
}

QList<ScanFinding> SmartScanPlan::selectedHeldFindings() const
{
    QList<ScanFinding> held;
    for (const ScanFinding& finding : tickedFindings()) {
        if (finding.ruleIdentifier.startsWith(selection_prefix::held))
            held.append(finding);
    }
    return held;
}

QSet<ChatMediaAge> SmartScanPlan::selectedChatMediaAges() const
{
    QSet<ChatMediaAge> ages;
    for (const ScanFinding& finding : tickedFindings()) {
        if (const std::optional<ChatMediaAge> age = chatMediaAgeFromRuleIdentifier(finding.ruleIdentifier))
            ages.insert(*age);
    }
    return ages;
}

QList<TrashFind> SmartScanPlan::selectedTrashFinds() const
{
    const QSet<QString> ticked = tickedIdentifiers(*this);
    QList<TrashFind> finds;
    for (const TrashFind& find : report.trashFinds) {
        // Several finds can share one finding's identifier, so each is also checked by its own id,
        // which is its part key.
        if (ticked.contains(find.ruleIdentifier) && !untickedParts.value(find.ruleIdentifier).contains(find.id))
            finds.append(find);
    }
    return finds;
}

QList<SelectedLeftover> SmartScanPlan::selectedLeftovers() const
{
    const QSet<QString> ticked = tickedIdentifiers(*this);
    QList<SelectedLeftover> selected;
    for (const AppLeftoverFinding& leftover : report.leftovers) {
        // This key must match the finding's rule identifier exactly, since both the tick and the
        // unticked parts are looked up by it.
        const QString key = selection_prefix::leftover.toString() + leftover.bundleIdentifier;
        if (!ticked.contains(key))
            continue;
        const PartBytes unticked = untickedParts.value(key);
        QList<OwnedApplicationItem> items;
        for (const OwnedApplicationItem& item : leftover.items) {
            if (!unticked.contains(item.candidate.id))
                items.append(item);
        }
        // An app with no ticked item is left out, so the clean gets no finding without work. For
        // the others the finding is kept whole and only the item list is narrowed.
        if (!items.isEmpty())
            selected.append({leftover, items});
    }
    return selected;
}

qint64 SmartScanPlan::selectedLeftoverBytes() const
{
    qint64 total = 0;
    // Summed from the ticked items' allocated sizes, not from the finding's total, so unticked
    // items need no subtraction.
    for (const SelectedLeftover& leftover : selectedLeftovers()) {
        for (const OwnedApplicationItem& item : leftover.items)
            total = saturatingAdd(total, item.candidate.allocatedSize);
    }
    return total;
}

} // namespace corvane
