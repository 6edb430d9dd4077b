/*
 * Supplies the Similar Photos page with its wording and with the small calculations behind it:
 * which sets a filter lets through, how many each pill counts and how wide the list column is.
 * These are free functions that keep no state and get everything as arguments, so they can be
 * called in any order. Sets are handled either as copied groups or as positions into a shared
 * vector; the page model uses the positions. Counts pass through shared helpers for grouping
 * digits, and singular and plural are chosen for exactly one against everything else, zero
 * included.
 */
#include "SimilarPhotosPageTexts.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/NotRemovedPhrase.h"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>

namespace corvane::similar_photos_page {

namespace {

QString similarPhotosPagePhotoNoun(qint64 count)
{
    return count == 1 ? QStringLiteral("photo") : QStringLiteral("photos");
}

} // namespace

// Copies each matching set with its photos, in the order given; visibleSetPositions() makes the
// same choice without copying a set.
std::vector<SimilarPhotoGroup> visibleSets(const std::vector<SimilarPhotoGroup>& filteredGroups,
                                           SimilarSetFilter filter)
{
    std::vector<SimilarPhotoGroup> visible;
    std::copy_if(filteredGroups.begin(), filteredGroups.end(), std::back_inserter(visible),
                 [filter](const SimilarPhotoGroup& group) { return filter.matches(group); });
    return visible;
}

// Positions are looked up without a bounds check, so each must be below groups.size(). Their order
// is kept, which carries the view model's sorting over to the list: {4, 1, 6} with a set at 1 that
// doesn't match gives {4, 6}.
std::vector<std::size_t> visibleSetPositions(const std::vector<SimilarPhotoGroup>& groups,
                                             const std::vector<std::size_t>& filtered, SimilarSetFilter filter)
{
    std::vector<std::size_t> visible;
    visible.reserve(filtered.size());
    std::copy_if(filtered.begin(), filtered.end(), std::back_inserter(visible),
                 [&](std::size_t position) { return filter.matches(groups[position]); });
    return visible;
}

// The result points into visible, so that vector must outlive it and stay unmodified. An id that
// isn't among the visible sets falls back to the first one, and only an empty list gives null.
const SimilarPhotoGroup* shownSet(const std::vector<SimilarPhotoGroup>& visible,
                                  const std::optional<QString>& selectedGroupId)
{
    if (visible.empty())
        return nullptr;
    if (selectedGroupId) {
        const auto found = std::find_if(visible.begin(), visible.end(),
                                        [&](const SimilarPhotoGroup& group) { return group.id == *selectedGroupId; });
        if (found != visible.end())
            return &*found;
    }
    return &visible.front();
}

double listColumnWidth(double containerWidth)
{
    // Three tenths of the split within fixed limits: 600 would give 180 and becomes 230, 900 gives
    // 270, 1200 would give 360 and becomes 290.
    return std::clamp(containerWidth * 0.3, 230.0, 290.0);
}

// The gaps add up to 52, so a header of 200 and pills of 300 need 552; a row of exactly that width
// still fits.
bool filterRowFitsOneLine(double headerWidth, double pillsWidth, double availableWidth)
{
    // Header, spacing, the flexible gap at its least, spacing, pills.
    return headerWidth + 20 + 12 + 20 + pillsWidth <= availableWidth;
}

qint64 totalPhotos(const std::vector<SimilarPhotoGroup>& groups)
{
    qint64 total = 0;
    // The size is widened before it is added, so the sum is formed in 64 bits.
    for (const SimilarPhotoGroup& group : groups)
        total += qint64(group.items.size());
    return total;
}

int burstCount(const std::vector<SimilarPhotoGroup>& filteredGroups)
{
    return int(std::count_if(filteredGroups.begin(), filteredGroups.end(),
                             [](const SimilarPhotoGroup& group) { return isBurstSet(group.items); }));
}

// Same count as the overload above, but over positions into the shared sets; each position must be
// valid in groups.
int burstCount(const std::vector<SimilarPhotoGroup>& groups, const std::vector<std::size_t>& filtered)
{
    return int(std::count_if(filtered.begin(), filtered.end(),
                             [&](std::size_t position) { return isBurstSet(groups[position].items); }));
}

// Each set is either a burst or a lookalike, so the second is the remainder: 12 sets with 5 bursts
// give 12, 5 and 7. Both counts must come from the same searched sets, or the remainder is wrong.
int pillCount(SimilarSetFilter::Kind filter, int filteredCount, int burstCount)
{
    switch (filter) {
    case SimilarSetFilter::all:
        return filteredCount;
    case SimilarSetFilter::bursts:
        return burstCount;
    case SimilarSetFilter::lookalikes:
        return filteredCount - burstCount;
    }
    // Reached only by a number that is none of the enumerators, which a cast to Kind can produce;
    // it then counts like "All sets".
    return filteredCount;
}

QString filterTitle(SimilarSetFilter::Kind filter)
{
    switch (filter) {
    case SimilarSetFilter::all:
        return QStringLiteral("All sets");
    case SimilarSetFilter::bursts:
        return QStringLiteral("Bursts");
    case SimilarSetFilter::lookalikes:
        return QStringLiteral("Lookalikes");
    }
    return {};
}

QString scanningDetail(double progress)
{
    // The first tenth of the progress is worded as looking for photos, the rest as comparing them;
    // exactly 0.1 already counts as comparing.
    return progress < 0.1 ? QStringLiteral("photos found \u00B7 looking through your folders")
                          : QStringLiteral("photos \u00B7 comparing composition, colour and sharpness");
}

// Builds the line from parts, leaving out those with nothing to tell. 12 photos moved, 2 gone and
// none alone in their set read "· 12 photos moved to the Trash · 2 already gone", followed by the
// reasons if there are some.
QString doneDetail(int itemCount, bool permanently, const QStringList& leftInPlaceReasons, int goneCount, int loneCount)
{
    QString detail = QStringLiteral("\u00B7 ")
        + countedNoun(itemCount, QStringLiteral("photo"), QStringLiteral("photos"))
        + (permanently ? QStringLiteral(" deleted for good") : QStringLiteral(" moved to the Trash"));
    // Every ticked photo is accounted for, also those nothing was done to.
    if (goneCount >= 1)
        detail += QStringLiteral(" \u00B7 ") + groupedCount(goneCount) + QStringLiteral(" already gone");
    if (loneCount >= 1)
        detail += QStringLiteral(" \u00B7 ") + groupedCount(loneCount)
            + (loneCount == 1 ? QStringLiteral(" kept: no other photo of its set is left")
                              : QStringLiteral(" kept: no other photo of their sets is left"));
    // An empty text adds no separator, so the line never ends in a lone dot.
    const QString why = distinctReasons(leftInPlaceReasons);
    return why.isEmpty() ? detail : detail + QStringLiteral(" \u00B7 ") + why;
}

std::optional<QString> doneNote(int itemCount, int leftInPlaceCount)
{
    // Photos left in place come before the praise: with 5 removed and 3 left, only the 3 are
    // mentioned. With neither there is no note at all.
    if (leftInPlaceCount >= 1)
        return groupedCount(leftInPlaceCount) + QStringLiteral(" couldn\u2019t be removed");
    if (itemCount > 0)
        return QStringLiteral("kept the sharpest ones");
    return std::nullopt;
}

QString removeDialogTitle(int tickedCount)
{
    return QStringLiteral("Remove ") + groupedCount(tickedCount) + QStringLiteral(" photo")
        + (tickedCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("?");
}

// Gives the extensions of the first three ticked photos in the order of the sets, since the QSet
// has no order of its own. Repeats are kept, so three JPEG files give three equal entries, and a
// file without an extension adds an empty one.
QStringList removeDialogExtensions(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& ticks)
{
    QStringList extensions;
    for (const SimilarPhotoGroup& group : groups) {
        for (const PhotoItem& photo : group.items) {
            // Tested before the next photo is looked at, so a large result isn't walked to its end
            // once three are found.
            if (extensions.size() == 3)
                return extensions;
            if (ticks.contains(photo.id))
                extensions << QFileInfo(photo.url.path()).suffix();
        }
    }
    return extensions;
}

QString policyMenuTitle(SimilarPhotosSelectionPolicy policy)
{
    switch (policy) {
    case SimilarPhotosSelectionPolicy::smartly:
        return QStringLiteral("Keep the sharpest");
    case SimilarPhotosSelectionPolicy::oldest:
        return QStringLiteral("Keep the oldest");
    case SimilarPhotosSelectionPolicy::newest:
        return QStringLiteral("Keep the newest");
    case SimilarPhotosSelectionPolicy::smallest:
        return QStringLiteral("Keep the smallest");
    case SimilarPhotosSelectionPolicy::largest:
        return QStringLiteral("Keep the largest");
    case SimilarPhotosSelectionPolicy::deselectAll:
        return QStringLiteral("Clear selection");
    }
    // The switch has no default label, so compilers that warn about unhandled enumerators can
    // point here when a policy is added; until it has a case, its menu title is empty.
    return {};
}

QString policyPhrase(const std::optional<SimilarPhotosSelectionPolicy>& policy)
{
    // Clearing the selection keeps nothing in particular, so it reads the same as no policy
    // chosen.
    if (!policy || *policy == SimilarPhotosSelectionPolicy::deselectAll)
        return QStringLiteral("none");
    // Derived from the menu title, so the two can't drift apart: "Keep the oldest" becomes "keep
    // the oldest". A title with a proper name in it would lose its capital here.
    return policyMenuTitle(*policy).toLower();
}

QString sortTitle(SimilarPhotosSortOption option)
{
    switch (option) {
    case SimilarPhotosSortOption::size:
        return QStringLiteral("Size");
    case SimilarPhotosSortOption::name:
        return QStringLiteral("Name");
    case SimilarPhotosSortOption::date:
        return QStringLiteral("Date");
    }
    return {};
}

QString ignoreListItemTitle(int ruleCount)
{
    return QStringLiteral("Ignore List (") + groupedCount(ruleCount) + QStringLiteral(")\u2026");
}

QString foundCounts(qint64 totalPhotos, int setCount, const QLocale& locale)
{
    // Photo and set choose their plural apart, as 2 photos can be in 1 set: "2 photos in 1 set".
    return groupedCount(totalPhotos, locale)
        + (totalPhotos == 1 ? QStringLiteral(" photo in ") : QStringLiteral(" photos in "))
        + groupedCount(setCount, locale) + (setCount == 1 ? QStringLiteral(" set") : QStringLiteral(" sets"));
}

QString actionSelectionTail(int tickedCount, const QLocale& locale)
{
    // Begins with a space because it continues a text put before it; for 3 ticked photos it adds "
    // selected · 3 photos".
    return QStringLiteral(" selected \u00B7 ") + groupedCount(tickedCount, locale) + u' '
        + similarPhotosPagePhotoNoun(tickedCount);
}

QString actionHint()
{
    return QStringLiteral("Tick the photos you don\u2019t need, or use Auto-select");
}

QString removeButtonTitle(int tickedCount, const QLocale& locale)
{
    // Zero gets a label of its own that explains why the button has nothing to do, instead of
    // "Remove 0 photos".
    if (tickedCount == 0)
        return QStringLiteral("Nothing selected");
    return QStringLiteral("Remove ") + groupedCount(tickedCount, locale) + u' '
        + similarPhotosPagePhotoNoun(tickedCount);
}

QString actionNextLine()
{
    return QStringLiteral("Next, choose Move to Trash or Delete permanently.");
}

} // namespace corvane::similar_photos_page
