/*
 * Serves the checkup pills to QML, one per row, under role names made from the Role enum. A role
 * outside that enum yields an empty value.
 */
#include "SmartScanCheckupListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

QVariant SmartScanCheckupListModel::data(const QModelIndex& index, int role) const
{
    // Keeps an out-of-range row from reaching rows_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CheckupPill& pill = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::symbolName:
        return pill.symbol;
    case Role::pillText:
        return pill.text;
    case Role::route:
        return toString(pill.route);
    case Role::isHealth:
        return pill.kind == CheckupPill::Kind::health;
    }
    return {};
}

QHash<int, QByteArray> SmartScanCheckupListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
