/*
 * Fills a ValueRowsModel through setRows and checks what a view would see: the role names, the
 * values by role, and the signals that a second setRows emits. The ticks helper numbers its rows
 * by position, so two lists of equal length can differ only in their ticked values.
 */
#include "platform/foundation/ValueRowsModel.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Roles : public QObject {
    Q_OBJECT
public:
    // The spelling of the enumerators matters, since the test expects "name" and "ticked" as role
    // names. Their values are Qt::UserRole + 1 and + 2, in the order of a row's two values.
    enum class Role { name = Qt::UserRole + 1, ticked };
    Q_ENUM(Role)
};

using Row = ValueRowsModel::Row;
using Rows = QList<Row>;

Rows ticks(std::initializer_list<bool> ticked)
{
    Rows rows;
    // The size is read before the row is appended, so numbering starts at 0: {true, false} gives
    // "row 0" ticked and "row 1" not ticked.
    for (const bool tick : ticked)
        rows.append({QStringLiteral("row %1").arg(rows.size()), tick});
    return rows;
}

TEST(ValueRowsModel, NamesItsRolesAfterTheEnumAndReadsByRole)
{
    QObject owner;
    ValueRowsModel* model = ValueRowsModel::forRoles<Roles::Role>(&owner);
    model->setRows(ticks({true, false}));
    EXPECT_EQ(test::modelRow(*model, 1),
              (QVariantMap{{QStringLiteral("name"), QStringLiteral("row 1")}, {QStringLiteral("ticked"), false}}));
    // Two rows were set, so row 2 is the first one past the end.
    EXPECT_FALSE(model->value(2, int(Roles::Role::name)).isValid());
    EXPECT_FALSE(model->value(0, Qt::DisplayRole).isValid());
    // One past ticked, the last role of the enum.
    EXPECT_FALSE(model->value(0, Qt::UserRole + 3).isValid());
}

// Rows of the same count report the runs that differ; another count resets the model.
TEST(ValueRowsModel, ReportsOnlyTheRunsThatChanged)
{
    struct Range {
        int first;
        int last;
        bool operator==(const Range&) const = default;
    };
    struct Case {
        const char* name;
        Rows before;
        Rows after;
        QList<Range> changed;
        bool reset;
    };
    const Case cases[] = {
        {"nothing changes", ticks({true, false, true}), ticks({true, false, true}), {}, false},
        {"one row", ticks({true, false, true}), ticks({true, true, true}), {{1, 1}}, false},
        {"two runs", ticks({true, false, true, true}), ticks({false, false, false, false}), {{0, 0}, {2, 3}}, false},
        {"every row in one run", ticks({true, true}), ticks({false, false}), {{0, 1}}, false},
        {"a row more", ticks({true}), ticks({true, false}), {}, true},
        {"to none", ticks({true}), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        ValueRowsModel* model = ValueRowsModel::forRoles<Roles::Role>(&owner);
        model->setRows(c.before);
        const test::ItemModelCheck check(model);
        // The spies start after the first setRows, so they count only what the second one emits.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        model->setRows(c.after);
        QList<Range> ranges;
        // The first two arguments are the top left and bottom right indexes. In "two runs", row 1
        // is false before and after, which splits the change into 0 to 0 and 2 to 3.
        for (const QList<QVariant>& signal : changed)
            ranges.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
        EXPECT_EQ(ranges, c.changed);
        EXPECT_EQ(reset.count(), c.reset ? 1 : 0);
        EXPECT_EQ(model->rows(), c.after);
        EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    }
}

} // namespace
} // namespace corvane

#include "ValueRowsModelTest.moc"
