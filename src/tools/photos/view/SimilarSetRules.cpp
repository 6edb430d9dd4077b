/*
 * Turns a set's photos, the ticked ids and a locale into what the set list and detail show:
 * titles, the kept photo, the grid, badges and byte totals. No state is kept between calls. The
 * dates from similarSetDates feed both the title and isBurstSet, and that verdict picks the
 * subtitle's wording and drives the filter. The photo similarSetKeeper returns fits the keeper
 * parameter of the grid and badge functions, which leave it out and measure against it.
 */
#include "SimilarSetRules.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

// Nanoseconds from `earlier` to `later`; the dates of one set lie far closer than 292 years.
qint64 similarSetSpreadNanoseconds(const FileTimestamp& earlier, const FileTimestamp& later)
{
    // The nanosecond difference may be negative and then corrects the whole seconds: from 1.9 s to
    // 3.1 s gives 2,000,000,000 - 800,000,000 = 1,200,000,000.
    return (later.seconds - earlier.seconds) * 1'000'000'000 + (later.nanoseconds - earlier.nanoseconds);
}

// The locale's order of day, month and year, written with the abbreviated month: the order is
// read from the locale's short date format.
QString similarSetTitleDateFormat(const QLocale& locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = shortFormat.indexOf(QLatin1Char('d'));
    const qsizetype month = shortFormat.indexOf(QLatin1Char('M'));
    const qsizetype year = shortFormat.indexOf(QLatin1Char('y'));
    // indexOf gives -1 for a letter the format lacks, so each comparison first checks for
    // presence. "yyyy-MM-dd" stops here, "dd/MM/yyyy" takes the day-first form below, and "M/d/yy"
    // falls through to the month-first one.
    if (year >= 0 && (day < 0 || year < day) && (month < 0 || year < month))
        return QStringLiteral("yyyy MMM d");
    if (day >= 0 && month >= 0 && day < month)
        return QStringLiteral("d MMM yyyy");
    return QStringLiteral("MMM d, yyyy");
}

} // namespace

std::vector<FileTimestamp> similarSetDates(const std::vector<PhotoItem>& photos)
{
    std::vector<FileTimestamp> dates;
    dates.reserve(photos.size());
    for (const PhotoItem& photo : photos) {
        // The fallback is chosen per photo, so one set can mix captured, creation and modification
        // dates.
        if (photo.capturedDate)
            dates.push_back(*photo.capturedDate);
        else if (photo.creationDate)
            dates.push_back(*photo.creationDate);
        else if (photo.modificationDate)
            dates.push_back(*photo.modificationDate);
    }
    return dates;
}

bool isBurstSet(const std::vector<PhotoItem>& photos)
{
    const std::vector<FileTimestamp> dates = similarSetDates(photos);
    // The empty test also protects the dereference below, since minmax_element returns end
    // iterators for an empty range. A shorter list means some photo has no date: two dates for
    // three photos is no burst.
    if (dates.empty() || dates.size() != photos.size())
        return false;
    const auto [earliest, latest] = std::minmax_element(dates.begin(), dates.end());
    return similarSetSpreadNanoseconds(*earliest, *latest) <= 10'000'000'000;
}

QString similarSetTitle(const std::vector<PhotoItem>& photos, const QLocale& locale, const QTimeZone& zone)
{
    const std::vector<FileTimestamp> dates = similarSetDates(photos);
    // One dated photo is enough for a date title, whereas a burst needs all of them dated.
    if (!dates.empty()) {
        const FileTimestamp earliest = *std::min_element(dates.begin(), dates.end());
        // The day is read after the move to `zone`: 23:30 UTC on 1 May is titled 2 May in a zone
        // two hours ahead.
        return locale.toString(earliest.toDateTime().toTimeZone(zone).date(), similarSetTitleDateFormat(locale));
    }
    if (!photos.empty())
        return photos.front().displayName;
    return QStringLiteral("Similar photos");
}

QString similarSetTitle(const std::vector<PhotoItem>& photos)
{
    return similarSetTitle(photos, QLocale(), QTimeZone::systemTimeZone());
}

QString similarSetSubtitle(const SimilarPhotoGroup& group)
{
    const QString count = groupedCount(group.items.size());
    if (isBurstSet(group.items)) {
        // The list must stay a named local, because minmax_element returns iterators into it.
        // isBurstSet has already ruled out an empty one.
        const std::vector<FileTimestamp> dates = similarSetDates(group.items);
        const auto [earliest, latest] = std::minmax_element(dates.begin(), dates.end());
        // The spread is never negative, so adding half a second rounds halves away from zero.
        const qint64 seconds = (similarSetSpreadNanoseconds(*earliest, *latest) + 500'000'000) / 1'000'000'000;
        // A spread of 1.5 s rounds to 2 and reads "2 seconds". One of 0.3 s rounds to 0, is shown
        // as 1, and takes the singular because the test is on the unraised value.
        return QStringLiteral("Burst of ") + count + QStringLiteral(" · taken within ")
            + groupedCount(std::max<qint64>(seconds, 1))
            + (seconds < 2 ? QStringLiteral(" second") : QStringLiteral(" seconds"));
    }
    return count + QStringLiteral(" lookalikes · ") + groupedCount(group.similarityScorePercentage)
        + QStringLiteral("% alike");
}

bool SimilarSetFilter::matches(const SimilarPhotoGroup& group) const
{
    switch (kind) {
    case all:
        return true;
    case bursts:
        return isBurstSet(group.items);
    case lookalikes:
        return !isBurstSet(group.items);
    }
    // Reached only if `kind` holds a value outside the enumerators; the set is then admitted.
    return true;
}

std::optional<PhotoItem> similarSetKeeper(const std::vector<PhotoItem>& photos, const std::optional<PhotoItem>& best,
                                          const QSet<QString>& selection)
{
    // `best` is returned without being looked up in `photos`.
    if (best && !selection.contains(best->id))
        return best;
    const auto unticked = std::find_if(photos.begin(), photos.end(),
                                       [&selection](const PhotoItem& photo) { return !selection.contains(photo.id); });
    if (unticked != photos.end())
        return *unticked;
    // Here every photo is ticked, or there are none, so the keeper shown may itself be ticked.
    return best;
}

std::vector<PhotoItem> similarSetGridPhotos(const std::vector<PhotoItem>& photos,
                                            const std::optional<PhotoItem>& keeper)
{
    std::vector<PhotoItem> grid;
    grid.reserve(photos.size());
    for (const PhotoItem& photo : photos) {
        // Comparing ids rather than whole photos drops the keeper even if its other fields differ
        // from the set's copy.
        if (!keeper || photo.id != keeper->id)
            grid.push_back(photo);
    }
    return grid;
}

qint64 similarSetBytesToFree(const std::vector<PhotoItem>& photos, const QSet<QString>& selection)
{
    qint64 bytes = 0;
    for (const PhotoItem& photo : photos) {
        // The walk goes over the set's photos, not over the ticks, so ticked ids from other sets
        // add nothing.
        if (selection.contains(photo.id))
            bytes = saturatingAdd(bytes, photo.allocatedSize);
    }
    return bytes;
}

SimilarSetBodyLayout similarSetBodyLayout(double width)
{
    // The keeper takes 48 % of what the spacing leaves, held between 190 and 300. The lower bound
    // also covers a width below the spacing, where the product is negative.
    const double keeper = std::min(std::max((width - similarSetBodySpacing) * 0.48, 190.0), 300.0);
    // A second column needs 280 points beside the keeper. At 600 the keeper gets 275.52 and 298.48
    // remain, so two columns; at 500 it gets 227.52 and 246.48 remain, so one.
    return {keeper, width - keeper - similarSetBodySpacing >= 280 ? 2 : 1};
}

QString similarSetComparisonBadge(const PhotoItem& photo, const std::optional<PhotoItem>& keeper)
{
    if (!keeper)
        return photo.resolutionLabel();
    // Resolution is tested before bytes, so a photo low on both reads "Smaller". Against a
    // 12-megapixel keeper, 9 megapixels is below the 9.6 limit and 10 is not.
    if (photo.megapixels < 0.8 * keeper->megapixels)
        return QStringLiteral("Smaller");
    // Seven tenths of the keeper's bytes, the remainder dropped; a size too large to multiply by 7
    // is divided first, which drops at most a few bytes of an exabyte.
    const qint64 keeperBytes = keeper->allocatedSize;
    const qint64 threshold =
        keeperBytes > std::numeric_limits<qint64>::max() / 7 ? keeperBytes / 10 * 7 : keeperBytes * 7 / 10;
    // For a keeper of 1,001 bytes the threshold is 7,007 / 10 = 700: a photo of 699 bytes is
    // "Lower quality", one of 700 is not.
    if (photo.allocatedSize < threshold)
        return QStringLiteral("Lower quality");
    return QStringLiteral("Near-identical");
}

QSet<QString> similarSetRangeSelection(const QStringList& gridIds, qsizetype from, qsizetype to,
                                       const QSet<QString>& selection)
{
    QSet<QString> next = selection;
    // Both ends are clamped to the grid, so from 5 to 2 walks 2 through 5. An empty grid gives a
    // high end of -1 and the loop never runs.
    const qsizetype low = std::max<qsizetype>(0, std::min(from, to));
    const qsizetype high = std::min(gridIds.size() - 1, std::max(from, to));
    for (qsizetype position = low; position <= high; ++position)
        next.insert(gridIds[position]);
    return next;
}

SimilarSetTileClick similarSetTileClick(const QStringList& gridIds, const std::optional<QString>& lastClickedId,
                                        const QString& clickedId, bool shiftHeld, const QSet<QString>& selection)
{
    if (!shiftHeld || !lastClickedId)
        return {};
    const qsizetype from = gridIds.indexOf(*lastClickedId);
    const qsizetype to = gridIds.indexOf(clickedId);
    // An id missing from the grid has position -1. Passed on, it would be clamped to 0 and tick
    // everything from the first photo.
    if (from < 0 || to < 0)
        return {};
    return {similarSetRangeSelection(gridIds, from, to, selection)};
}

QString similarSetRowCountText(qint64 photoCount, qint64 selectedCount)
{
    // No-break spaces inside each count: a narrow row wraps at the separator, never inside one.
    const QString photos =
        groupedCount(photoCount) + (photoCount == 1 ? QStringLiteral("\u00A0photo") : QStringLiteral("\u00A0photos"));
    if (selectedCount < 1)
        return photos;
    return photos + QStringLiteral(" · ") + groupedCount(selectedCount) + QStringLiteral("\u00A0to\u00A0remove");
}

QString similarSetToFreeText(qint64 bytes)
{
    return QStringLiteral("%1 to free").arg(formatByteCount(bytes));
}

QString burstFanFolderLabel(BurstFanFolderPhase phase, const std::optional<QString>& idleTag, qint64 movedCount)
{
    switch (phase) {
    case BurstFanFolderPhase::idle:
        return idleTag ? QStringLiteral("Similar Photos folder, ") + *idleTag : QStringLiteral("Similar Photos folder");
    case BurstFanFolderPhase::scanning:
        return QStringLiteral("Comparing photos");
    case BurstFanFolderPhase::done:
        return countedNoun(movedCount, QStringLiteral("photo moved to the Trash"),
                           QStringLiteral("photos moved to the Trash"));
    }
    // Reached only for a phase value outside the enumerators.
    return {};
}

} // namespace corvane
