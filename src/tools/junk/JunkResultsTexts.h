#pragma once

#include "tools/junk/JunkCleanupScanResult.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvane {

// The words, figures and orderings of the System Junk results: worked out from the result and
// the view model's values on every change, never stored.

// The category list's three headings, in their order.
enum class JunkResultsSection { rebuilds, yourCall, lookOnly };
QString sectionTitle(JunkResultsSection section);

// The categories under each heading, larger first; equal sizes keep the result's order. Every
// rebuilding category is under "Rebuilds itself", cleanable or not; the others are "Your call"
// when something of them is cleanable and "Look only" otherwise.
struct JunkResultsSections {
    QList<JunkCleanupCategoryResult> rebuilds;
    QList<JunkCleanupCategoryResult> yourCall;
    QList<JunkCleanupCategoryResult> lookOnly;

    const QList<JunkCleanupCategoryResult>& of(JunkResultsSection section) const;
    // The three lists joined in heading order.
    QList<JunkCleanupCategoryResult> joined() const;
};
JunkResultsSections junkResultsSections(const JunkCleanupScanResult& result);

// Larger byte counts first; equal counts keep their order.
void sortedByBytes(QList<std::pair<JunkCleanupCategoryResult, qint64>>& pairs);

// The category whose groups the detail pane lists: the focused one while the result has it,
// else the first listed; none for a result without categories.
std::optional<JunkCleanupCategory> shownCategory(const JunkResultsSections& sections,
                                                 std::optional<JunkCleanupCategory> focused);

// How the found total splits in the breakdown bar. Held bytes ticked to clean after their app
// quits count as ticked; no part goes below 0.
struct JunkBreakdown {
    qint64 ticked = 0;
    qint64 appsAreOpen = 0;
    qint64 yourCall = 0;
    qint64 lookOnly = 0;

    bool operator==(const JunkBreakdown&) const = default;
};
JunkBreakdown junkBreakdown(qint64 totalBytes, qint64 selectedBytes, qint64 quitTickedBytes,
                            qint64 openApplicationBytes, qint64 lookOnlyBytes);

// "in 1,234 files · nothing personal".
QString foundFilesCaption(qint64 itemCount);
// "1.2 GB in one click"; none below one ticked byte.
std::optional<QString> oneClickNote(qint64 tickedBytes);

// Under a category's title: who holds it open ("Safari and Mail are open"), else its caption.
QString categorySubtitle(const JunkCleanupCategoryResult& category, const QHash<QString, QString>& runningBlockers);
QString categoryCaption(const JunkCleanupCategoryResult& category);
// "A", "A and B", "A, B and 2 more".
QString openAppList(const QStringList& names);
// A name written like a bundle identifier ("com.tinyapp.helper") shortened to its second part.
QString readableAppName(const QString& displayName);
// The name without a trailing ".app".
QString withoutAppSuffix(const QString& name);

// "3 files", "1 folder", "2 folders, 5 files": of `itemCount`, `folderCount` are whole folders
// found as one item.
QString groupCountPhrase(qint64 itemCount, qint64 folderCount);
// "Open now · 3 files", "12 files", "4 files · Xcode 15", from a group's count phrase.
QString groupSubtitle(JunkCleanupCategory category, const QString& countPhrase, const std::optional<QString>& subtitle,
                      bool isHeld);
// What an expanded group lists: every item when the category ticks items one by one, else
// at most the first 12.
qsizetype listedItemCount(const JunkCleanupGroup& group);
// The files the items left out of the list stand for; 0 when none was left out.
qint64 moreFileCount(const JunkCleanupGroup& group);
QString moreFilesText(qint64 fileCount);
// After a file row's name: "  ·  1 file" for a folder's worth of files, else nothing.
QString folderFilesSuffix(const JunkCleanupItem& item);

// How safe a category is to clean, as its safety dot says it.
enum class JunkSafety { rebuildsItself, lookFirst, lookOnly };
JunkSafety junkSafety(JunkCleanupCategory category, bool isCleanable);

// The clean bar: "1.2 GB selected · 3 kinds" and the button's "Clean 1.2 GB" ("Clean" while
// nothing is ticked).
QString cleanBarSelectionCount(int tickedCategoryCount);
QString cleanBarButtonTitle(bool nothingTicked, qint64 totalBytes);

} // namespace corvane
