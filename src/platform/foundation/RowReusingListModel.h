#pragma once

#include "platform/foundation/KeyedRowListModel.h"

#include <QList>

#include <algorithm>

namespace corvane {

// A keyed list model whose new lists never reset it. A list the keyed model keeps (the same keys,
// or some of them left out in order) goes through it; any other takes the place of the rows shown
// row by row, the count's difference inserted or removed at the end: a view keeps the delegates
// it made and refills them, rather than making every one again as after a reset. For lists that
// change wholesale as a filter or an order does. GUI thread.
template <typename Row, auto keyOf>
class RowReusingListModel : public KeyedRowListModel<Row, keyOf> {
    using Keyed = KeyedRowListModel<Row, keyOf>;

public:
    using Keyed::Keyed;

    // True when the list went through the keyed model, the rows shown kept; false when it
    // refilled them.
    bool replaceRows(const QList<Row>& rows)
    {
        // A list the keyed model keeps goes through it.
        if (this->rowsKeptFor(rows)) {
            this->setRows(rows);
            return true;
        }
        QList<Row>& shown = this->rows_;
        const qsizetype common = std::min(rows.size(), shown.size());
        if (shown.size() > common) {
            this->beginRemoveRows({}, static_cast<int>(common), static_cast<int>(shown.size() - 1));
            shown.resize(common);
            this->endRemoveRows();
        }
        for (qsizetype row = 0; row < common; ++row)
            shown[row] = rows[row];
        if (common > 0)
            Q_EMIT this->dataChanged(this->index(0), this->index(static_cast<int>(common - 1)));
        if (rows.size() > common) {
            this->beginInsertRows({}, static_cast<int>(common), static_cast<int>(rows.size() - 1));
            shown.append(rows.mid(common));
            this->endInsertRows();
        }
        return false;
    }
};

} // namespace corvane
