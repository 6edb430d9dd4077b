/*
 * Serves a list of value rows to a view, turning a role number into a column of the row. Replacing
 * the rows either patches them in place or resets the model, depending on whether the count stays
 * the same.
 */
#include "platform/foundation/ValueRowsModel.h"

#include <utility>

namespace corvane {

ValueRowsModel::ValueRowsModel(const QMetaEnum& roles, QHash<int, QByteArray> names, QObject* parent)
    : QAbstractListModel(parent)
    , roleCount_(roles.keyCount())
    , roleNames_(std::move(names))
{
    // Column lookup is plain subtraction, so a gap in the enum would make roles read the wrong
    // column.
    for (int index = 0; index < roles.keyCount(); ++index)
        Q_ASSERT(roles.value(index) == Qt::UserRole + 1 + index);
}

int ValueRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ValueRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(index.row(), role);
}

QVariant ValueRowsModel::value(int row, int role) const
{
    // The first role, Qt::UserRole + 1, gives column 0; built-in roles such as Qt::DisplayRole
    // come out negative and yield an invalid value.
    const int column = role - (Qt::UserRole + 1);
    if (row < 0 || row >= rows_.size() || column < 0 || column >= roleCount_)
        return {};
    return rows_.at(row).value(column);
}

void ValueRowsModel::setRows(QList<Row> rows)
{
    if (rows.size() == rows_.size()) {
        // The new rows must be in place before any signal, because views read them back while
        // handling it.
        const QList<Row> old = std::exchange(rows_, std::move(rows));
        const int count = rowCount();
        int first = 0;
        while (first < count) {
            if (old.at(first) == rows_.at(first)) {
                ++first;
                continue;
            }
            // With rows 1, 2 and 4 of five changed, this emits 1 to 2, then 4 to 4.
            int last = first;
            while (last + 1 < count && old.at(last + 1) != rows_.at(last + 1))
                ++last;
            Q_EMIT dataChanged(index(first), index(last));
            first = last + 1;
        }
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

} // namespace corvane
