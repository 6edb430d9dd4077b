/*
 * Serves the places card one cell at a time, reading each answer from the stored place of that
 * row.
 */
#include "SmartScanPlaceListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

QVariant SmartScanPlaceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SmartScanPlace& place = rows_[index.row()];
    using Status = SmartScanPlace::Status;
    switch (static_cast<Role>(role)) {
    case Role::title:
        // The place's id doubles as its title, and it is also the key that tells rows apart.
        return place.id;
    case Role::color:
        return toString(place.color);
    case Role::detail:
        return place.detail();
    case Role::isDone:
        // The three flags compare one status, so at most one of them is true.
        return place.status == Status::done;
    case Role::isLooking:
        return place.status == Status::looking;
    case Role::isWaiting:
        return place.status == Status::waiting;
    }
    return {};
}

QHash<int, QByteArray> SmartScanPlaceListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
