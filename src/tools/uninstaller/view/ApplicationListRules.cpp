/*
 * Decides which applications the list shows, in what order, and what its chips, subtitles and
 * receipt say. matchesFilter is the shared test behind both the chip counts and the visible list,
 * so a chip and its list agree when given the same applications, dates and time. The current time
 * and the disk check are passed in by the caller, which keeps the results repeatable. Sizes and
 * last-used dates may still be absent, and the rules have an answer for that.
 */
#include "tools/uninstaller/view/ApplicationListRules.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/RelativeDateTimePhrase.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/applications/ApplicationUninstallReceipt.h"

#include <algorithm>

namespace corvane::application_list {

QString filterTitle(AppListFilter filter)
{
    switch (filter) {
    case AppListFilter::all:
        return QStringLiteral("All");
    case AppListFilter::unused:
        return QStringLiteral("Not opened in 3 months");
    case AppListFilter::large:
        return QStringLiteral("Over 1 GB");
    case AppListFilter::appStore:
        return QStringLiteral("App Store");
    }
    return {};
}

bool isUnused(const QHash<QString, QDateTime>& lastUsedDates, const QString& applicationKey, const QDateTime& now)
{
    const auto found = lastUsedDates.constFind(applicationKey);
    // An application opened exactly 7,776,000 seconds ago is not yet unused; one second earlier
    // and it is. A key without a date is not unused, because nothing is known about it.
    return found != lastUsedDates.cend() && *found < now.addSecs(-unusedAfterSeconds);
}

bool matchesFilter(const InstalledApplicationSummary& summary, AppListFilter filter,
                   const QHash<QString, QDateTime>& lastUsedDates, const QDateTime& now)
{
    switch (filter) {
    case AppListFilter::all:
        return true;
    case AppListFilter::unused:
        return isUnused(lastUsedDates, summary.id(), now);
    case AppListFilter::large:
        // An unmeasured application is left out until its sizes are there. The limit itself
        // counts: 600,000,000 bytes of application and 400,000,000 of related data match.
        return summary.sizesAreCalculated && summary.applicationSize + summary.relatedDataSize >= largeFromBytes;
    case AppListFilter::appStore:
        return summary.application.updateMechanism.mechanismCase == ApplicationUpdateMechanism::Case::appStore;
    }
    return false;
}

int filterCount(const QList<InstalledApplicationSummary>& applications, AppListFilter filter,
                const QHash<QString, QDateTime>& lastUsedDates, const QDateTime& now)
{
    return static_cast<int>(std::count_if(applications.cbegin(), applications.cend(), [&](const auto& summary) {
        return matchesFilter(summary, filter, lastUsedDates, now);
    }));
}

bool filterCountIsPending(AppListFilter filter, bool isBusy, bool hasLastUsedDates)
{
    switch (filter) {
    case AppListFilter::large:
        // Totals are still coming in while the list is busy, and each one can add to this count.
        return isBusy;
    case AppListFilter::unused:
        // Once dates are there the count no longer waits, even if sizes are still being measured.
        return isBusy && !hasLastUsedDates;
    case AppListFilter::all:
    // These two need neither sizes nor dates, so their counts are ready at once.
    case AppListFilter::appStore:
        break;
    }
    return false;
}

bool sortsBefore(const InstalledApplicationSummary& left, const InstalledApplicationSummary& right)
{
    // Mixed pairs are decided here, so the tests below compare only measured with measured or
    // unmeasured with unmeasured. Without this the order would not be consistent, which sorting
    // requires.
    if (left.sizesAreCalculated != right.sizesAreCalculated)
        return left.sizesAreCalculated;
    // Equal totals give false in both directions, which marks them as ties.
    if (left.sizesAreCalculated)
        return left.applicationSize + left.relatedDataSize > right.applicationSize + right.relatedDataSize;
    return standardCompare(left.application.displayName, right.application.displayName) < 0;
}

QList<InstalledApplicationSummary> visibleApplications(const QList<InstalledApplicationSummary>& searched,
                                                       AppListFilter filter,
                                                       const QHash<QString, QDateTime>& lastUsedDates,
                                                       const QDateTime& now)
{
    QList<InstalledApplicationSummary> visible;
    for (const InstalledApplicationSummary& summary : searched) {
        if (matchesFilter(summary, filter, lastUsedDates, now))
            visible.append(summary);
    }
    // Stable, so equal totals keep the list's order.
    std::stable_sort(visible.begin(), visible.end(), sortsBefore);
    return visible;
}

QString subtitle(const InstalledApplicationSummary& summary, const QHash<QString, QDateTime>& lastUsedDates,
                 const QDateTime& now, const QLocale& locale)
{
    const auto found = lastUsedDates.constFind(summary.id());
    // With no recorded date the subtitle falls back to the version, and without a version to a
    // plain word.
    if (found == lastUsedDates.cend()) {
        const std::optional<QString>& version = summary.application.version;
        return version ? QStringLiteral("Version ") + *version : QStringLiteral("Installed");
    }
    // The date is turned to local time before the month is taken: 31 March 23:30 UTC is already
    // April two hours further east.
    if (isUnused(lastUsedDates, summary.id(), now))
        return QStringLiteral("Not opened since ")
            + locale.toString(found->toLocalTime().date(), QStringLiteral("MMMM yyyy"));
    return QStringLiteral("Opened ") + relativeDateTimePhrase(*found, now);
}

QString receiptDetail(const ApplicationUninstallReceipt& receipt, bool permanently, int goneCount)
{
    QString detail = receipt.applicationName;
    // One item is counted as the application itself, so 3 items give "and 2 related items". The
    // count is signed: an empty receipt gives -1 and adds nothing, just like 0.
    const qsizetype related = receipt.items.size() - 1;
    if (related > 0)
        detail +=
            QStringLiteral(" and %1 related item%2").arg(related).arg(related == 1 ? QString() : QStringLiteral("s"));
    detail += permanently ? QStringLiteral(" deleted") : QStringLiteral(" moved to the Trash");
    // Every ticked item is accounted for, also those nothing was done to.
    if (goneCount > 0)
        detail += QStringLiteral(" \u00B7 ") + groupedCount(goneCount) + QStringLiteral(" already gone");
    return detail;
}

QStringList receiptIconBundles(const QList<InstalledApplicationSummary>& applications,
                               const std::function<bool(const QString&)>& exists)
{
    QStringList bundles;
    for (const InstalledApplicationSummary& summary : applications) {
        // Tested before the disk check, so nothing more is looked up once three bundles are found.
        if (bundles.size() == 3)
            break;
        if (exists(summary.application.bundleURL))
            bundles.append(summary.application.bundleURL);
    }
    return bundles;
}

} // namespace corvane::application_list
