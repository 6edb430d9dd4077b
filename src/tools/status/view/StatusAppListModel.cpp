/*
 * Exposes the rows held by the keyed base model to QML, answering each role from the matching
 * StatusAppRow.
 */
#include "tools/status/view/StatusAppListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

StatusAppListModel::StatusAppListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant StatusAppListModel::data(const QModelIndex& index, int role) const
{
    // Refuses an invalid or out-of-range index and one with a parent, which keeps the row access
    // below in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StatusAppRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::appId:
        return row.usage.id;
    case Role::name:
        return row.usage.name;
    case Role::detail:
        return row.usage.detail.value_or(QString());
    case Role::cpuPercent:
        return row.usage.cpuPercent;
    case Role::memoryBytes:
        return row.usage.memoryBytes;
    case Role::canQuit:
        // QML learns only whether there is a process to ask, not its identifier.
        return row.usage.quittablePID.has_value();
    case Role::isQuitting:
        return row.isQuitting;
    }
    // Roles outside the enum, such as Qt::DisplayRole, end here.
    return {};
}

QHash<int, QByteArray> StatusAppListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
