/*
 * Answers a view's request for one cell by picking the row and returning the field its role names,
 * with the role names taken from the Role enum itself.
 */
#include "SmartScanInsidePartListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

QVariant SmartScanInsidePartListModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index that is invalid, out of range or has a parent, so the row access below
    // stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SmartScanInsidePartRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::partId:
        return row.id;
    case Role::name:
        return row.name;
    case Role::detail:
        return row.detail;
    case Role::changed:
        return row.changed;
    case Role::sizeText:
        return row.sizeText;
    case Role::isTicked:
        return row.isTicked;
    case Role::canShow:
        // A row without a path has nothing to reveal.
        return row.path.has_value();
    case Role::iconKind:
        return row.iconKind;
    case Role::iconValue:
        return row.iconValue;
    }
    return {};
}

QHash<int, QByteArray> SmartScanInsidePartListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
