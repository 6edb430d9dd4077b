/*
 * Serves the idle page's places to QML from rows that the constructor sets and no other code here
 * changes.
 */
#include "tools/leftovers/view/LeftoverPlaceListModel.h"

#include "platform/foundation/EnumRoleNames.h"
#include "ui/LFFolderColor.h"

namespace corvane {

LeftoverPlaceListModel::LeftoverPlaceListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
    setRows(leftoverPlaces());
}

QVariant LeftoverPlaceListModel::data(const QModelIndex& index, int role) const
{
    // Passing this check means the row lies within rows_, so the access below needs no bounds
    // test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LeftoverPlace& place = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::title:
        return place.title;
    case Role::detail:
        return place.detail;
    case Role::folder:
        return place.folder;
    case Role::color:
        return toString(place.color);
    }
    // A role outside Role, such as Qt::DisplayRole, ends here with an invalid QVariant.
    return {};
}

QHash<int, QByteArray> LeftoverPlaceListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
