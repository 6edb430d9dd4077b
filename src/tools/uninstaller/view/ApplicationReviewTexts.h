#pragma once

#include "tools/applications/OwnedApplicationItem.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// The words, counts and order of the review of one application and of its action bar.
namespace application_review {

// Largest first; items of equal size keep their footprint order.
QList<OwnedApplicationItem> displayOrder(const QList<OwnedApplicationItem>& items);
// What the size bar divides by: the footprint's size, or 1 below 2 bytes.
qint64 barTotal(qint64 allocatedSize);
// One item's segment of a bar of the given width, less the 3-point gap, never below 4 points.
double barSegmentWidth(double barWidth, qint64 itemSize, qint64 allocatedSize);

// "5 locations · 2 shared and protected", or "4 verified locations" when nothing is shared.
QString locationsSummary(const QList<OwnedApplicationItem>& items);
// "Version 2.1 · " before the summary when the version is known.
QString infoLine(const std::optional<QString>& version, const QList<OwnedApplicationItem>& items);

// Unused: last opened strictly more than 90 days before now.
bool isUnused(const std::optional<QDateTime>& lastOpened, const QDateTime& now);
// "last opened in March" for an unused application, else empty.
QString stickyNote(const std::optional<QDateTime>& lastOpened, const QDateTime& now, const QLocale& locale = QLocale());
// "2 items need the app’s own uninstaller or System Settings"; empty without advisories.
QString advisoryLine(qsizetype advisories);

// The badge of an item that is not recommended; empty for a recommended one.
QString badgeTitle(const OwnedApplicationItem& item);
QString badgeSymbol(ApplicationItemReviewStatus status);
// Why the item is tied to the application, shown as the row's help.
QString evidenceText(const OwnedApplicationItem& item);
// The folder kind's name of a row's icon and bar segment.
QString folderKind(ApplicationDataCategory category);

// The application bundle itself is ticked.
bool wholeApplicationIsSelected(const QList<OwnedApplicationItem>& items, const QSet<QString>& selection);

// The action bar: the open application's sentence, the quit button, the remove button.
QString openSentence(const QString& name);
QString didNotQuitSentence();
QString quitButtonTitle(const QString& name, bool quitting);
QString removeButtonTitle(bool wholeApplicationIsSelected, qint64 selectedBytes);
// The remove dialog's title and detail; no footprint gives the bare "Remove?".
QString dialogTitle(bool hasFootprint, const QString& name, bool wholeApplicationIsSelected);
QString dialogDetail(bool hasFootprint, const QString& name, bool wholeApplicationIsSelected, qsizetype ticked);

} // namespace application_review

} // namespace corvane
