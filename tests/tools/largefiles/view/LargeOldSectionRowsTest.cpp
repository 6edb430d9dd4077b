/*
 * Replaces the rows of a list model and watches which signals it sends. When the sections common
 * to the old and new lists keep their order, rows are removed and inserted around them; a changed
 * order or a repeated section resets the model. Rows whose section stays but whose values differ
 * are reported through dataChanged.
 */
#include "tools/largefiles/view/LargeOldSectionRows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// One row per group, its second value the given text.
QList<LargeOldSectionRows::Row> rowsOf(const QStringList& groups, const QString& text = QStringLiteral("a"))
{
    QList<LargeOldSectionRows::Row> rows;
    for (const QString& group : groups)
        rows.append({group, text});
    return rows;
}

// Reads through data() as a view would. Role Qt::UserRole + 1 gives a row's first value, the
// group.
QStringList groupsShown(const LargeOldSectionRows& model)
{
    QStringList groups;
    for (int row = 0; row < model.rowCount(); ++row)
        groups << model.data(model.index(row), Qt::UserRole + 1).toString();
    return groups;
}

TEST(LargeOldSectionRowsTest, KeepsTheSectionsBothListsHoldUnlessTheirOrderChanged)
{
    // The counts are of signals, and one signal covers a run of neighbouring rows. Going from a b
    // c d e to b d removes three separate runs; going from c to a b c e inserts a and b together,
    // then e, which makes two.
    const struct {
        const char* change;
        QStringList shown;
        QStringList next;
        int resets;
        int removals;
        int insertions;
    } cases[] = {
        {"ages left out at both ends and between", {"a", "b", "c", "d", "e"}, {"b", "d"}, 0, 3, 0},
        {"ages come back around the one shown", {"c"}, {"a", "b", "c", "e"}, 0, 0, 2},
        {"some go while others come", {"a", "c"}, {"b", "c", "d"}, 0, 1, 2},
        {"from none", {}, {"a", "b"}, 0, 0, 1},
        {"to none", {"a", "b"}, {}, 0, 1, 0},
        {"two ages swapped", {"a", "b", "c"}, {"b", "a", "c"}, 1, 0, 0},
        {"an age twice", {"a"}, {"a", "a"}, 1, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        LargeOldSectionRows model;
        // The first fill comes before the spies are attached, so its own signals are not counted.
        model.setRows(rowsOf(test.shown));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        model.setRows(rowsOf(test.next));
        EXPECT_EQ(groupsShown(model), test.next);
        EXPECT_EQ(model.rows(), rowsOf(test.next));
        EXPECT_EQ(resets.count(), test.resets);
        EXPECT_EQ(removals.count(), test.removals);
        EXPECT_EQ(insertions.count(), test.insertions);
    }
}

TEST(LargeOldSectionRowsTest, ReportsOnlyTheRowsThatChangedInPlace)
{
    LargeOldSectionRows model;
    model.setRows(rowsOf({"a", "b", "c", "d"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QList<LargeOldSectionRows::Row> next = rowsOf({"a", "b", "c", "d"});
    // Index 1 within a row is its second value, read back below as Qt::UserRole + 2. The groups
    // stay the same, so no row should come or go.
    next[1][1] = QStringLiteral("b changed");
    next[2][1] = QStringLiteral("c changed");
    model.setRows(next);
    ASSERT_EQ(changed.count(), 1);
    // Rows 1 and 2 are neighbours, so one signal spans both, and the untouched rows 0 and 3 stay
    // outside it.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);
    EXPECT_EQ(model.value(2, Qt::UserRole + 2), QStringLiteral("c changed"));
    // Row 4 is one past the last of four rows, and gives an invalid value.
    EXPECT_FALSE(model.value(4, Qt::UserRole + 1).isValid());
}

} // namespace
} // namespace corvane
