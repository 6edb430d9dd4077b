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
        // Each run of neighbouring changed rows is announced as one range.
        qsizetype first = -1;
        for (qsizetype row = 0; row <= rows.size(); ++row) {
            const bool changed = row < rows.size() && !(rows[row] == rows_[row]);
            if (changed) {
                rows_[row] = rows[row];
                if (first < 0)
                    first = row;
                continue;
            }
            if (first >= 0) {
                Q_EMIT this->dataChanged(this->index(static_cast<int>(first)), this->index(static_cast<int>(row - 1)));
                first = -1;
            }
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
