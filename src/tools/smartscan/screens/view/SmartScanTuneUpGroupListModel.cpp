/*
 * Answers a view's requests for one row's values from the rows the base class holds, and derives
 * the role names from the Role enum.
 */
#include "SmartScanTuneUpGroupListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

QVariant SmartScanTuneUpGroupListModel::data(const QModelIndex& index, int role) const
{
    // Past this check the index is a valid top-level row, so rows_ is not read out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DeskTuneUpGroupRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::title:
        return row.title;
    case Role::subtitle:
        return row.subtitle;
    case Role::isAvailable:
        return row.isAvailable;
    case Role::tickState:
        return int(row.state);
    case Role::fixCount:
        return row.fixCount;
    }
    return {};
}

QHash<int, QByteArray> SmartScanTuneUpGroupListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
