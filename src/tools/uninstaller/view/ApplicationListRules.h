#pragma once

#include "tools/applications/InstalledApplicationSummary.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

namespace corvane {

struct ApplicationUninstallReceipt;

// The chips above the application list, in the order they are shown.
enum class AppListFilter { all, unused, large, appStore };

// What the App Uninstaller page derives from the view model's list: the filters, the order,
// the row texts and the receipt's sentence. Pure.
namespace application_list {

inline constexpr AppListFilter allFilters[] = {AppListFilter::all, AppListFilter::unused, AppListFilter::large,
                                               AppListFilter::appStore};
// Ninety days: an application last opened longer ago than this is unused.
inline constexpr qint64 unusedAfterSeconds = 7'776'000;
// A decimal gigabyte.
inline constexpr qint64 largeFromBytes = 1'000'000'000;

QString filterTitle(AppListFilter filter);

// Last opened strictly more than ninety days before now; never without a recorded date.
bool isUnused(const QHash<QString, QDateTime>& lastUsedDates, const QString& applicationKey, const QDateTime& now);
bool matchesFilter(const InstalledApplicationSummary& summary, AppListFilter filter,
                   const QHash<QString, QDateTime>& lastUsedDates, const QDateTime& now);
// Over the whole list, whatever the search says.
int filterCount(const QList<InstalledApplicationSummary>& applications, AppListFilter filter,
                const QHash<QString, QDateTime>& lastUsedDates, const QDateTime& now);
// Whether a chip's count still waits for sizes or dates. The list is busy while it loads or
// measures.
bool filterCountIsPending(AppListFilter filter, bool isBusy, bool hasLastUsedDates);

// Measured applications first, larger first; then the unmeasured ones by name.
bool sortsBefore(const InstalledApplicationSummary& left, const InstalledApplicationSummary& right);
// The searched list narrowed by the filter, in list order.
QList<InstalledApplicationSummary> visibleApplications(const QList<InstalledApplicationSummary>& searched,
                                                       AppListFilter filter,
                                                       const QHash<QString, QDateTime>& lastUsedDates,
                                                       const QDateTime& now);

// "Installed", "Version 2.1", "Opened yesterday" or "Not opened since March 2025".
QString subtitle(const InstalledApplicationSummary& summary, const QHash<QString, QDateTime>& lastUsedDates,
                 const QDateTime& now, const QLocale& locale = QLocale());

// "Notes moved to the Trash", "Notes and 2 related items deleted", then " · 1 already gone" for
// ticked items found gone.
QString receiptDetail(const ApplicationUninstallReceipt& receipt, bool permanently, int goneCount = 0);

// The bundles whose icons follow the removed app's on the receipt picture: the first three
// listed ones still on disk.
QStringList receiptIconBundles(const QList<InstalledApplicationSummary>& applications,
                               const std::function<bool(const QString&)>& exists);

} // namespace application_list

} // namespace corvane
