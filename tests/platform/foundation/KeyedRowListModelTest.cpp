/*
 * Checks what a keyed list model signals as setRows takes it from one list to another. A small row
 * type and model supply the rows, leavingOutRanges makes a later list with scattered gaps, and
 * signal spies count removals, resets and data changes. The checker and the spies are attached
 * after the first setRows, so they see just the later changes.
 */
#include "platform/foundation/KeyedRowListModel.h"
#include "support/ItemModelCheck.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct KeyedRow {
    QString key;
    int value = 0;

    // The value is not part of the key, so two rows that differ in value alone are one row that
    // changed; operator== below compares both and so notices the change.
    static const QString& keyOf(const KeyedRow& row) { return row.key; }
    bool operator==(const KeyedRow&) const = default;
};

class KeyedRows : public KeyedRowListModel<KeyedRow, &KeyedRow::keyOf> {
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        return rows_.at(index.row()).key;
    }
};

QList<KeyedRow> numberedRows(int count)
{
    QList<KeyedRow> rows;
    for (int index = 0; index < count; ++index)
        rows.append({QStringLiteral("row %1").arg(index), index});
    return rows;
}

// Every other row of `rows` from `first` on left out, `ranges` separate ranges in all.
QList<KeyedRow> leavingOutRanges(const QList<KeyedRow>& rows, int ranges)
{
    QList<KeyedRow> kept;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // With two ranges, rows 1 and 3 go while 0, 2, 4 and the later rows stay. The kept row
        // between two gaps stops them from merging into one range.
        if (index % 2 == 1 && index / 2 < ranges)
            continue;
        kept.append(rows[index]);
    }
    return kept;
}

TEST(KeyedRowListModel, LeavingOutAFewRangesRemovesThemButManyScatteredRangesResetOnce)
{
    constexpr int most = int(KeyedRows::maximumRemovedRanges);
    struct Case {
        int ranges;
        int removals;
        int resets;
    };
    // The limit is tried from both sides: at the maximum each range is removed by itself, and one
    // range more gives a single reset without removals.
    for (const Case& shown : {Case{1, 1, 0}, Case{most, most, 0}, Case{most + 1, 0, 1}, Case{1000, 0, 1}}) {
        SCOPED_TRACE(shown.ranges);
        KeyedRows model;
        const QList<KeyedRow> before = numberedRows(2 * shown.ranges + 5);
        model.setRows(before);
        const test::ItemModelCheck check(&model);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        const QList<KeyedRow> after = leavingOutRanges(before, shown.ranges);
        model.setRows(after);

        EXPECT_EQ(model.rows(), after);
        EXPECT_EQ(removed.count(), shown.removals);
        EXPECT_EQ(reset.count(), shown.resets);
        EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    }
}

TEST(KeyedRowListModel, TheSameKeysUpdateChangedRowsInPlaceAndOtherKeysReplaceEveryRow)
{
    KeyedRows model;
    model.setRows(numberedRows(4));
    const test::ItemModelCheck check(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    QList<KeyedRow> edited = numberedRows(4);
    edited[1].value = 10;
    edited[2].value = 20;
    model.setRows(edited);
    // Rows 1 and 2 are neighbours, so one signal spans both.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_EQ(reset.count(), 0);

    // Two of the four keys in swapped order cannot be reached by removals alone.
    QList<KeyedRow> reordered{edited[2], edited[0]};
    model.setRows(reordered);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rows(), reordered);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

} // namespace
} // namespace corvane
