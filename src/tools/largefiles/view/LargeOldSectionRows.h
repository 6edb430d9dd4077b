#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

namespace corvane {

// The age sections of the results page as rows of plain values in the results model's section
// roles, each known by its group in the first role. The groups always stand in age order, so
// a new list removes the sections that went and inserts the ones that came, and reports only
// the rows that changed in place: a filter that leaves out a few ages keeps the others' grids
// and tiles. Any other order replaces every row. GUI thread.
class LargeOldSectionRows : public QAbstractListModel {
    Q_OBJECT

public:
    using Row = QList<QVariant>; // in role order, the group first

    explicit LargeOldSectionRows(QObject* parent = nullptr);

    const QList<Row>& rows() const { return rows_; }
    // The value of `role` in `row`, or an invalid QVariant outside the rows.
    QVariant value(int row, int role) const;
    void setRows(QList<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Removes the shown rows whose groups `next` leaves out, range by range from the end.
    void removeGroupsLeftOut(const QList<Row>& next);
    // Inserts the rows of `next` whose groups are not shown, run by run.
    void insertGroupsCome(const QList<Row>& next);

    QList<Row> rows_;
};

} // namespace corvane
