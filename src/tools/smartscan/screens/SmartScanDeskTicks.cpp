/*
 * Works out what the results desk shows as ticked, and how many bytes that makes, from a report,
 * the selected identifiers and the parts unticked inside them. `of` builds the value from the scan
 * state; the tick-state and byte methods then read it without changing it, with sums that saturate
 * instead of overflowing. For the contents of a finding, insideParts asks the junk, leftover and
 * trash helpers in turn, where nullopt means "not mine, ask the next", and ends with the
 * breakdowns.
 */
#include "tools/smartscan/screens/SmartScanDeskTicks.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/applications/ApplicationDataCategory.h"
#include "tools/junk/JunkPaths.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <algorithm>

namespace corvane {

namespace {

QString lastComponent(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text. A path that ends in
    // a slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString parentFolder(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Covers two cases at once: a slash at 0 ("/file") and no slash at all (-1) both give "/".
    // "/a/b" has its last slash at 2 and gives "/a".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The folder's path from "~" when it lies in the home folder. Only a leading home counts: a
// path that merely contains the home's text elsewhere is shown as it is.
QString shortPath(const QString& folder, const QString& home)
{
    if (home.isEmpty())
        return folder;
    // The home folder itself is settled here, with both sides standardized first; folders below it
    // are left to junkDisplayPath.
    if (junk::standardizedPath(folder) == junk::standardizedPath(home))
        return QStringLiteral("~");
    return junkDisplayPath(folder, home);
}

// "1 item", "0 items", "1204 items": a plain number, no grouping.
QString itemCount(qint64 count)
{
    return countedNoun(count, QStringLiteral("item"), QStringLiteral("items"));
}

InsidePart::Icon fileOrFolder(bool isFolder, const QString& path)
{
    // Only the last component is searched for an extension, so a dot in the name of a parent
    // folder can't take part.
    return isFolder ? InsidePart::Icon::folder() : InsidePart::Icon::file(junk::pathExtension(lastComponent(path)));
}

// The sort is stable, so parts of equal size keep the order they were appended in and don't swap
// places between draws.
void sortLargestFirst(QList<InsidePart>& parts)
{
    std::stable_sort(parts.begin(), parts.end(),
                     [](const InsidePart& left, const InsidePart& right) { return left.bytes > right.bytes; });
}

// Folds a whole group into one part: file counts and reclaimable bytes are summed, and the newest
// modification date of its items is kept.
InsidePart groupPart(const JunkCleanupGroup& group)
{
    InsidePart part;
    part.id = group.id;
    part.name = group.displayName;
    qint64 files = 0;
    for (const JunkCleanupItem& item : group.cleanableItems) {
        files = saturatingAdd(files, item.fileCount);
        part.bytes = saturatingAdd(part.bytes, item.reclaimableBytes());
        const QDateTime modified = item.modificationDate.toDateTime();
        // The first item's date is taken whatever it is, because nothing is set yet; later ones
        // replace it only when they are newer.
        if (!part.modified || modified > *part.modified)
            part.modified = modified;
    }
    // The fallback counts files, not list entries: two items of 3 and 4 files read "7 items".
    part.detail = group.subtitle ? *group.subtitle : itemCount(files);
    // Several items have no single location, so the part gets a url only when the group holds
    // exactly one.
    if (group.cleanableItems.size() == 1)
        part.url = group.cleanableItems.first().url;
    part.icon =
        group.ownerBundleIdentifier ? InsidePart::Icon::app(*group.ownerBundleIdentifier) : InsidePart::Icon::folder();
    return part;
}

InsidePart itemPart(const JunkCleanupItem& item)
{
    // The values are positional, in the order id, name, detail, bytes, url, icon, modified. A
    // field added in the middle of InsidePart would shift them here and in the other brace lists
    // below.
    return {item.id,
            item.displayName,
            item.displayPath,
            item.reclaimableBytes(),
            item.url,
            fileOrFolder(item.isDirectory, item.url),
            item.modificationDate.toDateTime()};
}

// Rule 1: none when the identifier is no junk category the report's junk result holds.
std::optional<QList<InsidePart>> junkParts(const SmartScanReport& report, const QString& identifier)
{
    const std::optional<JunkCleanupCategory> category = junkCategoryOfSelectionIdentifier(identifier);
    if (!category || !report.junk)
        return std::nullopt;
    const auto result = std::find_if(
        report.junk->categories.cbegin(), report.junk->categories.cend(),
        [&category](const JunkCleanupCategoryResult& categoryResult) { return categoryResult.category == *category; });
    if (result == report.junk->categories.cend())
        return std::nullopt;

    // A chat app's caches are shown with the chat apps instead.
    QList<const JunkCleanupGroup*> kept;
    // `kept` holds pointers into the report's own groups. They stay valid because the report is
    // const here and outlives this function.
    for (const JunkCleanupGroup& group : result->groups) {
        // Has to come before the owner lookup, which calls first() and so needs a non-empty list.
        if (group.cleanableItems.isEmpty())
            continue;
        // The group's own owner wins; without one, the owner of its first item stands for the
        // whole group.
        const std::optional<QString> owner = group.ownerBundleIdentifier
            ? group.ownerBundleIdentifier
            : group.cleanableItems.first().ownerBundleIdentifier;
        if (!ChatMediaScanner::chatApp(owner))
            kept.append(&group);
    }
    QList<InsidePart> parts;
    // The choice depends on the groups left after the chat apps are dropped. Two or more give one
    // part per group, largest first; a single one is opened into its items, which stay in the
    // report's order.
    if (kept.size() >= 2) {
        for (const JunkCleanupGroup* group : kept)
            parts.append(groupPart(*group));
        sortLargestFirst(parts);
    } else if (kept.size() == 1) {
        for (const JunkCleanupItem& item : kept.first()->cleanableItems)
            parts.append(itemPart(item));
    }
    // With every group dropped this is an empty list, not nullopt, so insideParts stops here and
    // doesn't fall back to the breakdowns.
    return parts;
}

// Rule 2: none when no removed app of the report has the identifier.
std::optional<QList<InsidePart>> leftoverParts(const SmartScanReport& report, const QString& identifier,
                                               const QString& home)
{
    const std::optional<QString> bundleIdentifier = selectionIdentifierRest(identifier, selection_prefix::leftover);
    if (!bundleIdentifier)
        return std::nullopt;
    const auto leftover = std::find_if(
        report.leftovers.cbegin(), report.leftovers.cend(),
        [&bundleIdentifier](const AppLeftoverFinding& entry) { return entry.bundleIdentifier == *bundleIdentifier; });
    if (leftover == report.leftovers.cend())
        return std::nullopt;
    QList<InsidePart> parts;
    // The detail joins the category's name and the shortened parent folder. A removed app without
    // items still counts as found and gives an empty list.
    for (const OwnedApplicationItem& item : leftover->items) {
        const ApplicationFileCandidate& candidate = item.candidate;
        parts.append(
            {candidate.id, lastComponent(candidate.url),
             displayName(item.category) + QStringLiteral(" \u00B7 ") + shortPath(parentFolder(candidate.url), home),
             candidate.allocatedSize, candidate.url,
             item.category == ApplicationDataCategory::preferences ? InsidePart::Icon::file(QStringLiteral("plist"))
                                                                   : InsidePart::Icon::folder(),
             std::nullopt});
    }
    sortLargestFirst(parts);
    return parts;
}

// Rule 3: none when no trash find has the identifier.
std::optional<QList<InsidePart>> trashParts(const SmartScanReport& report, const QString& identifier,
                                            const QString& home)
{
    QList<InsidePart> parts;
    for (const TrashFind& find : report.trashFinds) {
        // Several finds may share one rule identifier; each becomes its own part, so all of them
        // are gone through.
        if (find.ruleIdentifier != identifier)
            continue;
        parts.append({find.id, lastComponent(find.url), shortPath(parentFolder(find.url), home), find.bytes, find.url,
                      fileOrFolder(find.isFolder, find.url), find.modified});
    }
    // No match and no parts are the same thing here, so nullopt passes the finding on to its
    // breakdowns.
    if (parts.isEmpty())
        return std::nullopt;
    sortLargestFirst(parts);
    return parts;
}

// The last resort of insideParts, so it returns a plain list; a finding without breakdowns has
// nothing inside. A breakdown has neither url nor date.
QList<InsidePart> breakdownParts(const ScanFinding& finding)
{
    QList<InsidePart> parts;
    for (const DeveloperCleanupBreakdown& breakdown : finding.breakdowns) {
        parts.append({breakdown.id, breakdown.displayName, itemCount(breakdown.itemCount), breakdown.bytes,
                      std::nullopt, InsidePart::Icon::folder(), std::nullopt});
    }
    sortLargestFirst(parts);
    return parts;
}

} // namespace

SmartScanDeskTicks::SmartScanDeskTicks(SmartScanReport report, QSet<QString> selected,
                                       QHash<QString, PartBytes> untickedParts, QString homePath)
    : homePath_(std::move(homePath))
{
    // Only these three fields of the plan are filled; the rest keep their defaults, so plan_
    // serves for reading ticks and not as a complete plan.
    plan_.report = std::move(report);
    plan_.selectedCleanupRuleIdentifiers = std::move(selected);
    plan_.untickedParts = std::move(untickedParts);
}

SmartScanDeskTicks SmartScanDeskTicks::of(const SmartScanState& state, QString homePath)
{
    // The plan is asked for first, so the user's own ticks take precedence over the low-risk
    // default below.
    if (const SmartScanPlan* plan = state.plan())
        return SmartScanDeskTicks(plan->report, plan->selectedCleanupRuleIdentifiers, plan->untickedParts,
                                  std::move(homePath));
    if (const SmartScanReport* report = state.report()) {
        // Before the review opens: what it will open with, as far as the risk goes.
        QSet<QString> lowRisk;
        for (const ScanFinding& finding : report->cleanupFindings()) {
            if (finding.risk == CleanupRisk::low)
                lowRisk.insert(finding.ruleIdentifier);
        }
        return SmartScanDeskTicks(*report, lowRisk, {}, std::move(homePath));
    }
    // With neither plan nor report the ticks stay default-constructed, but the home path is still
    // kept.
    SmartScanDeskTicks none;
    none.homePath_ = std::move(homePath);
    return none;
}

SmartScanFindingClass SmartScanDeskTicks::findingClass(const ScanFinding& finding)
{
    // Tested before the identifier: a finding with a route is ownTool even when its identifier
    // starts with "held.".
    if (finding.opens)
        return SmartScanFindingClass::ownTool;
    if (const std::optional<QString> owner = selectionIdentifierRest(finding.ruleIdentifier, selection_prefix::held))
        return ChatMediaScanner::chatApp(owner) ? SmartScanFindingClass::chatApp : SmartScanFindingClass::heldApp;
    if (finding.ruleIdentifier.startsWith(selection_prefix::chatApp)
        || chatMediaAgeFromRuleIdentifier(finding.ruleIdentifier))
        return SmartScanFindingClass::chatApp;
    return SmartScanFindingClass::ordinary;
}

bool SmartScanDeskTicks::isTickable(const ScanFinding& finding)
{
    return !finding.opens && !finding.ruleIdentifier.startsWith(selection_prefix::held);
}

QSet<QString> SmartScanDeskTicks::tickableIdentifiers(const QList<ScanFinding>& findings)
{
    QSet<QString> identifiers;
    for (const ScanFinding& finding : findings) {
        if (isTickable(finding))
            identifiers.insert(finding.ruleIdentifier);
    }
    return identifiers;
}

// The selection decides first: a finding that isn't selected is off even if unticked parts are
// still recorded for it.
DeskTickState SmartScanDeskTicks::findingTickState(const ScanFinding& finding) const
{
    if (!selected().contains(finding.ruleIdentifier))
        return DeskTickState::off;
    const auto entry = untickedParts().constFind(finding.ruleIdentifier);
    return entry != untickedParts().cend() && !entry->isEmpty() ? DeskTickState::mixed : DeskTickState::on;
}

DeskTickState SmartScanDeskTicks::folderTickState(const QList<ScanFinding>& findings) const
{
    // Counted finding by finding, without a set of the identifiers: every folder row is made
    // again on each tick. An identifier listed twice counts twice on both sides, so the state
    // is the same.
    qsizetype tickable = 0;
    qsizetype ticked = 0;
    bool holdsUntickedParts = false;
    for (const ScanFinding& finding : findings) {
        if (!isTickable(finding))
            continue;
        ++tickable;
        if (selected().contains(finding.ruleIdentifier))
            ++ticked;
        holdsUntickedParts = holdsUntickedParts || untickedParts().contains(finding.ruleIdentifier);
    }
    // Comes before the mixed test, so recorded parts of unticked findings can't make a folder with
    // nothing ticked look mixed.
    if (ticked == 0)
        return DeskTickState::off;
    // With two ordinary findings and one "held." finding, tickable is 2. One ordinary tick gives 1
    // < 2, so mixed; two give on, unless one has an entry of unticked parts.
    if (ticked < tickable || holdsUntickedParts)
        return DeskTickState::mixed;
    return DeskTickState::on;
}

// Doesn't ask whether the finding is selected; folderTickedBytes does that before calling. A
// finding of 500 bytes with 200 unticked gives 300.
qint64 SmartScanDeskTicks::tickedBytes(const ScanFinding& finding) const
{
    return saturatingSubtract(finding.bytes, plan_.untickedBytes(finding.ruleIdentifier));
}

// Goes by the selection alone, while folderTickState skips findings that aren't tickable. A folder
// whose only ticked finding is a "held." one of 500 bytes is therefore off, yet has 500 ticked
// bytes.
qint64 SmartScanDeskTicks::folderTickedBytes(const QList<ScanFinding>& findings) const
{
    qint64 total = 0;
    for (const ScanFinding& finding : findings) {
        if (selected().contains(finding.ruleIdentifier))
            total = saturatingAdd(total, tickedBytes(finding));
    }
    return total;
}

qint64 SmartScanDeskTicks::totalBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : report().cleanupFindings())
        total = saturatingAdd(total, finding.bytes);
    return total;
}

// Runs over the same findings as totalBytes, so the two figures can be set against each other as a
// share.
qint64 SmartScanDeskTicks::totalTickedBytes() const
{
    return folderTickedBytes(report().cleanupFindings());
}

QList<InsidePart> SmartScanDeskTicks::insideParts(const ScanFinding& finding) const
{
    const QString& identifier = finding.ruleIdentifier;
    if (std::optional<QList<InsidePart>> parts = junkParts(report(), identifier))
        return *parts;
    if (std::optional<QList<InsidePart>> parts = leftoverParts(report(), identifier, homePath_))
        return *parts;
    if (std::optional<QList<InsidePart>> parts = trashParts(report(), identifier, homePath_))
        return *parts;
    return breakdownParts(finding);
}

SmartScanDeskTicks::PartBytes SmartScanDeskTicks::partBytes(const QList<InsidePart>& parts)
{
    PartBytes bytes;
    for (const InsidePart& part : parts) {
        // operator[] starts a new id at 0, so parts that share an id add up instead of replacing
        // each other: 100 and 50 give 150.
        qint64& sum = bytes[part.id];
        sum = saturatingAdd(sum, part.bytes);
    }
    return bytes;
}

} // namespace corvane
