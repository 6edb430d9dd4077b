/*
 * Answers a view's questions about the junk groups, one value per role. The rows and their keys
 * are handled by the base class; data() only reads them, and roleNames() derives the names from
 * the Role enum. A new role therefore needs an enum entry and a case in data().
 */
#include "tools/junk/JunkGroupListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

JunkGroupListModel::JunkGroupListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant JunkGroupListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const JunkGroupRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::groupId:
        return row.groupId;
    case Role::category:
        return QVariant::fromValue(static_cast<JunkCleanupViewModel::Category>(row.category));
    case Role::displayName:
        return row.displayName;
    case Role::subtitle:
        return row.subtitle.value_or(QString());
    case Role::ownerBundleIdentifier:
        return row.ownerBundleIdentifier.value_or(QString());
    case Role::bytes:
        return row.bytes;
    case Role::itemCount:
        return row.itemCount;
    case Role::cleanableItemCount:
        return row.cleanableItemCount;
    case Role::selectionState:
        return QVariant::fromValue(row.selectionState);
    // Derived from the name, so the two roles cannot disagree.
    case Role::isHeld:
        return !row.heldByName.isEmpty();
    case Role::heldByName:
        return row.heldByName;
    case Role::isQuitTicked:
        return row.isQuitTicked;
    }
    // Roles outside the enum, such as Qt::DisplayRole, end here.
    return {};
}

QHash<int, QByteArray> JunkGroupListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
