#pragma once

#include "platform/foundation/EnumRoleNames.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaEnum>
#include <QVariant>

namespace corvane {

// Rows of plain values for a view, one value per role, with the roles taken from a Q_ENUM
// whose cases start at Qt::UserRole + 1 and run on without gaps. Setting rows of the same
// count reports only the rows that differ, a contiguous run at a time, so delegates (and
// what they show) survive a tick or a choice.
class ValueRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    using Row = QList<QVariant>; // in role order

    template <typename Role>
    static ValueRowsModel* forRoles(QObject* parent)
    {
        return new ValueRowsModel(QMetaEnum::fromType<Role>(), enumRoleNames<Role>(), parent);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return roleNames_; }

    const QList<Row>& rows() const { return rows_; }
    // The value of `role` in `row`, or an invalid QVariant outside the rows.
    QVariant value(int row, int role) const;
    void setRows(QList<Row> rows);

private:
    ValueRowsModel(const QMetaEnum& roles, QHash<int, QByteArray> names, QObject* parent);

    int roleCount_ = 0;
    QHash<int, QByteArray> roleNames_;
    QList<Row> rows_;
};

} // namespace corvane
