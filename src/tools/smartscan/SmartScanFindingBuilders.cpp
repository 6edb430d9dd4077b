/*
 * Turns raw scan results into the findings a Smart Scan lists. junkFindings makes one finding per
 * junk category, then appends those for chat apps and for held apps. Chat app items are left out
 * of the category totals and tallied per app, so no byte is counted in both. Each finding gets a
 * rule identifier built from a selection prefix, which later tells what it stands for.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/SmartScanJunkCategories.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

const QString systemJunkPlace = QStringLiteral("System Junk");
const QString separator = QStringLiteral(" \u00B7 ");

// Must agree with the owner test in chatAppFindings: an item that passes here is skipped by its
// category and is expected to be tallied there.
bool belongsToChatApp(const JunkCleanupItem& item)
{
    return item.ownerBundleIdentifier && ChatMediaScanner::chatApp(item.ownerBundleIdentifier);
}

CleanupRisk junkCategoryRisk(JunkCleanupCategory category)
{
    // Categories not named here fall to low, so a new category that needs more care must be added
    // to the list above the default.
    switch (category) {
    case JunkCleanupCategory::systemLogs:
    case JunkCleanupCategory::brokenLoginItems:
    case JunkCleanupCategory::trash:
        return CleanupRisk::moderate;
    default:
        return CleanupRisk::low;
    }
}

QString leftoverLabel(ApplicationDataCategory category)
{
    switch (category) {
    case ApplicationDataCategory::application:
        return QStringLiteral("Application");
    case ApplicationDataCategory::applicationSupport:
        return QStringLiteral("Application Support");
    case ApplicationDataCategory::cache:
        return QStringLiteral("Cache");
    case ApplicationDataCategory::container:
        return QStringLiteral("Container");
    case ApplicationDataCategory::groupContainer:
        return QStringLiteral("Group Container");
    case ApplicationDataCategory::preferences:
        return QStringLiteral("Preferences");
    case ApplicationDataCategory::savedState:
        return QStringLiteral("Saved State");
    case ApplicationDataCategory::webKit:
        return QStringLiteral("Web Data");
    case ApplicationDataCategory::httpStorage:
        return QStringLiteral("HTTP Storage");
    case ApplicationDataCategory::cookies:
        return QStringLiteral("Cookies");
    case ApplicationDataCategory::logs:
        return QStringLiteral("Logs");
    case ApplicationDataCategory::applicationScripts:
        return QStringLiteral("Application Scripts");
    case ApplicationDataCategory::launchAgent:
        return QStringLiteral("Launch Agent");
    }
    // Reached only by a value outside the cases above. There is no default, so a compiler can warn
    // when a new category lacks a label.
    return {};
}

// How many labels a leftover's explanation names.
constexpr qsizetype namedLeftoverKinds = 3;

} // namespace

QString SmartScanViewModel::liveExplanation()
{
    return QStringLiteral("Still looking\u2026");
}

// The category findings keep the order of the scan result. Chat app and held app findings follow
// as two blocks, each sorted by size on its own, so the whole list is not in size order.
QList<ScanFinding> SmartScanViewModel::junkFindings(const JunkCleanupScanResult& result) const
{
    QList<ScanFinding> findings;
    for (const JunkCleanupCategoryResult& categoryResult : result.categories) {
        if (!isSmartScanJunkCategory(categoryResult.category))
            continue;
        // A chat app's items are counted by its own finding, or by none when it holds too little.
        qint64 bytes = 0;
        qint64 itemCount = 0;
        for (const JunkCleanupItem& item : categoryResult.cleanableItems) {
            if (belongsToChatApp(item))
                continue;
            bytes = saturatingAdd(bytes, item.reclaimableBytes());
            ++itemCount;
        }
        // Also drops a category whose cleanable bytes all belong to chat apps: with 300 bytes in
        // chat items and none elsewhere, `bytes` is still 0 here.
        if (bytes <= 0)
            continue;
        const JunkCleanupCategory category = categoryResult.category;
        ScanFinding finding;
        finding.name = title(category);
        finding.category = systemJunkPlace;
        finding.explanation = subtitle(category);
        finding.possibleEffect = possibleEffect(category);
        finding.bytes = bytes;
        finding.itemCount = itemCount;
        finding.risk = junkCategoryRisk(category);
        finding.ruleIdentifier = junkSelectionIdentifier(category);
        findings.append(std::move(finding));
    }
    findings.append(chatAppFindings(result));
    findings.append(heldAppFindings(result));
    return findings;
}

// Gathers an app's items across all Smart Scan categories before judging its size, so caches
// spread over several categories count together and give one finding.
QList<ScanFinding> SmartScanViewModel::chatAppFindings(const JunkCleanupScanResult& result)
{
    struct Tally {
        QString bundleIdentifier;
        qint64 bytes = 0;
        qint64 files = 0;
    };
    QList<Tally> tallies; // in order of first appearance
    // Holds positions in `tallies`, not pointers, because appending may move the elements. The
    // positions hold only until the list is filtered and sorted below.
    QHash<QString, qsizetype> tallyOfApp;
    for (const JunkCleanupCategoryResult& categoryResult : result.categories) {
        if (!isSmartScanJunkCategory(categoryResult.category))
            continue;
        for (const JunkCleanupItem& item : categoryResult.cleanableItems) {
            const std::optional<QString> app = ChatMediaScanner::chatApp(item.ownerBundleIdentifier);
            if (!app)
                continue;
            auto found = tallyOfApp.constFind(*app);
            if (found == tallyOfApp.constEnd()) {
                // The size before the append is the index the new tally will get: 0 for the first
                // app, 1 for the second.
                found = tallyOfApp.insert(*app, tallies.size());
                tallies.append(Tally{*app});
            }
            Tally& tally = tallies[*found];
            tally.bytes = saturatingAdd(tally.bytes, item.reclaimableBytes());
            tally.files = saturatingAdd(tally.files, item.fileCount);
        }
    }
    // The floor itself is too little: an app with exactly appFindingFloor bytes gets no finding.
    // Filtering waits until every item is added, since an app may pass the floor only with its
    // last one.
    tallies.removeIf([](const Tally& tally) { return tally.bytes <= appFindingFloor; });
    // Equal sizes keep the order in which the apps were met.
    std::stable_sort(tallies.begin(), tallies.end(),
                     [](const Tally& left, const Tally& right) { return left.bytes > right.bytes; });
    QList<ScanFinding> findings;
    for (const Tally& tally : tallies)
        findings.append(chatAppFinding(tally.bundleIdentifier, tally.bytes, tally.files));
    return findings;
}

ScanFinding SmartScanViewModel::chatAppFinding(const QString& bundleIdentifier, qint64 bytes, qint64 itemCount)
{
    ScanFinding finding;
    // An app without a known name shows its bundle identifier. The name has to be set before
    // possibleEffect, which begins with it.
    finding.name = ChatMediaScanner::appName(bundleIdentifier).value_or(bundleIdentifier);
    finding.category = systemJunkPlace;
    finding.explanation =
        ChatMediaScanner::mediaDescription(bundleIdentifier).value_or(QStringLiteral("Files it downloads again"));
    finding.possibleEffect = finding.name + QStringLiteral(" downloads them again when you open the chat.");
    finding.bytes = bytes;
    finding.itemCount = itemCount;
    finding.risk = CleanupRisk::low;
    // ScanFinding::chatAppBundleIdentifier strips this prefix again to get the app back, so the
    // bundle identifier must follow it unchanged.
    finding.ruleIdentifier = selection_prefix::chatApp.toString() + bundleIdentifier;
    return finding;
}

// Sums the allocated size of every item, while the explanation names only a few distinct kinds.
// Items that share a kind still count one by one in itemCount.
ScanFinding SmartScanViewModel::leftoverFinding(const AppLeftoverFinding& leftover)
{
    QStringList labels;
    qint64 bytes = 0;
    for (const OwnedApplicationItem& item : leftover.items) {
        labels.append(leftoverLabel(item.category));
        bytes = saturatingAdd(bytes, item.candidate.allocatedSize);
    }
    // With two caches, logs, preferences and cookies, the five items leave four labels, and the
    // sorted first three are Cache, Cookies and Logs.
    labels.removeDuplicates();
    // Plain string order, as the labels are fixed English words.
    std::sort(labels.begin(), labels.end());
    const qsizetype count = leftover.items.size();

    ScanFinding finding;
    finding.name = leftover.displayName;
    finding.category = QStringLiteral("App Leftovers");
    // The min is needed because first() must not be asked for more labels than there are.
    finding.explanation = countedNoun(count, QStringLiteral("item"), QStringLiteral("items")) + separator
        + labels.first(std::min(labels.size(), namedLeftoverKinds)).join(QStringLiteral(", "));
    finding.possibleEffect = QStringLiteral("Its settings and data go if you install it again.");
    finding.bytes = bytes;
    finding.itemCount = count;
    finding.risk = CleanupRisk::moderate;
    finding.isRecoverable = true;
    finding.ruleIdentifier = selection_prefix::leftover.toString() + leftover.bundleIdentifier;
    return finding;
}

// A placeholder row for a scan still under way: it has a size but no item count, and its title
// serves as its category too.
ScanFinding SmartScanViewModel::liveFinding(const QString& title, qint64 bytes)
{
    ScanFinding finding;
    finding.name = title;
    finding.category = title;
    finding.explanation = liveExplanation();
    finding.bytes = bytes;
    finding.itemCount = 0;
    finding.risk = CleanupRisk::low;
    // "live." is none of the selection prefixes, so a placeholder is not taken for a junk, Trash,
    // held, chat app or leftover finding.
    finding.ruleIdentifier = QStringLiteral("live.") + title;
    return finding;
}

const QSet<QString>& SmartScanViewModel::junkOverlapCategories()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QSet<QString> places{
        QStringLiteral("Application Caches"), QStringLiteral("Browser Caches"), QStringLiteral("Logs"),
        QStringLiteral("Diagnostics"),        QStringLiteral("Trash"),
    };
    return places;
}

// Compares the category text exactly and keeps the order of the rest. Findings made by
// junkFindings carry "System Junk" as their category, so they pass; a live finding titled "Logs"
// would not.
QList<ScanFinding> SmartScanViewModel::removingJunkOverlap(const QList<ScanFinding>& findings)
{
    QList<ScanFinding> kept;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(kept),
                 [](const ScanFinding& finding) { return !junkOverlapCategories().contains(finding.category); });
    return kept;
}

} // namespace corvane
