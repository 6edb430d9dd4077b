/*
 * Derives what the junk results show from a scan result and a few byte counts, keeping no state
 * between calls. The scan's categories are first split into three sections and sorted by size; the
 * detail pane's category is then picked from the joined sections. The remaining functions turn
 * counts, names and flags into captions, and several build on each other, so a change to the name
 * or count helpers shows in more than one place.
 */
#include "tools/junk/JunkResultsTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"

#include <algorithm>

namespace corvane {

namespace {

// Items of this many or fewer are listed whole in a group of a category ticked as a whole.
constexpr qsizetype kListedItems = 12;

// Pairs each category with its reclaimable bytes so that sortedByBytes can order it, then drops
// the figures again. This keeps one ordering rule for the sections and for callers that sort by
// other byte counts.
QList<JunkCleanupCategoryResult> sortedList(const QList<JunkCleanupCategoryResult>& categories)
{
    QList<std::pair<JunkCleanupCategoryResult, qint64>> pairs;
    pairs.reserve(categories.size());
    for (const JunkCleanupCategoryResult& category : categories)
        pairs.append({category, category.reclaimableBytes});
    sortedByBytes(pairs);
    QList<JunkCleanupCategoryResult> sorted;
    sorted.reserve(pairs.size());
    for (auto& pair : pairs)
        sorted.append(std::move(pair.first));
    return sorted;
}

} // namespace

QString sectionTitle(JunkResultsSection section)
{
    switch (section) {
    case JunkResultsSection::rebuilds:
        return QStringLiteral("Rebuilds itself");
    case JunkResultsSection::yourCall:
        return QStringLiteral("Your call");
    case JunkResultsSection::lookOnly:
        return QStringLiteral("Look only");
    }
    return {};
}

const QList<JunkCleanupCategoryResult>& JunkResultsSections::of(JunkResultsSection section) const
{
    // The rebuilding case leaves the switch and shares the last return, so a reference to a real
    // list comes back even for a value outside the enum. The reference lives no longer than this
    // object.
    switch (section) {
    case JunkResultsSection::yourCall:
        return yourCall;
    case JunkResultsSection::lookOnly:
        return lookOnly;
    case JunkResultsSection::rebuilds:
        break;
    }
    return rebuilds;
}

QList<JunkCleanupCategoryResult> JunkResultsSections::joined() const
{
    return rebuilds + yourCall + lookOnly;
}

JunkResultsSections junkResultsSections(const JunkCleanupScanResult& result)
{
    QList<JunkCleanupCategoryResult> rebuilds;
    QList<JunkCleanupCategoryResult> yourCall;
    QList<JunkCleanupCategoryResult> lookOnly;
    for (const JunkCleanupCategoryResult& category : result.categories) {
        // The default tick is tested first, so a category that rebuilds itself stays in that
        // section even without cleanable items.
        if (isTickedByDefault(category.category))
            rebuilds.append(category);
        else if (!category.cleanableItems.isEmpty())
            yourCall.append(category);
        else
            lookOnly.append(category);
    }
    return {sortedList(rebuilds), sortedList(yourCall), sortedList(lookOnly)};
}

void sortedByBytes(QList<std::pair<JunkCleanupCategoryResult, qint64>>& pairs)
{
    // The comparison must stay strict: with >= equal sizes would each come before the other, which
    // std::stable_sort does not allow.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
}

std::optional<JunkCleanupCategory> shownCategory(const JunkResultsSections& sections,
                                                 std::optional<JunkCleanupCategory> focused)
{
    const QList<JunkCleanupCategoryResult> all = sections.joined();
    if (all.isEmpty())
        return std::nullopt;
    // A focused category can vanish with a new result; the first listed one then takes its place.
    if (focused) {
        for (const JunkCleanupCategoryResult& category : all) {
            if (category.category == *focused)
                return focused;
        }
    }
    return all.first().category;
}

JunkBreakdown junkBreakdown(qint64 totalBytes, qint64 selectedBytes, qint64 quitTickedBytes,
                            qint64 openApplicationBytes, qint64 lookOnlyBytes)
{
    // With a total of 100, 40 selected, 10 ticked to clean after quitting, 25 held by open apps
    // and 15 look-only, this gives 50 ticked, 15 held, 20 your call and 15 look-only, which add up
    // to 100.
    JunkBreakdown breakdown;
    breakdown.ticked = saturatingAdd(selectedBytes, quitTickedBytes);
    // The bytes ticked to clean after quitting are already in the ticked part, so they are taken
    // out here to avoid counting them twice.
    breakdown.appsAreOpen = std::max<qint64>(0, saturatingSubtract(openApplicationBytes, quitTickedBytes));
    const qint64 claimed = saturatingAdd(saturatingAdd(breakdown.ticked, breakdown.appsAreOpen), lookOnlyBytes);
    // Your call is whatever the other parts leave over. If they claim more than the total, it
    // becomes 0 and the parts then add up to more than the total.
    breakdown.yourCall = std::max<qint64>(0, saturatingSubtract(totalBytes, claimed));
    breakdown.lookOnly = lookOnlyBytes;
    return breakdown;
}

QString foundFilesCaption(qint64 itemCount)
{
    return QStringLiteral("in ") + countedNoun(itemCount, QStringLiteral("file"))
        + QStringLiteral(" \u00B7 nothing personal");
}

std::optional<QString> oneClickNote(qint64 tickedBytes)
{
    if (tickedBytes < 1)
        return std::nullopt;
    return formatByteCount(tickedBytes) + QStringLiteral(" in one click");
}

QString categorySubtitle(const JunkCleanupCategoryResult& category, const QHash<QString, QString>& runningBlockers)
{
    // The blockers are looked up by group identifier, and each held group adds one name in the
    // order of the groups.
    QStringList names;
    for (const JunkCleanupGroup& group : category.groups) {
        const auto held = runningBlockers.constFind(group.id);
        if (held != runningBlockers.cend())
            names.append(withoutAppSuffix(*held));
    }
    if (names.isEmpty())
        return categoryCaption(category);
    return openAppList(names) + (names.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are"))
        + QStringLiteral(" open");
}

QString categoryCaption(const JunkCleanupCategoryResult& category)
{
    // Captions count groups where a group stands for an app, tool or project, and items where each
    // item is a thing of its own, such as a runtime or an archive.
    const qint64 groups = category.groups.size();
    switch (category.category) {
    case JunkCleanupCategory::applicationCaches:
    case JunkCleanupCategory::browserCaches:
        return countedNoun(groups, QStringLiteral("app"));
    case JunkCleanupCategory::developerCaches:
        return countedNoun(groups, QStringLiteral("tool"));
    case JunkCleanupCategory::systemCaches:
        return QStringLiteral("Approved macOS caches");
    case JunkCleanupCategory::oldLogs:
        return QStringLiteral("Older than 30 days");
    case JunkCleanupCategory::systemLogs:
        return QStringLiteral("Inactive macOS logs");
    case JunkCleanupCategory::crashReports:
        return QStringLiteral("Older than 14 days");
    case JunkCleanupCategory::brokenLoginItems:
        return QStringLiteral("Point to apps that are gone");
    case JunkCleanupCategory::languageFiles:
        return QStringLiteral("Unused languages inside apps");
    case JunkCleanupCategory::universalBinaries:
        return QStringLiteral("Intel code inside apps");
    case JunkCleanupCategory::trash:
        return QStringLiteral("Already thrown away");
    case JunkCleanupCategory::xcodeSimulatorRuntimes:
        return countedNoun(category.itemCount, QStringLiteral("runtime"));
    case JunkCleanupCategory::xcodeArchives:
        return countedNoun(category.itemCount, QStringLiteral("archive"));
    case JunkCleanupCategory::xcodeDeviceSupport:
        return countedNoun(category.itemCount, QStringLiteral("device build"));
    case JunkCleanupCategory::xcodeDerivedData:
        return countedNoun(groups, QStringLiteral("project"));
    case JunkCleanupCategory::xcodeCaches:
        return QStringLiteral("Rebuilt by Xcode");
    }
    return {};
}

QString openAppList(const QStringList& names)
{
    switch (names.size()) {
    case 0:
        return {};
    case 1:
        return names.first();
    case 2:
        return names[0] + QStringLiteral(" and ") + names[1];
    default:
        // Three names give "A, B and 1 more", since two are spelled out at most.
        return names[0] + QStringLiteral(", ") + names[1] + QStringLiteral(" and ") + QString::number(names.size() - 2)
            + QStringLiteral(" more");
    }
}

QString withoutAppSuffix(const QString& name)
{
    // The match is case-sensitive; 4 is the length of ".app".
    return name.endsWith(QLatin1String(".app")) ? name.chopped(4) : name;
}

QString readableAppName(const QString& displayName)
{
    // The suffix goes before the parts are counted, so "com.tinyapp.app" is left with two parts
    // and comes back as "com.tinyapp".
    const QString name = withoutAppSuffix(displayName);
    const QStringList parts = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // Fewer than three parts or a space suggests an ordinary name with a dot in it, which is kept
    // as it is.
    if (parts.size() < 3 || name.contains(QLatin1Char(' ')))
        return name;
    const QString& first = parts.first();
    // A digit, hyphen or capital in the first part is not a lower-case letter, so such a name is
    // kept too.
    const bool lowerCase = std::all_of(first.cbegin(), first.cend(), [](QChar c) { return c.isLower(); });
    if (!lowerCase)
        return name;
    const QString& second = parts[1];
    // "com.tinyapp.helper" becomes "Tinyapp"; capitals further into the part are kept.
    return second.left(1).toUpper() + second.mid(1);
}

QString groupCountPhrase(qint64 itemCount, qint64 folderCount)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 3
    // items and 5 folders this gives 3 folders and no files; a negative item count reads as "0
    // files".
    const qint64 folders = std::clamp<qint64>(folderCount, 0, std::max<qint64>(itemCount, 0));
    const qint64 files = std::max<qint64>(itemCount, 0) - folders;
    if (folders == 0)
        return countedNoun(files, QStringLiteral("file"));
    const QString folderPhrase = countedNoun(folders, QStringLiteral("folder"));
    return files == 0 ? folderPhrase : folderPhrase + QStringLiteral(", ") + countedNoun(files, QStringLiteral("file"));
}

QString groupSubtitle(JunkCleanupCategory category, const QString& countPhrase, const std::optional<QString>& subtitle,
                      bool isHeld)
{
    const QString& files = countPhrase;
    // Being held takes precedence over the subtitle, which is then not shown at all.
    if (isHeld)
        return QStringLiteral("Open now \u00B7 ") + files;
    switch (category) {
    // For these three categories a subtitle is dropped even when the group has one.
    case JunkCleanupCategory::applicationCaches:
    case JunkCleanupCategory::browserCaches:
    case JunkCleanupCategory::developerCaches:
        return files;
    default:
        return subtitle ? files + QStringLiteral(" \u00B7 ") + *subtitle : files;
    }
}

qsizetype listedItemCount(const JunkCleanupGroup& group)
{
    if (listsEveryItem(group.category))
        return group.items.size();
    return std::min(group.items.size(), kListedItems);
}

qint64 moreFileCount(const JunkCleanupGroup& group)
{
    qint64 files = 0;
    // Starts where the visible list ends, so the two must share listedItemCount. With 15 items and
    // 12 listed, the last three are summed by their file counts, and a folder among them adds all
    // its files rather than 1.
    for (qsizetype i = listedItemCount(group); i < group.items.size(); ++i)
        files = saturatingAdd(files, group.items[i].fileCount);
    return files;
}

QString moreFilesText(qint64 fileCount)
{
    return groupedCount(fileCount) + QStringLiteral(" more files come with this group.");
}

QString folderFilesSuffix(const JunkCleanupItem& item)
{
    if (!item.isFolderGroup)
        return {};
    return QStringLiteral("  \u00B7  ") + countedNoun(item.fileCount, QStringLiteral("file"));
}

JunkSafety junkSafety(JunkCleanupCategory category, bool isCleanable)
{
    // Cleanability is tested first, so a rebuilding category with nothing cleanable is marked
    // look-only here although junkResultsSections keeps it under its rebuilding heading.
    if (!isCleanable)
        return JunkSafety::lookOnly;
    return isTickedByDefault(category) ? JunkSafety::rebuildsItself : JunkSafety::lookFirst;
}

QString cleanBarSelectionCount(int tickedCategoryCount)
{
    return QStringLiteral(" selected \u00B7 ") + countedNoun(tickedCategoryCount, QStringLiteral("kind"));
}

QString cleanBarButtonTitle(bool nothingTicked, qint64 totalBytes)
{
    return nothingTicked ? QStringLiteral("Clean") : QStringLiteral("Clean ") + formatByteCount(totalBytes);
}

} // namespace corvane
