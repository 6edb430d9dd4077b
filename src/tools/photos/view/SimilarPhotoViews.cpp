/*
 * Gives QML a single object through which it asks the C++ set rules for texts, filters, keepers
 * and selections. Most methods unwrap the records, convert QML's doubles, lists and variants into
 * the rules' types, call one rule function and convert the answer back, with null standing for no
 * result. The instance is process-wide: create hands each QML engine whatever sharedInstance
 * holds, so a replacement must be installed before an engine first asks for it.
 */
#include "SimilarPhotoViews.h"

#include "SimilarSetRules.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/apps/LocalFileActions.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "ui/quick/QmlByteCount.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QSet>

namespace corvane {

namespace {

// A QPointer, so destroying an installed instance resets this to null and the next sharedInstance
// call makes a new one instead of returning a dangling pointer.
QPointer<SimilarPhotoViews> installedSimilarPhotoViews;

QSet<QString> similarPhotoViewsSelection(const QStringList& selection)
{
    return QSet<QString>(selection.begin(), selection.end());
}

// A photo or none, from a value QML may give as null or undefined.
std::optional<PhotoItem> similarPhotoViewsPhoto(const QVariant& value)
{
    // Requires exactly the record type, so null, undefined and values of other types all count as
    // no photo.
    if (value.metaType() != QMetaType::fromType<SimilarPhotoRecord>())
        return std::nullopt;
    return value.value<SimilarPhotoRecord>().photo();
}

QVariant similarPhotoViewsPhotoValue(const std::optional<PhotoItem>& photo)
{
    // A variant holding nullptr reaches QML as null, whereas an invalid QVariant would arrive as
    // undefined.
    return photo ? QVariant::fromValue(SimilarPhotoRecord(*photo)) : QVariant::fromValue(nullptr);
}

} // namespace

SimilarPhotoViews::SimilarPhotoViews(Reveal reveal, QObject* parent)
    : QObject(parent)
    , reveal_(std::move(reveal))
{
    if (!reveal_)
        reveal_ = [](const QStringList& paths) { revealInFileManager(paths); };
}

SimilarPhotoViews* SimilarPhotoViews::sharedInstance()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedSimilarPhotoViews == nullptr)
        installedSimilarPhotoViews = new SimilarPhotoViews(Reveal());
    return installedSimilarPhotoViews;
}

void SimilarPhotoViews::setSharedInstance(SimilarPhotoViews* views)
{
    // Takes no ownership: the caller keeps the object alive. Passing null makes the next
    // sharedInstance call build a default one.
    installedSimilarPhotoViews = views;
}

SimilarPhotoViews* SimilarPhotoViews::create(QQmlEngine*, QJSEngine*)
{
    SimilarPhotoViews* views = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(views, QJSEngine::CppOwnership);
    return views;
}

QString SimilarPhotoViews::title(const SimilarSetRecord& group) const
{
    return similarSetTitle(group.group().items);
}

QString SimilarPhotoViews::subtitle(const SimilarSetRecord& group) const
{
    return similarSetSubtitle(group.group());
}

bool SimilarPhotoViews::isBurst(const SimilarSetRecord& group) const
{
    return isBurstSet(group.group().items);
}

bool SimilarPhotoViews::matches(Filter filter, const SimilarSetRecord& group) const
{
    // The cast goes by number, so Filter and SimilarSetFilter::Kind must keep matching values;
    // reordering one alone would silently select the wrong filter.
    return SimilarSetFilter{static_cast<SimilarSetFilter::Kind>(filter)}.matches(group.group());
}

QString SimilarPhotoViews::rowCountText(double photoCount, double selectedCount) const
{
    return similarSetRowCountText(byteCountFromQml(photoCount), byteCountFromQml(selectedCount));
}

QString SimilarPhotoViews::toFreeText(double bytes) const
{
    return similarSetToFreeText(byteCountFromQml(bytes));
}

double SimilarPhotoViews::totalBytes(const SimilarSetRecord& group) const
{
    qint64 total = 0;
    // The sum saturates instead of overflowing. As a double, the result is exact up to 2^53 bytes.
    for (const PhotoItem& photo : group.group().items)
        total = saturatingAdd(total, photo.allocatedSize);
    return double(total);
}

double SimilarPhotoViews::bytesToFree(const SimilarSetRecord& group, const QStringList& selection) const
{
    return double(similarSetBytesToFree(group.group().items, similarPhotoViewsSelection(selection)));
}

QVariant SimilarPhotoViews::keeper(const SimilarSetRecord& group, const QVariant& best,
                                   const QStringList& selection) const
{
    return similarPhotoViewsPhotoValue(
        similarSetKeeper(group.group().items, similarPhotoViewsPhoto(best), similarPhotoViewsSelection(selection)));
}

QList<SimilarPhotoRecord> SimilarPhotoViews::gridPhotos(const SimilarSetRecord& group, const QVariant& keeper) const
{
    const std::optional<PhotoItem> kept = similarPhotoViewsPhoto(keeper);
    QList<SimilarPhotoRecord> grid;
    for (const PhotoItem& photo : group.group().items) {
        // Compared by id, not by position or content: with photos a, b, c and keeper b the grid is
        // a, c. Without a keeper the whole set stays in the grid.
        if (!kept || photo.id != kept->id)
            grid.append(SimilarPhotoRecord(photo));
    }
    return grid;
}

QVariantMap SimilarPhotoViews::bodyLayout(double width) const
{
    const SimilarSetBodyLayout layout = similarSetBodyLayout(width);
    return {{QStringLiteral("keeperWidth"), layout.keeperWidth}, {QStringLiteral("columns"), layout.columns}};
}

QString SimilarPhotoViews::comparisonBadge(const SimilarPhotoRecord& photo, const QVariant& keeper) const
{
    return similarSetComparisonBadge(photo.photo(), similarPhotoViewsPhoto(keeper));
}

QVariant SimilarPhotoViews::tileClickSelection(const QStringList& gridIds, const QString& lastClickedId,
                                               const QString& clickedId, bool shiftHeld,
                                               const QStringList& selection) const
{
    // QML passes an empty string for no earlier click, which the rule expects as an empty
    // optional.
    const std::optional<QString> last = lastClickedId.isEmpty() ? std::nullopt : std::optional(lastClickedId);
    const SimilarSetTileClick click =
        similarSetTileClick(gridIds, last, clickedId, shiftHeld, similarPhotoViewsSelection(selection));
    // No range means a plain toggle, which is left to the caller; an empty list would instead mean
    // that nothing is selected.
    if (!click.range)
        return QVariant::fromValue(nullptr);
    QStringList ids(click.range->begin(), click.range->end());
    // A set has no dependable order, so sorting makes equal selections give equal lists. The order
    // is by id, not by grid position.
    ids.sort();
    return ids;
}

QString SimilarPhotoViews::burstFanFolderLabel(int phase, const QVariant& idleTag, double movedCount) const
{
    // Numbers other than 1 and 2 fall back to idle.
    const BurstFanFolderPhase shown = phase == 2 ? BurstFanFolderPhase::done
        : phase == 1                             ? BurstFanFolderPhase::scanning
                                                 : BurstFanFolderPhase::idle;
    std::optional<QString> tag;
    if (idleTag.isValid() && !idleTag.isNull())
        tag = idleTag.toString();
    // The namespace is needed: unqualified, the name would find this member and hide the free
    // function.
    return corvane::burstFanFolderLabel(shown, tag, byteCountFromQml(movedCount));
}

bool SimilarPhotoViews::shiftIsHeld() const
{
    // Qt reports the modifiers as of the last event it handled, so ask from within the click
    // handler, not later.
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SimilarPhotoViews::reveal(const SimilarPhotoRecord& photo) const
{
    const PhotoItem& item = photo.photo();
    // A photo with an asset identifier belongs to the library and is skipped without an error;
    // others go to the reveal function chosen in the constructor.
    if (!item.assetIdentifier)
        revealLocalFile(item.url, reveal_);
}

} // namespace corvane
