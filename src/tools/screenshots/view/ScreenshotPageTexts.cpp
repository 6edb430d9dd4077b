/*
 * Makes the texts of the Screenshots page from counts, scan summaries and items, without keeping
 * any state. The tile functions build on one another: screenshotTileValue() gathers the title,
 * tooltip and accessibility label into the map that both the section model and the grid hand to
 * QML. Most functions that show grouped numbers or dates take the locale from the caller, while
 * the sentences themselves are fixed English.
 */
#include "tools/screenshots/view/ScreenshotPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"
#include "ui/EarliestDate.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

QString screenshotGroupedCount(qint64 count, const QLocale& locale)
{
    return locale.toString(qlonglong(count));
}

// Day, short month, hour and minute in the locale's own order and clock.
QString screenshotCaptionDateText(const QDateTime& date, const QLocale& locale)
{
    // Only the order of month and day is taken from the short format. "M/d/yy" has the month at 0
    // and the day at 2, giving "MMM d"; "dd/MM/yyyy" has them at 3 and 0, giving "d MMM". The year
    // is left out, and the time format decides between a 12 and a 24 hour clock.
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype month = shortDate.indexOf(QLatin1Char('M'));
    const qsizetype day = shortDate.indexOf(QLatin1Char('d'));
    const bool monthFirst = month >= 0 && (day < 0 || month < day);
    const QString dayMonth = monthFirst ? QStringLiteral("MMM d") : QStringLiteral("d MMM");
    return locale.toString(date.toLocalTime(),
                           dayMonth + QStringLiteral(", ") + locale.timeFormat(QLocale::ShortFormat));
}

} // namespace

QString screenshotNoun(qint64 count)
{
    // Only exactly 1 is singular, so 0 reads "0 screenshots".
    return count == 1 ? QStringLiteral("screenshot") : QStringLiteral("screenshots");
}

QString screenshotScanningDetail(int foundCount, int inspectedCount)
{
    // Both texts go into one arg() call, which fills the markers in a single pass, so nothing in
    // the first text can be taken for a marker.
    return QStringLiteral("screenshots found · %1 found · %2 files and folders checked")
        .arg(groupedCount(foundCount), groupedCount(inspectedCount));
}

QString screenshotCountLine(const QList<ScreenshotItem>& items, const QLocale& locale)
{
    QString line = QStringLiteral("in ") + screenshotGroupedCount(items.size(), locale) + QLatin1Char(' ')
        + screenshotNoun(items.size());
    QList<QDateTime> dates;
    for (const ScreenshotItem& item : items) {
        // Undated screenshots count in the number but not in the oldest date; the modification
        // date doesn't stand in here as it does in a tile's title.
        if (item.date)
            dates.append(*item.date);
    }
    if (const std::optional<QDateTime> oldest = earliestDate(dates))
        line += QStringLiteral(" · oldest from ")
            + locale.toString(oldest->toLocalTime().date(), QStringLiteral("MMMM yyyy"));
    return line;
}

std::optional<QString> screenshotNotCheckedNote(const std::optional<ScreenshotScanSummary>& summary)
{
    // No note without a summary or when nothing was skipped. One count above zero is enough for
    // the whole sentence, zeros included: with 2 unreadable locations alone it reads "Not checked:
    // 0 protected and 2 unreadable locations, 0 files only in iCloud."
    if (!summary
        || (summary->inaccessibleLocationCount <= 0 && summary->protectedLocationCount <= 0
            && summary->cloudOnlyItemCount <= 0))
        return std::nullopt;
    // Each arg() fills the lowest marker left, so the order of these calls must follow the
    // sentence, not the order of the test above.
    return QStringLiteral("Not checked: %1 protected and %2 unreadable locations, %3 files only in iCloud.")
        .arg(summary->protectedLocationCount)
        .arg(summary->inaccessibleLocationCount)
        .arg(summary->cloudOnlyItemCount);
}

QString screenshotSelectionCountText(int selectedCount, const QLocale& locale)
{
    if (selectedCount <= 0)
        return QStringLiteral("Tick screenshots, or select a whole month");
    return QStringLiteral(" selected · ") + screenshotGroupedCount(selectedCount, locale) + QLatin1Char(' ')
        + screenshotNoun(selectedCount);
}

QString screenshotSelectionHint(int selectedCount, int hiddenSelectedCount)
{
    // Comes first because the hidden ones are removed as well, which matters more than the next
    // step. The general tip is left for when nothing is selected.
    if (hiddenSelectedCount >= 1)
        return QStringLiteral("%1 selected are hidden by the filter and are removed too.").arg(hiddenSelectedCount);
    if (selectedCount > 0)
        return QStringLiteral("Next, choose Move to Trash or Delete permanently.");
    return QStringLiteral("Drag across screenshots to tick several. Start on a ticked one to untick.");
}

QString screenshotRemoveButtonTitle(int selectedCount, const QLocale& locale)
{
    // Without a selection the title states that instead of a count. With 1 selected it reads
    // "Remove 1 screenshot".
    if (selectedCount <= 0)
        return QStringLiteral("Nothing selected");
    return QStringLiteral("Remove ") + screenshotGroupedCount(selectedCount, locale) + QLatin1Char(' ')
        + screenshotNoun(selectedCount);
}

QString screenshotRemoveDialogTitle(int selectedCount)
{
    // Has no text of its own for zero, unlike the button title. The number is written without
    // group separators.
    return QStringLiteral("Remove %1 %2?").arg(selectedCount).arg(screenshotNoun(selectedCount));
}

QString screenshotRemoveDialogDetail(int hiddenSelectedCount)
{
    if (hiddenSelectedCount < 1)
        return QStringLiteral("Screenshots you picked");
    return QStringLiteral("Includes %1 hidden by the current filter").arg(hiddenSelectedCount);
}

QString screenshotDoneDetail(int itemCount, bool permanently, int goneCount)
{
    // itemCount covers just what was deleted or moved. Files that were already gone are counted
    // apart and added as a part of their own, so the two numbers together account for the
    // selection.
    QString detail = QStringLiteral("· ") + countedNoun(itemCount, QStringLiteral("screenshot"))
        + (permanently ? QStringLiteral(" deleted for good") : QStringLiteral(" moved to the Trash"));
    // Every ticked screenshot is accounted for, also those nothing was done to.
    if (goneCount >= 1)
        detail += QStringLiteral(" · ") + groupedCount(goneCount) + QStringLiteral(" already gone");
    return detail;
}

QString screenshotSectionDetail(int itemCount, qint64 bytes)
{
    return QString::number(itemCount) + QStringLiteral(" · ") + formatByteCount(bytes);
}

std::optional<ScreenshotEvidence> screenshotLeadingEvidence(const QSet<ScreenshotEvidence>& evidence)
{
    // The smallest element of an empty set would be its end iterator, which must not be
    // dereferenced.
    if (evidence.isEmpty())
        return std::nullopt;
    return *std::min_element(evidence.cbegin(), evidence.cend(),
                             [](const ScreenshotEvidence& first, const ScreenshotEvidence& second) {
                                 // The lowest kind leads, the same order in which the item model
                                 // lists its labels. Within a kind the label decides, so the
                                 // choice doesn't hang on the set's changing iteration order.
                                 if (first.kind() != second.kind())
                                     return first.kind() < second.kind();
                                 return first.label() < second.label();
                             });
}

QString screenshotTileTitle(const ScreenshotItem& item, const QLocale& locale)
{
    // The modification date stands in for a missing date, and the name is used only when both are
    // missing. The reference binds to the item's own field, so no date is copied.
    const std::optional<QDateTime>& date = item.date ? item.date : item.modificationDate;
    return date ? screenshotCaptionDateText(*date, locale) : shownPathText(item.displayName);
}

QString screenshotTileTooltip(const ScreenshotItem& item)
{
    QStringList lines{shownPathText(item.displayName), shownPathText(item.relativePath)};
    // Both sides must be known; a width of 1200 with a height of 0 leaves the line out rather than
    // showing "1200×0".
    if (item.width >= 1 && item.height >= 1)
        lines.append(QStringLiteral("%1×%2").arg(item.width).arg(item.height));
    if (const std::optional<ScreenshotEvidence> leading = screenshotLeadingEvidence(item.evidence))
        lines.append(leading->label());
    // More than one hard link means another name still holds the same data, so removing this one
    // may free nothing.
    if (item.hardLinkCount > 1)
        lines.append(QStringLiteral("Linked file: removing it may not free space"));
    return lines.join(QLatin1Char('\n'));
}

QString screenshotTileAccessibilityLabel(const ScreenshotItem& item, const QLocale& locale)
{
    // Repeats the visible title, so an item without dates is read out with its name after "from".
    return QStringLiteral("Screenshot from ") + screenshotTileTitle(item, locale);
}

QVariantMap screenshotTileValue(const ScreenshotItem& item, const QLocale& locale)
{
    // QML looks these keys up by name, so a renamed key fails only at run time and must be changed
    // in the QML too. The size is the allocated one, not what removing the file would free.
    return {
        {QStringLiteral("id"), item.id},
        {QStringLiteral("url"), item.url},
        {QStringLiteral("isCloudOnly"), item.isCloudOnly},
        {QStringLiteral("title"), screenshotTileTitle(item, locale)},
        {QStringLiteral("sizeText"), formatByteCount(item.allocatedSize)},
        {QStringLiteral("tooltip"), screenshotTileTooltip(item)},
        {QStringLiteral("accessibilityLabel"), screenshotTileAccessibilityLabel(item, locale)},
    };
}

} // namespace corvane
