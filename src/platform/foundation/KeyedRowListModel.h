#pragma once

#include <QAbstractListModel>
#include <QList>

#include <optional>

namespace corvane {

// A list model over plain rows known by a key. A list with the same keys in the same order
// updates the changed rows in place; a list that only leaves rows out, keeping the order of
// the others, removes them range by range; so a view keeps its delegates and scroll position.
// Any other list replaces every row, and so does one that leaves out more than a few separate
// ranges: each range removed moves the rows after it and makes the view handle a change of its
// own, which over thousands of ranges would hold the GUI thread for seconds. GUI thread.
template <typename Row, auto keyOf>
class KeyedRowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Row>& rows() const { return rows_; }

    void setRows(const QList<Row>& rows)
    {
        if (!removeRowsLeftOut(rows)) {
            beginResetModel();
            rows_ = rows;
            endResetModel();
            return;
        }
        // Same keys in the same order now: announce each run of changed rows once.
        qsizetype row = 0;
        while (row < rows.size()) {
            if (rows[row] == rows_[row]) {
                ++row;
                continue;
            }
            const qsizetype first = row;
            while (row < rows.size() && !(rows[row] == rows_[row])) {
                rows_[row] = rows[row];
                ++row;
            }
            Q_EMIT this->dataChanged(this->index(static_cast<int>(first)), this->index(static_cast<int>(row - 1)));
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    // The most separate ranges a list may leave out and still be removed range by range.
    static constexpr qsizetype maximumRemovedRanges = 32;

protected:
    QList<Row> rows_;

    // When `next`'s keys are the shown keys with at most the most ranges left out, in order,
    // which shown rows it keeps; otherwise nothing.
    std::optional<QList<bool>> rowsKeptFor(const QList<Row>& next) const
    {
        if (next.size() > rows_.size())
            return std::nullopt;
        QList<bool> kept(rows_.size(), false);
        qsizetype shown = 0;
        qsizetype ranges = 0;
        for (const Row& row : next) {
            const qsizetype first = shown;
            while (shown < rows_.size() && !(keyOf(rows_[shown]) == keyOf(row)))
                ++shown;
            if (shown == rows_.size())
                return std::nullopt;
            // Rows skipped: one more range to remove, and past the most, no need to look on.
            if (shown > first && ++ranges > maximumRemovedRanges)
                return std::nullopt;
            kept[shown++] = true;
        }
        if (shown < rows_.size() && ++ranges > maximumRemovedRanges)
            return std::nullopt;
        return kept;
    }

private:
    // When `next`'s keys are the shown keys with some left out, removes those rows and returns
    // true; otherwise changes nothing and returns false.
    bool removeRowsLeftOut(const QList<Row>& next)
    {
        const std::optional<QList<bool>> keptRows = rowsKeptFor(next);
        if (!keptRows)
            return false;
        const QList<bool>& kept = *keptRows;
        // From the end, so the indexes still to remove stay valid.
        qsizetype last = rows_.size() - 1;
        while (last >= 0) {
            if (kept[last]) {
                --last;
                continue;
            }
            qsizetype first = last;
            while (first > 0 && !kept[first - 1])
                --first;
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
            rows_.remove(first, last - first + 1);
            endRemoveRows();
            last = first - 1;
        }
        return true;
    }
};

} // namespace corvane
