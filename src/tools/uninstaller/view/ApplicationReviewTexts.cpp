/*
 * Turns footprint items, ticks, sizes and dates into the order, bar widths and wording of the
 * review pane and the remove dialog. The functions keep no state; the current time and the locale
 * for month names come in as arguments. Some build on others: infoLine() on locationsSummary(),
 * stickyNote() on isUnused() and barSegmentWidth() on barTotal(). Callers pass the result of
 * wholeApplicationIsSelected() to the button and dialog functions, so one rule decides between
 * uninstalling and removing items.
 */
#include "tools/uninstaller/view/ApplicationReviewTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "ui/LFFolderKind.h"

#include <algorithm>

namespace corvane::application_review {

namespace {

// 90 × 86,400 seconds.
constexpr qint64 kUnusedSeconds = 7'776'000; // 90 days

QString counted(qsizetype count, const QString& noun)
{
    return countedNoun(count, noun);
}

} // namespace

QList<OwnedApplicationItem> displayOrder(const QList<OwnedApplicationItem>& items)
{
    QList<OwnedApplicationItem> ordered = items;
    // Stable, so items of equal size keep their incoming order. An unstable sort could swap them
    // between two calls, and the row model would take that for different rows.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.candidate.allocatedSize > b.candidate.allocatedSize;
    });
    return ordered;
}

qint64 barTotal(qint64 allocatedSize)
{
    // Zero, one and negative totals all become 1, so the division in barSegmentWidth() never meets
    // zero.
    return allocatedSize < 2 ? 1 : allocatedSize;
}

double barSegmentWidth(double barWidth, qint64 itemSize, qint64 allocatedSize)
{
    // The share of the bar less 3 points, but at least 4. In a 300-point bar, 25 of 100 bytes give
    // 75 - 3 = 72, while 1 of 100 gives 3 - 3 = 0 and is raised to 4 so it stays visible.
    return std::max(barWidth * double(itemSize) / double(barTotal(allocatedSize)) - 3, 4.0);
}

QString locationsSummary(const QList<OwnedApplicationItem>& items)
{
    const auto shared = std::count_if(items.cbegin(), items.cend(), [](const OwnedApplicationItem& item) {
        return item.reviewStatus() == ApplicationItemReviewStatus::shared;
    });
    // The first number counts all items, shared ones included; the second says how many of them
    // are shared. "Verified" is used only when none is shared.
    if (shared > 0)
        return countedNoun(items.size(), QStringLiteral("location")) + QStringLiteral(" · ") + groupedCount(shared)
            + QStringLiteral(" shared and protected");
    return countedNoun(items.size(), QStringLiteral("verified location"));
}

QString infoLine(const std::optional<QString>& version, const QList<OwnedApplicationItem>& items)
{
    const QString summary = locationsSummary(items);
    // Without a version the line is the summary alone, with no leading separator.
    return version ? QStringLiteral("Version ") + *version + QStringLiteral(" · ") + summary : summary;
}

bool isUnused(const std::optional<QDateTime>& lastOpened, const QDateTime& now)
{
    // An unknown or invalid date doesn't count as unused. The comparison is strict: an app opened
    // exactly 90 days ago is still in use, one second earlier makes it unused.
    return lastOpened && lastOpened->isValid() && *lastOpened < now.addSecs(-kUnusedSeconds);
}

QString stickyNote(const std::optional<QDateTime>& lastOpened, const QDateTime& now, const QLocale& locale)
{
    if (!isUnused(lastOpened, now))
        return {};
    // Converted to local time before taking the month: a UTC time late on 31 March can already be
    // April for the user. The date is known to exist because isUnused() rejects an empty one.
    return QStringLiteral("last opened in ") + locale.standaloneMonthName(lastOpened->toLocalTime().date().month());
}

QString advisoryLine(qsizetype advisories)
{
    if (advisories <= 0)
        return {};
    return counted(advisories, QStringLiteral("item"))
        + QStringLiteral(" need the app’s own uninstaller or System Settings");
}

QString badgeTitle(const OwnedApplicationItem& item)
{
    switch (item.reviewStatus()) {
    case ApplicationItemReviewStatus::recommended:
        return {};
    case ApplicationItemReviewStatus::needsReview:
        return QStringLiteral("Review");
    case ApplicationItemReviewStatus::shared:
        // Without known other apps there is no number to give, so the badge says only that the
        // item is kept.
        if (item.referencedByApplications.isEmpty())
            return QStringLiteral("Shared — kept");
        return QStringLiteral("Used by ") + counted(item.referencedByApplications.size(), QStringLiteral("other app"));
    case ApplicationItemReviewStatus::vendorAction:
        return QStringLiteral("Vendor action");
    case ApplicationItemReviewStatus::blocked:
        return QStringLiteral("Blocked");
    case ApplicationItemReviewStatus::noEvidence:
        return QStringLiteral("Not selected");
    }
    // The switch has no default, which lets compilers warn when a new status lacks a case; this
    // return covers values outside the list.
    return {};
}

QString badgeSymbol(ApplicationItemReviewStatus status)
{
    // Same cases as badgeTitle(): a recommended item has neither title nor symbol, and a new
    // status needs an entry in both.
    switch (status) {
    case ApplicationItemReviewStatus::recommended:
        return {};
    case ApplicationItemReviewStatus::needsReview:
        return QStringLiteral("eye");
    case ApplicationItemReviewStatus::shared:
        return QStringLiteral("person.2.fill");
    case ApplicationItemReviewStatus::vendorAction:
        return QStringLiteral("arrow.up.forward.app");
    case ApplicationItemReviewStatus::blocked:
        return QStringLiteral("lock.fill");
    case ApplicationItemReviewStatus::noEvidence:
        return QStringLiteral("minus.circle");
    }
    return {};
}

QString evidenceText(const OwnedApplicationItem& item)
{
    switch (item.evidence.evidenceCase) {
    case ApplicationOwnershipEvidence::Case::none:
        return QStringLiteral("Needs review");
    case ApplicationOwnershipEvidence::Case::exactApplicationGroupIdentifier:
        // The one kind of evidence whose text also depends on exclusivity: a group identifier can
        // match exactly and still belong to several apps.
        return item.exclusivity == ApplicationExclusivityLevel::shared ? QStringLiteral("Shared application group")
                                                                       : QStringLiteral("Verified application group");
    case ApplicationOwnershipEvidence::Case::applicationBundle:
        return QStringLiteral("Selected application");
    case ApplicationOwnershipEvidence::Case::exactBundleIdentifier:
        return QStringLiteral("Exact signed identifier");
    }
    return {};
}

// Chooses an icon kind, not a location: caches use the downloads icon and saved state the desktop
// one. A category outside the list gets the plain folder.
QString folderKind(ApplicationDataCategory category)
{
    switch (category) {
    case ApplicationDataCategory::application:
        return toString(LFFolderKind::applications);
    case ApplicationDataCategory::applicationSupport:
    case ApplicationDataCategory::container:
    case ApplicationDataCategory::groupContainer:
    case ApplicationDataCategory::applicationScripts:
        return toString(LFFolderKind::library);
    case ApplicationDataCategory::cache:
        return toString(LFFolderKind::downloads);
    case ApplicationDataCategory::preferences:
    case ApplicationDataCategory::launchAgent:
        return toString(LFFolderKind::system);
    case ApplicationDataCategory::savedState:
        return toString(LFFolderKind::desktop);
    case ApplicationDataCategory::webKit:
    case ApplicationDataCategory::httpStorage:
    case ApplicationDataCategory::cookies:
        return toString(LFFolderKind::iCloud);
    case ApplicationDataCategory::logs:
        return toString(LFFolderKind::documents);
    }
    return toString(LFFolderKind::plain);
}

// "Whole" means that the app's own item is ticked, not that every item is. A ticked app with
// unticked caches counts; ticked caches without the app don't, and neither does an empty list.
bool wholeApplicationIsSelected(const QList<OwnedApplicationItem>& items, const QSet<QString>& selection)
{
    return std::any_of(items.cbegin(), items.cend(), [&](const OwnedApplicationItem& item) {
        return item.category == ApplicationDataCategory::application && selection.contains(item.id());
    });
}

QString openSentence(const QString& name)
{
    return name + QStringLiteral(" is open. Quit it here first, then uninstall.");
}

QString didNotQuitSentence()
{
    return QStringLiteral("It didn’t quit. It may be waiting for you to save something.");
}

QString quitButtonTitle(const QString& name, bool quitting)
{
    // The name is left out while quitting, so the title is the same for every app.
    return quitting ? QStringLiteral("Quitting…") : QStringLiteral("Quit ") + name;
}

QString removeButtonTitle(bool wholeApplicationIsSelected, qint64 selectedBytes)
{
    // Only the verb depends on the app's tick; the size covers the entire selection in both cases.
    return (wholeApplicationIsSelected ? QStringLiteral("Uninstall · ") : QStringLiteral("Remove selected · "))
        + formatByteCount(selectedBytes);
}

QString dialogTitle(bool hasFootprint, const QString& name, bool wholeApplicationIsSelected)
{
    // Without a footprint there is no app name to show, so the question stays general and
    // dialogDetail() is empty.
    if (!hasFootprint)
        return QStringLiteral("Remove?");
    return wholeApplicationIsSelected ? QStringLiteral("Uninstall ") + name + QLatin1Char('?')
                                      : QStringLiteral("Remove selected items?");
}

QString dialogDetail(bool hasFootprint, const QString& name, bool wholeApplicationIsSelected, qsizetype ticked)
{
    if (!hasFootprint)
        return {};
    if (wholeApplicationIsSelected) {
        // The app is itself one of the ticked items, so a count of 1 leaves nothing related to
        // mention.
        if (ticked < 2)
            return QStringLiteral("The app only");
        // The app is taken off the count: 4 ticked items are the app and 3 related ones.
        return QStringLiteral("The app and ") + counted(ticked - 1, QStringLiteral("related item"));
    }
    // Here the app isn't among the ticked items, so the count is used as it is.
    return counted(ticked, QStringLiteral("item")) + QStringLiteral(" from ") + name;
}

} // namespace corvane::application_review
