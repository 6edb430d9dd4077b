/*
 * Checks which row signals a list model sends when replaceRows exchanges its whole content. Each
 * test fills a small model, attaches the spies and a model checker, and then replaces the rows
 * again. The spies must come after the first fill, so that they record the second replacement
 * alone. The signals are compared as row spans, beside the final rows.
 */
#include "platform/foundation/RowReusingListModel.h"
#include "support/ItemModelCheck.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ReusedRow {
    QString key;
    int value = 0;

    static const QString& keyOf(const ReusedRow& row) { return row.key; }
    bool operator==(const ReusedRow&) const = default;
};

class ReusedRows : public RowReusingListModel<ReusedRow, &ReusedRow::keyOf> {
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        return rows_.at(index.row()).key;
    }
};

// Each value is the key's position, so a key that moves becomes an unequal row: "d" holds 3 in a,
// b, c, d but 0 in d, c.
QList<ReusedRow> reusedRowsNamed(const QStringList& keys)
{
    QList<ReusedRow> rows;
    for (const QString& key : keys)
        rows.append({key, int(rows.size())});
    return rows;
}

// A signal's rows as "first-last".
QStringList signalledSpans(const QSignalSpy& spy, int firstArgument)
{
    QStringList spans;
    for (const QList<QVariant>& signal : spy) {
        // dataChanged carries model indexes from argument 0, while rowsInserted and rowsRemoved
        // carry a parent first and then plain row numbers, so both kinds are read here.
        const auto row = [&](int at) {
            const QVariant value = signal.at(at);
            return value.canConvert<QModelIndex>() ? value.toModelIndex().row() : value.toInt();
        };
        spans.append(QStringLiteral("%1-%2").arg(row(firstArgument)).arg(row(firstArgument + 1)));
    }
    return spans;
}

TEST(RowReusingListModel, OtherKeysTakeThePlaceOfTheShownRowsWithTheDifferenceAtTheEndAndNeverReset)
{
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
        QStringList changed;
        QStringList inserted;
        QStringList removed;
    };
    // In "more", two rows become four: rows 0-1 are changed and 2-3 inserted, although "a" and "b"
    // are still there further down.
    const std::vector<Case> cases{
        {"as many", {"a", "b", "c"}, {"x", "y", "z"}, {"0-2"}, {}, {}},
        {"more", {"a", "b"}, {"c", "a", "b", "d"}, {"0-1"}, {"2-3"}, {}},
        {"fewer", {"a", "b", "c", "d"}, {"d", "c"}, {"0-1"}, {}, {"2-3"}},
        {"from none", {}, {"a", "b"}, {}, {"0-1"}, {}},
        {"another order", {"a", "b", "c"}, {"c", "b", "a"}, {"0-2"}, {}, {}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        ReusedRows model;
        model.replaceRows(reusedRowsNamed(example.before));
        const test::ItemModelCheck check(&model);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        const QList<ReusedRow> after = reusedRowsNamed(example.after);
        model.replaceRows(after);

        EXPECT_EQ(model.rows(), after);
        EXPECT_EQ(signalledSpans(changed, 0), example.changed);
        EXPECT_EQ(signalledSpans(inserted, 1), example.inserted);
        EXPECT_EQ(signalledSpans(removed, 1), example.removed);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    }
}

TEST(RowReusingListModel, KeysLeftOutInOrderRemoveOnlyTheirRows)
{
    ReusedRows model;
    model.replaceRows(reusedRowsNamed({"a", "b", "c", "d", "e"}));
    const test::ItemModelCheck check(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    QList<ReusedRow> after = reusedRowsNamed({"a", "c", "d"});
    // "c" and "d" get back the values they had at rows 2 and 3, so the kept rows are equal and no
    // dataChanged is due.
    after[1].value = 2;
    after[2].value = 3;
    model.replaceRows(after);

    EXPECT_EQ(model.rows(), after);
    // The later row goes first: "e" at 4, then "b" at 1. The other way round, "e" would already
    // have moved up to row 3.
    EXPECT_EQ(signalledSpans(removed, 1), QStringList({"4-4", "1-1"}));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

} // namespace
} // namespace corvane
