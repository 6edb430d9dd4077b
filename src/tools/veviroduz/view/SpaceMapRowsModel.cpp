/*
 * Wraps each source row in a value for QML, while the identity proxy passes on the source's row
 * changes.
 */
#include "tools/veviroduz/view/SpaceMapRowsModel.h"

#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/VevirOduzItemListModel.h"

namespace corvane {

SpaceMapRowsModel::SpaceMapRowsModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

void SpaceMapRowsModel::setItems(VevirOduzItemListModel* items)
{
    setSourceModel(items);
}

QVariant SpaceMapRowsModel::data(const QModelIndex& index, int role) const
{
    // The cast is unchecked: a source set other than through setItems must still be a
    // VevirOduzItemListModel.
    const auto* items = static_cast<const VevirOduzItemListModel*>(sourceModel());
    if (role != valueRole || !items || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // An identity proxy keeps row numbers, so this row counts in the source too.
    return QVariant::fromValue(SpaceMapItemValue(items->rowAt(index.row())));
}

QHash<int, QByteArray> SpaceMapRowsModel::roleNames() const
{
    return {{valueRole, QByteArrayLiteral("modelData")}};
}

} // namespace corvane
