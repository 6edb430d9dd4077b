#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The words and figures of the System Junk page around its results.

// The scanning hero's "found so far · 1,234 items checked".
QString scanningDetail(qint64 inspectedItemCount);
// The cleaning hero's "freed of 1.2 GB · 3 of 40 files" and its bar: the completed share of
// the total, 0 without a total, never beyond 0...1.
QString cleaningDetail(qint64 cleaningTotalBytes, qint64 completedItemCount, qint64 totalItemCount);
double cleaningFraction(qint64 completedItemCount, qint64 totalItemCount);
// The done page's "freed and available right away · 1 already gone · 1 item was left alone: … · …",
// the items left alone and the failures each ending with why. A clean that removed nothing frees
// nothing to speak of: its detail is only what became of the items.
QString junkDoneDetail(qint64 deletedCount, qint64 skippedCount, qint64 failedCount,
                       const QStringList& skipReasons = {}, const QStringList& failureReasons = {},
                       qint64 goneCount = 0);
// "about 20 songs’ worth of space", "about 6 movies’ worth of space", or none below 160 MB.
std::optional<QString> junkDoneNote(qint64 deletedBytes);
// The remove dialog's "Clean 1,204 items?" and "From 3 categories".
QString junkCleanDialogTitle(qint64 itemCount);
QString junkCleanDialogDetail(qint64 sectionCount);

} // namespace corvane
