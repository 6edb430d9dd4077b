#include "SimilarPhotoViews.h"

#include "SimilarSetRules.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/apps/LocalFileActions.h"
#include "storage/SaturatingSum.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotoGroupValue.h"
#include "ui/quick/QmlByteCount.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QSet>

namespace corvane {

namespace {

QPointer<SimilarPhotoViews> installedSimilarPhotoViews;

QSet<QString> similarPhotoViewsSelection(const QStringList& selection)
{
    return QSet<QString>(selection.begin(), selection.end());
}

// A photo value or none, from a value QML may give as null or undefined.
std::optional<PhotoItem> similarPhotoViewsPhoto(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return std::nullopt;
    return photoItemFromValue(map);
}

QVariant similarPhotoViewsPhotoValue(const std::optional<PhotoItem>& photo)
{
    return photo ? QVariant(photoItemValue(*photo)) : QVariant::fromValue(nullptr);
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
    installedSimilarPhotoViews = views;
}

SimilarPhotoViews* SimilarPhotoViews::create(QQmlEngine*, QJSEngine*)
{
    SimilarPhotoViews* views = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(views, QJSEngine::CppOwnership);
    return views;
}

QString SimilarPhotoViews::title(const QVariantMap& group) const
{
    return similarSetTitle(similarPhotoGroupFromValue(group).items);
}

QString SimilarPhotoViews::subtitle(const QVariantMap& group) const
{
    return similarSetSubtitle(similarPhotoGroupFromValue(group));
}

bool SimilarPhotoViews::isBurst(const QVariantMap& group) const
{
    return isBurstSet(similarPhotoGroupFromValue(group).items);
}

bool SimilarPhotoViews::matches(Filter filter, const QVariantMap& group) const
{
    return SimilarSetFilter{static_cast<SimilarSetFilter::Kind>(filter)}.matches(similarPhotoGroupFromValue(group));
}

QString SimilarPhotoViews::rowCountText(double photoCount, double selectedCount) const
{
    return similarSetRowCountText(byteCountFromQml(photoCount), byteCountFromQml(selectedCount));
}

QString SimilarPhotoViews::toFreeText(double bytes) const
{
    return similarSetToFreeText(byteCountFromQml(bytes));
}

double SimilarPhotoViews::totalBytes(const QVariantMap& group) const
{
    qint64 total = 0;
    for (const PhotoItem& photo : similarPhotoGroupFromValue(group).items)
        total = saturatingAdd(total, photo.allocatedSize);
    return double(total);
}

double SimilarPhotoViews::bytesToFree(const QVariantMap& group, const QStringList& selection) const
{
    return double(
        similarSetBytesToFree(similarPhotoGroupFromValue(group).items, similarPhotoViewsSelection(selection)));
}

QVariant SimilarPhotoViews::keeper(const QVariantMap& group, const QVariant& best, const QStringList& selection) const
{
    return similarPhotoViewsPhotoValue(similarSetKeeper(
        similarPhotoGroupFromValue(group).items, similarPhotoViewsPhoto(best), similarPhotoViewsSelection(selection)));
}

QVariantList SimilarPhotoViews::gridPhotos(const QVariantMap& group, const QVariant& keeper) const
{
    // The values as given, so each tile keeps what the page handed in.
    const QVariantList items = group.value(QStringLiteral("items")).toList();
    const std::optional<PhotoItem> kept = similarPhotoViewsPhoto(keeper);
    QVariantList grid;
    for (const QVariant& item : items) {
        if (!kept || item.toMap().value(QStringLiteral("id")).toString() != kept->id)
            grid.append(item);
    }
    return grid;
}

QVariantMap SimilarPhotoViews::bodyLayout(double width) const
{
    const SimilarSetBodyLayout layout = similarSetBodyLayout(width);
    return {{QStringLiteral("keeperWidth"), layout.keeperWidth}, {QStringLiteral("columns"), layout.columns}};
}

QString SimilarPhotoViews::comparisonBadge(const QVariantMap& photo, const QVariant& keeper) const
{
    return similarSetComparisonBadge(photoItemFromValue(photo), similarPhotoViewsPhoto(keeper));
}

QVariant SimilarPhotoViews::tileClickSelection(const QStringList& gridIds, const QString& lastClickedId,
                                               const QString& clickedId, bool shiftHeld,
                                               const QStringList& selection) const
{
    const std::optional<QString> last = lastClickedId.isEmpty() ? std::nullopt : std::optional(lastClickedId);
    const SimilarSetTileClick click =
        similarSetTileClick(gridIds, last, clickedId, shiftHeld, similarPhotoViewsSelection(selection));
    if (!click.range)
        return QVariant::fromValue(nullptr);
    QStringList ids(click.range->begin(), click.range->end());
    ids.sort();
    return ids;
}

QString SimilarPhotoViews::burstFanFolderLabel(int phase, const QVariant& idleTag, double movedCount) const
{
    const BurstFanFolderPhase shown = phase == 2 ? BurstFanFolderPhase::done
        : phase == 1                             ? BurstFanFolderPhase::scanning
                                                 : BurstFanFolderPhase::idle;
    std::optional<QString> tag;
    if (idleTag.isValid() && !idleTag.isNull())
        tag = idleTag.toString();
    return corvane::burstFanFolderLabel(shown, tag, byteCountFromQml(movedCount));
}

bool SimilarPhotoViews::shiftIsHeld() const
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SimilarPhotoViews::reveal(const QVariantMap& photo) const
{
    const PhotoItem item = photoItemFromValue(photo);
    if (!item.assetIdentifier)
        revealLocalFile(item.url, reveal_);
}

} // namespace corvane
