#pragma once

#include "tools/photos/PhotoItem.h"
#include "tools/photos/SimilarPhotoGroup.h"

#include "disk/FileTimestamp.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QLocale;
class QTimeZone;

namespace corvane {

// What the set list and the set detail work out from a set's photos. Counts in these texts are
// plain decimal numbers, without grouping.

// Each photo's date in set order: captured, else created, else modified; a photo with none of
// the three adds nothing, so the list may be shorter than the set.
std::vector<FileTimestamp> similarSetDates(const std::vector<PhotoItem>& photos);

// Every photo dated, at least one of them, and the dates at most 10 seconds apart (10.0 is a
// burst, 10.001 is not).
bool isBurstSet(const std::vector<PhotoItem>& photos);

// The earliest date as the locale writes day, abbreviated month and year, in `zone`; without
// dates the first photo's name; "Similar photos" for a set without photos.
QString similarSetTitle(const std::vector<PhotoItem>& photos, const QLocale& locale, const QTimeZone& zone);
// The same in the user's locale and time zone.
QString similarSetTitle(const std::vector<PhotoItem>& photos);

// "Burst of 3 · taken within 2 seconds" (the spread rounded, halves away from zero, at least 1),
// else "4 lookalikes · 92% alike".
QString similarSetSubtitle(const SimilarPhotoGroup& group);

// The filter of the set list.
struct SimilarSetFilter {
    enum Kind { all, bursts, lookalikes };
    Kind kind = all;

    // bursts admits the sets isBurstSet takes; lookalikes every other one, empty and partly
    // undated sets included.
    bool matches(const SimilarPhotoGroup& group) const;
};

// The photo the detail shows as kept: `best` while it is unticked, else the first unticked photo,
// else `best` all the same (ticked, or none when there is no best).
std::optional<PhotoItem> similarSetKeeper(const std::vector<PhotoItem>& photos, const std::optional<PhotoItem>& best,
                                          const QSet<QString>& selection);
// The set's photos in order without the keeper (by id); all of them without one.
std::vector<PhotoItem> similarSetGridPhotos(const std::vector<PhotoItem>& photos,
                                            const std::optional<PhotoItem>& keeper);
// The allocated bytes of the ticked photos, the keeper's too when it is ticked.
qint64 similarSetBytesToFree(const std::vector<PhotoItem>& photos, const QSet<QString>& selection);

// The keeper card's width and the grid's columns for a body `width` points wide. The width
// counts whether or not a keeper card is shown.
struct SimilarSetBodyLayout {
    double keeperWidth = 190;
    int columns = 1;

    bool operator==(const SimilarSetBodyLayout&) const = default;
};
inline constexpr double similarSetBodySpacing = 26;
SimilarSetBodyLayout similarSetBodyLayout(double width);

// How a grid photo compares with the keeper: its resolution label without a keeper, else
// "Smaller", "Lower quality" or "Near-identical".
QString similarSetComparisonBadge(const PhotoItem& photo, const std::optional<PhotoItem>& keeper);

// The selection with every grid photo from position `from` to `to` (either order, both
// included) added; a range never takes a tick away.
QSet<QString> similarSetRangeSelection(const QStringList& gridIds, qsizetype from, qsizetype to,
                                       const QSet<QString>& selection);

// A click on a grid tile: a Shift-click with the photo clicked last and this one both in the grid
// ticks the range between them; anything else toggles the one photo.
struct SimilarSetTileClick {
    // The new selection of a range; none for a toggle of the clicked photo.
    std::optional<QSet<QString>> range;
};
SimilarSetTileClick similarSetTileClick(const QStringList& gridIds, const std::optional<QString>& lastClickedId,
                                        const QString& clickedId, bool shiftHeld, const QSet<QString>& selection);

// "5 photos", or "5 photos · 2 to remove" once any is ticked; the spaces inside each count are
// no-break spaces.
QString similarSetRowCountText(qint64 photoCount, qint64 selectedCount);
// "1.2 MB to free" on the detail's pill.
QString similarSetToFreeText(qint64 bytes);

// What the burst folder says to assistive technology in each of its phases.
enum class BurstFanFolderPhase { idle, scanning, done };
QString burstFanFolderLabel(BurstFanFolderPhase phase, const std::optional<QString>& idleTag, qint64 movedCount);

} // namespace corvane
