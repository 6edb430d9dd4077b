#pragma once

#include "tools/screenshots/ScreenshotEvidence.h"
#include "tools/screenshots/ScreenshotItem.h"
#include "tools/screenshots/ScreenshotScanSummary.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvane {

// The words of the Screenshots page, its tiles and its folder picture. Counts called grouped
// use the locale's grouping (1,234); plain ones are bare digits.

// "screenshot" for exactly 1, else "screenshots".
QString screenshotNoun(qint64 count);

// "screenshots found · 12 found · 345 files and folders checked".
QString screenshotScanningDetail(int foundCount, int inspectedCount);

// "in 57 screenshots", then " · oldest from March 2021" when any item has a date; the
// modification date never counts.
QString screenshotCountLine(const QList<ScreenshotItem>& items, const QLocale& locale);

// "Not checked: 0 protected and 2 unreadable locations, 0 files only in iCloud."; none without
// a summary or when all three counts are 0.
std::optional<QString> screenshotNotCheckedNote(const std::optional<ScreenshotScanSummary>& summary);

// The selection bar. The first line: after the selected bytes, " selected · 3 screenshots";
// with nothing ticked the whole line is the invitation.
QString screenshotSelectionCountText(int selectedCount, const QLocale& locale);
QString screenshotSelectionHint(int selectedCount, int hiddenSelectedCount);
QString screenshotRemoveButtonTitle(int selectedCount, const QLocale& locale);

// The remove dialog.
QString screenshotRemoveDialogTitle(int selectedCount);
QString screenshotRemoveDialogDetail(int hiddenSelectedCount);

// The done page's detail, always with the plural word; " · 1 already gone" for ticked
// screenshots found gone.
QString screenshotDoneDetail(int itemCount, bool permanently, int goneCount = 0);

// A section header's "12 · 4.5 MB".
QString screenshotSectionDetail(int itemCount, qint64 bytes);

// The evidence that explains the finding best: the lowest rank (the declaration order), then the
// smaller label; none for an empty set.
std::optional<ScreenshotEvidence> screenshotLeadingEvidence(const QSet<ScreenshotEvidence>& evidence);

// A tile's caption: the date (else the modification date) as day, short month, hour and minute
// in the locale, else the file name.
QString screenshotTileTitle(const ScreenshotItem& item, const QLocale& locale);
// The tile's help text: name, relative path, then the pixel size, the leading evidence and the
// hard-link warning where they apply, one per line.
QString screenshotTileTooltip(const ScreenshotItem& item);
QString screenshotTileAccessibilityLabel(const ScreenshotItem& item, const QLocale& locale);

// What a tile is drawn from, for QML: id, url, isCloudOnly, title, sizeText, tooltip and
// accessibilityLabel.
QVariantMap screenshotTileValue(const ScreenshotItem& item, const QLocale& locale);

} // namespace corvane
