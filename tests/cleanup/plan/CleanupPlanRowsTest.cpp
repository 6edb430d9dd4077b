/*
 * Checks the list model behind the cleanup plan: what each role returns and, above all, which
 * change signals it sends. Small letter patterns stand for lists of items, signal spies record
 * what the model announces, and ItemModelCheck watches the model alongside. The signal tests
 * compare the state before and after a call, expecting narrow dataChanged ranges when the same
 * items remain and structural signals when the items differ.
 */
#include "PlanTestSupport.h"

#include "cleanup/plan/CleanupPlanRows.h"
#include "support/ItemModelCheck.h"

#include <QSignalSpy>
#include <QVariantList>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

using Role = CleanupPlanRows::Role;
using Safety = CleanupPlanRows::Safety;

CleanupPlanItem checking(const QString& id)
{
    return CleanupPlanItem{planRecord(id), CleanupPlanSafetyState::checking()};
}

// The report holds a single passed rule check, so two items made from the same id compare equal,
// which the comparison of whole lists relies on.
CleanupPlanItem passed(const QString& id)
{
    return CleanupPlanItem{planRecord(id),
                           CleanupPlanSafetyState::passed(planReport(id, {passedCheck(PreflightCheckKind::rule)}))};
}

QList<CleanupPlanItem> itemsOf(const char* pattern)
{
    // One item per letter: lower case still checking, upper case passed.
    QList<CleanupPlanItem> items;
    for (const char* letter = pattern; *letter; ++letter) {
        // The identifier is always the lower-case letter, so "b" and "B" are the same item with
        // different verdicts. "aBcd" gives the ids a, b, c, d with only b passed.
        const QString id(QChar::fromLatin1(char(QChar::toLower(uint(*letter)))));
        items.append(QChar::isUpper(uint(*letter)) ? passed(id) : checking(id));
    }
    return items;
}

// Each dataChanged as "first-last".
QStringList ranges(const QSignalSpy& spy)
{
    QStringList shown;
    // The first two arguments of dataChanged are the top-left and bottom-right index, both
    // inclusive, so a change of rows 0 and 1 reads "0-1" and a single row 4 reads "4-4".
    for (const QList<QVariant>& arguments : spy)
        shown << QStringLiteral("%1-%2").arg(arguments[0].toModelIndex().row()).arg(arguments[1].toModelIndex().row());
    return shown;
}

QVariant dataOf(const CleanupPlanRows& rows, int row, Role role)
{
    return rows.data(rows.index(row), role);
}

} // namespace

TEST(CleanupPlanRows, CarriesWhatTheRowShows)
{
    CleanupPlanRows rows;
    // Attached while the model is still empty, so it also watches the first insertion and the
    // selection.
    ItemModelCheck check(&rows);
    FileInventoryRecord record =
        planRecord(QStringLiteral("Derived"), QStringLiteral("cache"), 1500000, QStringLiteral("moderate"));
    rows.setItems({CleanupPlanItem{record,
                                   CleanupPlanSafetyState::blocked(
                                       planReport(record.id,
                                                  {passedCheck(PreflightCheckKind::rule, "Rule ok."),
                                                   failedCheck(PreflightCheckKind::size, "The size changed.")}))},
                   CleanupPlanItem{planRecord(QStringLiteral("Logs")),
                                   CleanupPlanSafetyState::unavailable(QStringLiteral("No."))}});
    // Selection goes by identifier, not by row: "Logs" ticks row 1 and leaves row 0 clear.
    rows.setSelection({QStringLiteral("Logs")});

    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(dataOf(rows, 0, Role::IdentifierRole).toString(), QStringLiteral("Derived"));
    EXPECT_EQ(dataOf(rows, 0, Role::DisplayNameRole).toString(), QStringLiteral("Derived"));
    EXPECT_EQ(dataOf(rows, 0, Role::RelativePathRole).toString(), QStringLiteral("Library/Caches/Derived"));
    EXPECT_EQ(dataOf(rows, 0, Role::CleanupRiskRole).toString(), QStringLiteral("moderate"));
    EXPECT_EQ(dataOf(rows, 0, Role::SafetyRole).toInt(), int(Safety::Blocked));
    // The summary of a blocked item is the message of its failed check, although a passed check
    // with its own message comes first.
    EXPECT_EQ(dataOf(rows, 0, Role::SummaryRole).toString(), QStringLiteral("The size changed."));
    // Sizes use decimal units: 1500000 bytes / 1000000 = 1.5 MB.
    EXPECT_EQ(dataOf(rows, 0, Role::SizeTextRole).toString(), QStringLiteral("1.5 MB"));
    EXPECT_TRUE(dataOf(rows, 0, Role::HasReportRole).toBool());
    EXPECT_FALSE(dataOf(rows, 0, Role::IsSelectedRole).toBool());
    const QVariantList checks = dataOf(rows, 0, Role::ChecksRole).toList();
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(checks[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Validated rule"));
    EXPECT_TRUE(checks[0].toMap().value(QStringLiteral("passed")).toBool());
    EXPECT_EQ(checks[1].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("File size"));
    EXPECT_FALSE(checks[1].toMap().value(QStringLiteral("passed")).toBool());
    EXPECT_EQ(checks[1].toMap().value(QStringLiteral("message")).toString(), QStringLiteral("The size changed."));

    EXPECT_EQ(dataOf(rows, 1, Role::SafetyRole).toInt(), int(Safety::Unavailable));
    // An unavailable verdict was built from a message alone, so there is no report and therefore
    // no checks to list.
    EXPECT_FALSE(dataOf(rows, 1, Role::HasReportRole).toBool());
    EXPECT_TRUE(dataOf(rows, 1, Role::ChecksRole).toList().isEmpty());
    EXPECT_TRUE(dataOf(rows, 1, Role::IsSelectedRole).toBool());
    // Row 2 is one past the end, so its index is invalid and data must return an invalid QVariant.
    EXPECT_FALSE(rows.data(rows.index(2), Role::IdentifierRole).isValid());
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST(CleanupPlanRows, RoleNamesAreTheDelegatesPropertyNames)
{
    const QHash<int, QByteArray> names = CleanupPlanRows().roleNames();
    // The ten are the model's own roles, so Qt's default role names are not among them. A new role
    // has to raise this number.
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.value(Role::IdentifierRole), QByteArray("identifier"));
    EXPECT_EQ(names.value(Role::SizeTextRole), QByteArray("sizeText"));
    EXPECT_EQ(names.value(Role::IsSelectedRole), QByteArray("isSelected"));
}

TEST(CleanupPlanRows, NewVerdictsReportOnlyTheRowsThatChanged)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        QStringList changed;
    };
    // Neighbouring changed rows merge into one range and an unchanged row splits them: from
    // "abcdef" to "ABcdEf" rows 0, 1 and 4 differ, giving "0-1" and "4-4".
    const Case cases[] = {
        {"nothing changed", "abcd", "abcd", {}},
        {"one in the middle", "abcd", "aBcd", {"1-1"}},
        {"two runs", "abcdef", "ABcdEf", {"0-1", "4-4"}},
        {"all of them", "abc", "ABC", {"0-2"}},
    };
    for (const Case& c : cases) {
        CleanupPlanRows rows;
        rows.setItems(itemsOf(c.before));
        // The checker and the spies are created after the first setItems, so only the signals of
        // the second call are counted.
        ItemModelCheck check(&rows);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        rows.setItems(itemsOf(c.after));
        EXPECT_EQ(ranges(changed), c.changed) << c.name;
        // A reset would make attached views drop their state, such as the current row, for a mere
        // change of verdict.
        EXPECT_EQ(reset.count(), 0) << c.name;
        EXPECT_EQ(rows.items(), itemsOf(c.after)) << c.name;
        EXPECT_TRUE(check.failures().isEmpty()) << c.name << check.text();
    }
}

// Only filling an empty list and emptying a full one are announced as insertion and removal; any
// other change of identifiers resets the model.
TEST(CleanupPlanRows, OtherItemsInsertRemoveOrReset)
{
    CleanupPlanRows rows;
    ItemModelCheck check(&rows);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

    rows.setItems(itemsOf("abc"));
    EXPECT_EQ(inserted.count(), 1);
    // Two resets follow: "abc" to "abd" swaps an item, and "abd" to "ab" is a reset too, even
    // though it only drops the last row.
    rows.setItems(itemsOf("abd"));
    rows.setItems(itemsOf("ab"));
    EXPECT_EQ(reset.count(), 2);
    rows.setItems({});
    EXPECT_EQ(removed.count(), 1);
    rows.setItems({});
    // One insertion, one removal and two resets make 4, so setting an empty list on an empty model
    // sent nothing.
    EXPECT_EQ(inserted.count() + removed.count() + reset.count(), 4);
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST(CleanupPlanRows, TicksReportOnlyTheRowsWhoseTickChanged)
{
    CleanupPlanRows rows;
    rows.setItems(itemsOf("abcde"));
    ItemModelCheck check(&rows);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);

    // From no ticks, rows 1, 2 and 4 change: "1-2" and "4-4". In the next call b loses its tick
    // and d gains one while c between them keeps its own, giving "1-1" and "3-3". The last call
    // adds only an identifier with no row, so it sends nothing.
    rows.setSelection({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("e")});
    rows.setSelection({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    rows.setSelection({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("elsewhere")});
    EXPECT_EQ(ranges(changed), (QStringList{"1-2", "4-4", "1-1", "3-3"}));
    for (const QList<QVariant>& arguments : changed)
        EXPECT_EQ(arguments[2].value<QList<int>>(), QList<int>{Role::IsSelectedRole});
    EXPECT_TRUE(dataOf(rows, 3, Role::IsSelectedRole).toBool());
    EXPECT_FALSE(dataOf(rows, 1, Role::IsSelectedRole).toBool());
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}
