/*
 * Serves a folder's section headers and findings to a view as one flat list, each field under its
 * own role. Besides what the keyed base class offers, it can replace the rows by position alone,
 * without looking at their keys. Every change to the rows is announced to the view as a removal, a
 * change or an insertion.
 */
#include "SmartScanFindingListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

void SmartScanFindingListModel::showRowsInPlace(const QList<SmartScanFindingRow>& rows)
{
    // Trimming comes first so that each index in the loop below exists in both lists. Going from 5
    // rows to 3 removes rows 3 to 4; going from 3 to 5 removes nothing here and inserts rows 3 to
    // 4 at the end.
    if (rows.size() < rows_.size()) {
        beginRemoveRows({}, int(rows.size()), int(rows_.size() - 1));
        rows_.resize(rows.size());
        endRemoveRows();
    }
    qsizetype row = 0;
    while (row < rows_.size()) {
        if (rows[row] == rows_[row]) {
            ++row;
            continue;
        }
        // Neighbouring rows that differ are reported as one range: if rows 1 and 2 of 4 differ, a
        // single dataChanged covers 1 to 2.
        const qsizetype first = row;
        while (row < rows_.size() && !(rows[row] == rows_[row])) {
            rows_[row] = rows[row];
            ++row;
        }
        Q_EMIT dataChanged(index(int(first)), index(int(row - 1)));
    }
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, int(rows_.size()), int(rows.size() - 1));
        rows_.append(rows.mid(rows_.size()));
        endInsertRows();
    }
}

QVariant SmartScanFindingListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SmartScanFindingRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::isHeader:
        return row.isHeader;
    case Role::title:
        return row.title;
    case Role::totalText:
        return row.totalText;
    case Role::ruleIdentifier:
        return row.ruleIdentifier;
    case Role::name:
        return row.name;
    case Role::explanation:
        return row.explanation;
    case Role::sizeText:
        return row.sizeText;
    case Role::tickState:
        return row.tickState;
    case Role::iconOwner:
        return row.iconOwner;
    case Role::opensInside:
        return row.opensInside;
    case Role::isChosenInOwnTool:
        return row.isChosenInOwnTool;
    case Role::opensRoute:
        return row.opensRoute;
    }
    // Qt's built-in roles, such as Qt::DisplayRole, lie below the first Role and end here.
    return {};
}

QHash<int, QByteArray> SmartScanFindingListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
