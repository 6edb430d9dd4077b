/*
 * Turns found screenshots and their titled sections into values that QML can read by role. Both
 * models take their rows from the keyed base class, and data() only translates: optional fields
 * become an invalid value or an empty text, and sets become ordered lists. The grid's line model
 * doesn't go through the section roles; it reads the section rows directly.
 */
#include "tools/screenshots/view/ScreenshotListModels.h"

#include "tools/screenshots/view/ScreenshotPageTexts.h"

#include "platform/foundation/EnumRoleNames.h"
#include "platform/foundation/PathText.h"

#include <algorithm>

namespace corvane {

namespace {

// An undated screenshot gives an invalid QVariant rather than an invalid date, so QML sees
// undefined and can test for it.
QVariant screenshotDateValue(const std::optional<QDateTime>& date)
{
    return date ? QVariant(*date) : QVariant();
}

QStringList screenshotEvidenceLabels(const QSet<ScreenshotEvidence>& evidence)
{
    // A QSet has no fixed order, so the evidence is copied and sorted by kind, then by payload.
    // The same set then always gives the same list of labels.
    QList<ScreenshotEvidence> ordered(evidence.cbegin(), evidence.cend());
    std::sort(ordered.begin(), ordered.end(), [](const ScreenshotEvidence& first, const ScreenshotEvidence& second) {
        return first.kind() != second.kind() ? first.kind() < second.kind() : first.payload() < second.payload();
    });
    QStringList labels;
    for (const ScreenshotEvidence& reason : std::as_const(ordered))
        labels.append(reason.label());
    return labels;
}

} // namespace

ScreenshotItemListModel::ScreenshotItemListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant ScreenshotItemListModel::data(const QModelIndex& index, int role) const
{
    // Refuses an index that is out of range, has a parent or belongs to another model, so the row
    // lookup below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScreenshotItemRow& row = rows_.at(index.row());
    const ScreenshotItem& item = row.item;
    switch (static_cast<Role>(role)) {
    case Role::id:
        return item.id;
    case Role::url:
        return item.url;
    case Role::path:
        // Empty when the URL isn't a file URL.
        return item.url.toLocalFile();
    case Role::displayName:
        // The name passes through shownPathText() for display, while the path and relativePath
        // roles give their text without that step.
        return shownPathText(item.displayName);
    case Role::relativePath:
        return item.relativePath;
    case Role::allocatedSize:
        return item.allocatedSize;
    case Role::potentialBytes:
        return screenshotPotentialBytes(item);
    case Role::width:
        return item.width;
    case Role::height:
        return item.height;
    case Role::date:
        return screenshotDateValue(item.date);
    case Role::dateSource:
        // The source is optional like the date itself; without one the role is an empty string, so
        // its type stays the same.
        return item.dateSource ? toString(*item.dateSource) : QString();
    case Role::modificationDate:
        return screenshotDateValue(item.modificationDate);
    case Role::captureType:
        return item.captureType.value_or(QString());
    case Role::confidence:
        return toString(item.confidence);
    case Role::evidence:
        return screenshotEvidenceLabels(item.evidence);
    case Role::isCloudOnly:
        return item.isCloudOnly;
    case Role::hardLinkCount:
        return item.hardLinkCount;
    case Role::isSelected:
        return row.isSelected;
    }
    // Reached for a role outside the enum, such as Qt::DisplayRole, which a view may well ask for.
    return {};
}

QHash<int, QByteArray> ScreenshotItemListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

ScreenshotSectionListModel::ScreenshotSectionListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant ScreenshotSectionListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScreenshotSection& section = rows_.at(index.row()).section;
    switch (static_cast<Role>(role)) {
    case Role::title:
        return section.title;
    // Collected anew at each read, in the order of the section's items.
    case Role::itemIdentifiers: {
        QStringList ids;
        for (const ScreenshotItem& item : section.items)
            ids.append(item.id);
        return ids;
    }
    case Role::itemCount:
        // Narrowed to int, as the grid's header lines do, so that QML gets a plain number.
        return int(section.items.size());
    case Role::bytes:
        return section.bytes;
    case Role::selectableIdentifiers:
        return section.selectableIdentifiers;
    // Builds the texts of every tile in the section at each read, which is costly for a large one.
    // A grid line's tilesAt() makes the same values for its own tiles alone.
    case Role::tiles: {
        QVariantList tiles;
        tiles.reserve(section.items.size());
        for (const ScreenshotItem& item : section.items)
            tiles.append(screenshotTileValue(item, QLocale()));
        return tiles;
    }
    }
    return {};
}

QHash<int, QByteArray> ScreenshotSectionListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
