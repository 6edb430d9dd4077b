/*
 * Finds the junk that open apps are holding and the running instances of an app. heldAppFindings
 * tallies blocked items by owner, using installedApplication to trace a helper's identifier to an
 * installed app, and gives one finding per app. runningApplications goes from an owner's
 * identifier to the live instances that match it.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCleanupService.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/SmartScanJunkCategories.h"
#include "ui/remove/LFHeldApp.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

const QString bundleSuffix = QStringLiteral(".app");

// "Notes.app" becomes "Notes"; a name without the suffix comes back unchanged.
QString withoutBundleSuffix(QString name)
{
    if (name.endsWith(bundleSuffix))
        name.chop(bundleSuffix.size());
    return name;
}

// The owner of a blocked item: its group's, else its own; an empty identifier is none.
std::optional<QString> ownerOf(const JunkCleanupGroup& group, const JunkCleanupItem& item)
{
    // An empty group owner does not end the search; the item's own is tried next.
    for (const std::optional<QString>& owner : {group.ownerBundleIdentifier, item.ownerBundleIdentifier}) {
        if (owner && !owner->isEmpty())
            return owner;
    }
    return std::nullopt;
}

} // namespace

// Reads the groups' items, not cleanableItems, and takes only those blocked by a running app;
// items blocked for another reason are passed over.
QList<ScanFinding> SmartScanViewModel::heldAppFindings(const JunkCleanupScanResult& result) const
{
    struct Tally {
        QString key;
        QString name;
        qint64 bytes = 0;
        qint64 files = 0;
    };
    QList<Tally> tallies; // in order of first appearance
    QHash<QString, qsizetype> tallyOfKey;
    // Each owner is looked up once per call, a miss included.
    QHash<QString, std::optional<InstalledApplication>> ownerAnswers;

    for (const JunkCleanupCategoryResult& categoryResult : result.categories) {
        if (!isSmartScanJunkCategory(categoryResult.category))
            continue;
        for (const JunkCleanupGroup& group : categoryResult.groups) {
            for (const JunkCleanupItem& item : group.items) {
                if (!item.isBlockedByRunningApplication)
                    continue;
                const std::optional<QString> owner = ownerOf(group, item);
                // Without an owner there is no app to name or to ask to quit.
                if (!owner)
                    continue;
                auto answer = ownerAnswers.constFind(*owner);
                if (answer == ownerAnswers.constEnd())
                    answer = ownerAnswers.insert(*owner, installedApplication(*owner));
                // Refers into the hash, so nothing may be inserted into ownerAnswers while it is
                // in use.
                const std::optional<InstalledApplication>& installed = *answer;
                // Keying by the installed app joins its helpers: if only com.example.app is
                // installed, items of com.example.app and com.example.app.helper share one tally.
                // An owner that is not found keeps its own identifier as the key.
                const QString key = installed ? installed->bundleIdentifier : *owner;

                auto found = tallyOfKey.constFind(key);
                if (found == tallyOfKey.constEnd()) {
                    found = tallyOfKey.insert(key, tallies.size());
                    // The name is fixed by the first item met. The group's display name stands in
                    // only when no installed app was found.
                    tallies.append(Tally{key, installed ? installed->name : withoutBundleSuffix(group.displayName)});
                }
                Tally& tally = tallies[*found];
                tally.bytes = saturatingAdd(tally.bytes, item.reclaimableBytes());
                tally.files = saturatingAdd(tally.files, item.fileCount);
            }
        }
    }
    // Runs after all categories are read, so an app is judged by its whole sum; a sum equal to the
    // floor is dropped.
    tallies.removeIf([](const Tally& tally) { return tally.bytes <= appFindingFloor; });
    // Equal sizes keep the order in which the apps were met.
    std::stable_sort(tallies.begin(), tallies.end(),
                     [](const Tally& left, const Tally& right) { return left.bytes > right.bytes; });

    QList<ScanFinding> findings;
    for (const Tally& tally : tallies) {
        ScanFinding finding;
        finding.name = tally.name;
        finding.category = QStringLiteral("System Junk");
        finding.explanation = QStringLiteral("Open now \u00B7 its cache can go once it quits");
        finding.possibleEffect = tally.name + QStringLiteral(" is asked to quit when you clean, then opens again.");
        finding.bytes = tally.bytes;
        finding.itemCount = tally.files;
        // An app that may be running something of the user's is never quit by default.
        finding.risk = tally.bytes < heldAppTickFloor || LFHeldApp::untickedNote(tally.key) ? CleanupRisk::moderate
                                                                                            : CleanupRisk::low;
        finding.ruleIdentifier = selection_prefix::held.toString() + tally.key;
        findings.append(std::move(finding));
    }
    return findings;
}

// Drops trailing parts until an installed bundle answers, so the longest match wins:
// com.example.app.helper is tried first, then com.example.app, then com.example. Empty parts
// between dots are skipped.
std::optional<SmartScanViewModel::InstalledApplication>
SmartScanViewModel::installedApplication(const QString& owner) const
{
    QStringList parts = owner.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // A single part names no application of its own.
    while (parts.size() >= 2) {
        const QString identifier = parts.join(QLatin1Char('.'));
        // Returns the shortened identifier that matched, not the owner passed in, together with
        // the name of the bundle on disk.
        if (const std::optional<QString> bundle = environment_.applicationBundlePath(identifier))
            return InstalledApplication{identifier, withoutBundleSuffix(QFileInfo(*bundle).fileName())};
        parts.removeLast();
    }
    return std::nullopt;
}

// Collects every matching instance, as one app may run more than once; the result is empty when
// none match.
RunningApplicationInstances SmartScanViewModel::runningApplications(const QString& owning) const
{
    const QString own = AppPaths::bundleIdentifier();
    RunningApplicationInstances owned;
    for (const RunningApplicationInstancePtr& instance : environment_.runningApplications()) {
        if (!instance)
            continue;
        const std::optional<QString> identifier = instance->bundleIdentifier();
        // Leaves out this app itself, instances that have already ended and processes without a
        // bundle identifier, which cannot be matched to an owner.
        if (!identifier || *identifier == own || instance->isTerminated())
            continue;
        // Asks about one identifier at a time, so the answer is about this instance alone.
        // isPicked applies the same ownership test to the items of quit apps.
        if (JunkCleanupService::ownerIsRunning(owning, QSet<QString>{*identifier}))
            owned.append(instance);
    }
    return owned;
}

} // namespace corvane
