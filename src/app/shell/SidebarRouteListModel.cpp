/*
 * Serves one section's tool entries as a flat list and keeps its views current with few signals.
 * updateRows compares new rows with the stored ones and emits dataChanged for the changed runs,
 * after which views read the marks back through data(). The number of rows is fixed at
 * construction, so none are inserted or removed here.
 */
#include "app/shell/SidebarRouteListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

SidebarRouteListModel::SidebarRouteListModel(QList<SidebarRouteRow> rows, QObject* parent)
    : QAbstractListModel(parent)
    , rows_(std::move(rows))
{
}

void SidebarRouteListModel::updateRows(const QList<SidebarRouteRow>& rows)
{
    Q_ASSERT(rows.size() == rows_.size());
    int first = -1;
    // Closes the run that started at `first`; `end` is one past its last row. Nothing is emitted
    // while no run is open.
    const auto announce = [&](int end) {
        if (first >= 0)
            Q_EMIT dataChanged(index(first), index(end - 1));
        first = -1;
    };
    // With changes in rows 1, 2 and 4 of six, row 3 announces 1 to 2 and row 5 announces 4 to 4.
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_[row] == rows[row]) {
            announce(row);
            continue;
        }
        rows_[row] = rows[row];
        if (first < 0)
            first = row;
    }
    // A run that reaches the last row has no unchanged row after it to close it.
    announce(static_cast<int>(rows_.size()));
}

QString SidebarRouteListModel::busyDescription(std::optional<int> busy)
{
    if (!busy)
        return {};
    if (*busy < 0)
        return QStringLiteral("Working");
    return QStringLiteral("Working, %1 percent").arg(*busy);
}

int SidebarRouteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SidebarRouteListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SidebarRouteRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::route:
        return toString(row.route);
    case Role::title:
        return routeTitle(row.route);
    case Role::systemImage:
        return routeSystemImage(row.route);
    case Role::folderColor: {
        const std::optional<LFFolderColor> colour = routeFolderColor(row.route);
        return colour ? toString(*colour) : QString();
    }
    case Role::revealIndex:
        return row.revealIndex;
    case Role::isSelected:
        return row.isSelected;
    case Role::hasResults:
        return row.hasResults;
    case Role::isNew:
        return row.isNew;
    case Role::isBusy:
        return row.busy.has_value();
    case Role::busyPercent:
        // A negative percent passes through unchanged, and 0 can mean idle or just begun; isBusy
        // tells these apart.
        return row.busy.value_or(0);
    case Role::accessibilityValue:
        if (row.busy)
            return busyDescription(row.busy);
        return row.hasResults ? QStringLiteral("Results ready") : QString();
    }
    return {};
}

QHash<int, QByteArray> SidebarRouteListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
