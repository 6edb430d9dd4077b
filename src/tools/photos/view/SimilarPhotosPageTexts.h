#pragma once

#include "SimilarSetRules.h"

#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotosSelectionPolicy.h"
#include "tools/photos/SimilarPhotosSortOption.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QLocale;

namespace corvane {

// What the Similar Photos page works out from the view model on every redraw: the sets it shows,
// its layout figures, and its words. Counts inside sentences are plain decimals; counts shown as
// figures (headers, button titles) take the locale's grouping.
namespace similar_photos_page {

// The searched and ordered sets the filter keeps, in their order.
std::vector<SimilarPhotoGroup> visibleSets(const std::vector<SimilarPhotoGroup>& filteredGroups,
                                           SimilarSetFilter filter);
// The same by position in `groups`, from the positions of the searched and ordered sets.
std::vector<std::size_t> visibleSetPositions(const std::vector<SimilarPhotoGroup>& groups,
                                             const std::vector<std::size_t>& filtered, SimilarSetFilter filter);
// The set the detail shows: the visible one with the chosen id, else the first visible one, else
// none (nullptr).
const SimilarPhotoGroup* shownSet(const std::vector<SimilarPhotoGroup>& visible,
                                  const std::optional<QString>& selectedGroupId);
// The list column: 30 % of the container, held between 230 and 290 points.
double listColumnWidth(double containerWidth);
// Whether the FOUND header, a gap of at least 12 points and the pills fit side by side.
bool filterRowFitsOneLine(double headerWidth, double pillsWidth, double availableWidth);

// Every photo of every set after the ignore rules.
qint64 totalPhotos(const std::vector<SimilarPhotoGroup>& groups);
// The filtered sets that are bursts, whatever filter is on.
int burstCount(const std::vector<SimilarPhotoGroup>& filteredGroups);
// The same by position in `groups`.
int burstCount(const std::vector<SimilarPhotoGroup>& groups, const std::vector<std::size_t>& filtered);
// The count on a filter pill; lookalikes are the filtered sets that are not bursts.
int pillCount(SimilarSetFilter::Kind filter, int filteredCount, int burstCount);
QString filterTitle(SimilarSetFilter::Kind filter);

// The scanning hero's line under the count.
QString scanningDetail(double progress);
// The done page's line after the freed bytes, "· 2 photos moved to the Trash", and its note.
// Then the ticked photos found gone and those kept as the last of their set, then why photos
// were left in place, each reason once.
QString doneDetail(int itemCount, bool permanently, const QStringList& leftInPlaceReasons = {}, int goneCount = 0,
                   int loneCount = 0);
// Photos left in place are named, so they do not read as kept on purpose.
std::optional<QString> doneNote(int itemCount, int leftInPlaceCount = 0);

// "Remove 5 photos?"
QString removeDialogTitle(int tickedCount);
// The extensions of the first three ticked photos, in set order then photo order, over every set.
QStringList removeDialogExtensions(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& ticks);

// The auto-select menu's item and the phrase its button shows for the policy applied last.
QString policyMenuTitle(SimilarPhotosSelectionPolicy policy);
QString policyPhrase(const std::optional<SimilarPhotosSelectionPolicy>& policy);
QString sortTitle(SimilarPhotosSortOption option);
// "Ignore List (3)…"
QString ignoreListItemTitle(int ruleCount);

// "1,234 photos in 56 sets".
QString foundCounts(qint64 totalPhotos, int setCount, const QLocale& locale);
// The action bar's first line after the bytes, " selected · 1,234 photos"; the hint when nothing
// is ticked (then without bytes).
QString actionSelectionTail(int tickedCount, const QLocale& locale);
QString actionHint();
// "Remove 1,234 photos", "Nothing selected" for none.
QString removeButtonTitle(int tickedCount, const QLocale& locale);
QString actionNextLine();

} // namespace similar_photos_page

} // namespace corvane
