#pragma once

#include <QAbstractListModel>
#include <QList>

#include <algorithm>

namespace corvane {

// A list model over plain rows that keep their place while only their values change: a list
// with the same keys in the same order updates the changed rows in place, so a view keeps its
// delegates and scroll position; any other list replaces every row. GUI thread.
template <typename Row, auto keyOf>
class KeyedRowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Row>& rows() const { return rows_; }

    void setRows(const QList<Row>& rows)
    {
        const bool sameKeys = rows.size() == rows_.size()
            && std::equal(rows.cbegin(), rows.cend(), rows_.cbegin(),
                          [](const Row& next, const Row& shown) { return keyOf(next) == keyOf(shown); });
        if (!sameKeys) {
            beginResetModel();
            rows_ = rows;
            endResetModel();
            return;
        }
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows[row] == rows_[row])
                continue;
            rows_[row] = rows[row];
            const QModelIndex changed = this->index(static_cast<int>(row));
            Q_EMIT this->dataChanged(changed, changed);
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

protected:
    QList<Row> rows_;
};

} // namespace corvane
