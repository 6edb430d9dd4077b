/*
 * Answers a view's questions about one row of the junk result, role by role: title and system
 * image are derived from the row's category at each call, while counts, byte totals and selection
 * state are read straight from the row.
 */
#include "tools/junk/JunkCategoryListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

JunkCategoryListModel::JunkCategoryListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant JunkCategoryListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const JunkCategoryRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::category:
        // The role carries the view model's enum, not the row's own; the cast keeps only the
        // number, so both enums must give a category the same value.
        return QVariant::fromValue(static_cast<JunkCleanupViewModel::Category>(row.category));
    case Role::title:
        return title(row.category);
    case Role::systemImage:
        return systemImage(row.category);
    case Role::bytes:
        return row.bytes;
    case Role::itemCount:
        return row.itemCount;
    case Role::cleanableItemCount:
        return row.cleanableItemCount;
    case Role::heldGroupCount:
        return row.heldGroupCount;
    case Role::selectionState:
        return QVariant::fromValue(row.selectionState);
    case Role::tickedBytes:
        return row.tickedBytes;
    case Role::quitTickedBytes:
        return row.quitTickedBytes;
    }
    return {};
}

QHash<int, QByteArray> JunkCategoryListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
