/*
 * Answers a view's request by turning the role into a position in the row's list of values.
 */
#include "tools/developer/screens/DeveloperPlaceListModel.h"

#include <utility>

namespace corvane {

DeveloperPlaceListModel::DeveloperPlaceListModel(QHash<int, QByteArray> roleNames, QObject* parent)
    : RowReusingListModel(parent)
    , roleNames_(std::move(roleNames))
{
}

QVariant DeveloperPlaceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !roleNames_.contains(role))
        return {};
    // Qt::UserRole + 1 reads value 0 and Qt::UserRole + 3 reads value 2; a row too short for the
    // role gives an invalid QVariant.
    return rows_.at(index.row()).value(role - (Qt::UserRole + 1));
}

} // namespace corvane
