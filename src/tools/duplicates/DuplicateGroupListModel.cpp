/*
 * Presents chosen groups of a shared result as list rows and answers role queries from them. show
 * makes each row a reference to the result plus a position, so no group is copied and the rows
 * keep the result alive. data works out figures such as wasted bytes at every query instead of
 * storing them.
 */
#include "tools/duplicates/DuplicateGroupListModel.h"

#include "tools/duplicates/DuplicateGroupOrder.h"

#include "platform/concurrency/BackgroundRelease.h"
#include "platform/foundation/EnumRoleNames.h"

#include <QDateTime>

namespace corvane {

DuplicateGroupListModel::DuplicateGroupListModel(QObject* parent)
    : RowReusingListModel(parent)
{
}

void DuplicateGroupListModel::show(const std::shared_ptr<const DuplicateResultGroups>& result,
                                   const std::vector<std::size_t>& positions)
{
    QList<DuplicateGroupRow> rows;
    rows.reserve(static_cast<qsizetype>(positions.size()));
    for (const std::size_t position : positions)
        rows.append(DuplicateGroupRow{result, position});
    // The result shown until now may be its last holder: freed off the GUI thread.
    std::shared_ptr<const DuplicateResultGroups> previous = rows_.isEmpty() ? nullptr : rows_.constFirst().result;
    // previous was taken before this call, so dropping the old rows cannot free the old result
    // here. The first row is enough to find it, since show gives all rows the same result.
    replaceRows(rows);
    releaseInBackground(std::move(previous));
}

QVariant DuplicateGroupListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DuplicateGroup& group = rows_.at(index.row()).group();
    // A role number outside the enum matches no case and ends at the empty value below.
    switch (static_cast<Role>(role)) {
    case Role::groupId:
        return group.id;
    case Role::displayName:
        return group.displayName();
    case Role::copyCount:
        return static_cast<int>(group.items.size());
    case Role::fileSize:
        return group.fileSize;
    case Role::totalBytes:
        return group.totalBytes();
    case Role::wastedBytes:
        return group.wastedBytes();
    case Role::category:
        return toString(groupCategory(group));
    case Role::newestModificationDate:
        if (const std::optional<FileTimestamp> newest = group.newestModificationDate())
            return newest->toDateTime();
        return QDateTime();
    }
    return {};
}

QHash<int, QByteArray> DuplicateGroupListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
