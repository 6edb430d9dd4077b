/*
 * Presents sets as rows that point into a shared vector instead of copying the sets. Showing a
 * selection builds one row per position and hands them to the base class, which replaces the rows;
 * each role is then worked out from the row's set when a view asks for it.
 */
#include "tools/photos/SimilarPhotoGroupListModel.h"

#include "platform/foundation/OptionalRecordField.h"
#include "tools/photos/SimilarPhotoSetListing.h"
#include "tools/photos/SimilarSetRecord.h"

#include "platform/foundation/EnumRoleNames.h"

#include <QDateTime>

namespace corvane {

SimilarPhotoGroupListModel::SimilarPhotoGroupListModel(QObject* parent)
    : RowReusingListModel(parent)
{
}

void SimilarPhotoGroupListModel::show(const std::shared_ptr<const std::vector<SimilarPhotoGroup>>& groups,
                                      const std::vector<std::size_t>& positions)
{
    QList<SimilarPhotoGroupRow> rows;
    rows.reserve(qsizetype(positions.size()));
    // Each row shares ownership of the vector, so the sets live as long as a row refers to them.
    // Positions must lie within it, since group() does not check them.
    for (const std::size_t position : positions)
        rows.append(SimilarPhotoGroupRow{groups, position});
    replaceRows(rows);
}

QVariant SimilarPhotoGroupListModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes of another model, rows out of range and child indexes before a row is
    // looked up.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SimilarPhotoGroup& group = rows_.at(index.row()).group();
    switch (static_cast<Role>(role)) {
    case Role::groupId:
        return group.id;
    case Role::displayName:
        return similarPhotoGroupDisplayName(group);
    case Role::photoCount:
        return int(group.items.size());
    case Role::similarityScorePercentage:
        return group.similarityScorePercentage;
    case Role::totalBytes:
        return similarPhotoGroupTotalBytes(group);
    case Role::savingsBytes:
        return similarPhotoGroupSavings(group);
    case Role::bestPhotoId:
        return fieldOf(bestPhoto(group.items), &PhotoItem::id);
    case Role::latestPhotoDate:
        if (const std::optional<FileTimestamp> latest = group.latestPhotoDate())
            return latest->toDateTime();
        // An invalid QDateTime instead of an empty variant, so the role has the same type with or
        // without a date.
        return QDateTime();
    case Role::isLibrarySet:
        // The first photo decides for the whole set; an empty set counts as files.
        return !group.items.empty() && group.items.front().assetIdentifier.has_value();
    case Role::groupValue:
        return QVariant::fromValue(SimilarSetRecord(group));
    }
    // Reached by roles outside the enum, such as Qt::DisplayRole.
    return {};
}

QHash<int, QByteArray> SimilarPhotoGroupListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
