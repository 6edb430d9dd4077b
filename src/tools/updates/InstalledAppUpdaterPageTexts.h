#pragma once

#include "tools/updates/InstalledAppUpdateCandidate.h"
#include "tools/updates/InstalledAppUpdateScanProgress.h"
#include "tools/updates/InstalledAppUpdateScanResult.h"
#include "tools/updates/InstalledAppUpdateSource.h"
#include "tools/updates/InstalledAppUpdaterSort.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace corvane {

// What the Updates page, its update cards and its folder picture say, worked out from plain
// values. Counts are plain decimals.
namespace updates_page {

// The checking view's line under the counter: "reading installed versions and update sources"
// before the first report, then "of 42 apps checked for updates".
QString checkingDetail(const std::optional<InstalledAppUpdateScanProgress>& progress);
// None before the first report; 0 for a total below 1; else checked over total, at most 1.
std::optional<double> checkingFraction(const std::optional<InstalledAppUpdateScanProgress>& progress);

// "Newer versions of the apps you already have", or "Checked 57 apps · 3 days ago" ("apps"
// whatever the count).
QString headerSubtitle(const std::optional<InstalledAppUpdateScanResult>& result, const QDateTime& now);
// The start page's folder tag: "never checked" until a check ran here or in Smart Scan, then
// "checked " and how long ago ("checked today").
QString idleTag(const std::optional<QDateTime>& lastCheckedAt, const QDateTime& now);
// Whether some update source answered and was read, so that an empty list means every app is
// up to date; with no result, or no source that told, the page cannot know.
bool sourcesTold(const std::optional<InstalledAppUpdateScanResult>& result);
// The all-clear panel's headline and its serif accent: "Every app is" "up to date.", or
// "No update source" "could tell." when no source told.
QString allClearHeadline(const std::optional<InstalledAppUpdateScanResult>& result);
QString allClearAccent(const std::optional<InstalledAppUpdateScanResult>& result);
// The all-clear panel: "Checked 12 update sources across 57 installed apps.", followed by the
// unreachable line when a source failed; "None of the 4 installed apps names an update source to
// check." when there was none; "No update results are available." without a result.
QString allClearMessage(const std::optional<InstalledAppUpdateScanResult>& result);
// "1 update source couldn’t be reached, so a few apps may be missing."; a source that answered
// with what could not be read is said as such ("1 update source answered but couldn’t be read,
// …"); empty when none failed. `unreadableSourceCount` is the part of the failed ones that answered.
QString unreachableSourcesLine(int failedSourceCount, int unreadableSourceCount = 0);

// The banner title before its serif words: "1 app has ", "3 apps have ".
QString bannerTitleLead(int candidateCount);
// The serif words that end the banner title.
QString bannerTitleAccent();
// "2 through the App Store, 3 through the app’s own updater · 1.5 GB to download"; the size
// only when above 0.
QString bannerDetail(int appStoreCount, int ownUpdaterCount, qint64 totalDownloadSize);
// The orders the sort control offers, with their titles: recently used, name and size; the
// release date is not among them.
struct SortOption {
    InstalledAppUpdaterSort sort;
    QString title;
};
QList<SortOption> sortOptions();

// "Update" for one candidate, else "Update all 5".
QString updateAllButtonTitle(int candidateCount);

// "Open this update?" for one candidate, else "Update all 5 apps?".
QString confirmationTitle(int candidateCount);
// The sentences that apply: where the App Store candidates go, what the own-updater
// applications do, and that settings and files stay.
QString confirmationMessage(int appStoreCount, int ownUpdaterCount);
// "Opened 1 update. If an app doesn’t show its update window, choose Check for Updates in its menu."
QString handOffMessage(int openedCount);

// Where the cards would be when the search leaves none of the updates; empty while the search
// shows any or there are none to search.
QString noMatchText(int candidateCount, int visibleCount);

// The candidate that carries the "big one" note: the largest download of at least
// 1,000,000,000 bytes, the first in result order among equals; none below that.
std::optional<QString> bigDownloadCandidateID(const QList<InstalledAppUpdateCandidate>& candidates);
QString bigDownloadNote();

// The card's line under the name: "App Store" or "Own updater", then " · " and the last-use
// phrase when there is one.
QString sourceLine(InstalledAppUpdateSource source, const std::optional<QString>& lastUsedPhrase);
// The installed version, or "Unknown" when the application has none (or only white space).
QString installedVersionText(const std::optional<QString>& version);
// The download size in the file style; empty without a size.
QString downloadSizeText(const std::optional<qint64>& downloadSize);
// The hand-off button: "Open updater" or "App Store", its symbol (none for the own updater) and
// its help text.
QString handOffTitle(InstalledAppUpdateSource source);
QString handOffSymbol(InstalledAppUpdateSource source);
QString handOffHelp(InstalledAppUpdateSource source, const QString& displayName);

// The first two lines of the notes that keep something once bullets, dashes, stars, spaces and
// tabs are trimmed from their ends, joined by a space; the no-notes sentence when none do.
QString notesSummary(const QString& releaseNotes);
// The popover's notes: as they are, or the no-notes sentence when they are empty.
QString notesText(const QString& releaseNotes);
// "What’s new in 2.0".
QString notesTitle(const QString& availableVersion);
// "Released June 1, 2025" in the zone; empty without a date.
QString releasedText(const std::optional<QDateTime>& releaseDate, const QTimeZone& zone,
                     const QLocale& locale = QLocale());

// The folder picture's phases, and its one accessibility label: "Updates folder" (", " and the
// tag when there is one, even empty), "Checking for updates", "Every app is up to date".
enum class SpinningArrowsPhase { idle, checking, upToDate };
QString spinningArrowsFolderLabel(SpinningArrowsPhase phase, const std::optional<QString>& idleTag);

} // namespace updates_page
} // namespace corvane
