/*
 * Puts a window of ten rows over a longer string list, replaces the whole list and checks what the
 * window tells its views. The window turns the change into dataChanged for rows it still has, plus
 * a removal or an insertion at its end, and does not reset. Window row r shows source row first +
 * r.
 */
#include "tools/largefiles/view/LargeOldTileWindow.h"

#include "support/ItemModelCheck.h"

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndex>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <QVariant>

#include <gtest/gtest.h>

namespace corvane {
namespace {

QStringList files(int count, const QString& prefix)
{
    QStringList names;
    for (int index = 0; index < count; ++index)
        names.append(prefix + QString::number(index));
    return names;
}

struct Range {
    int first = 0;
    int last = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

// dataChanged carries its top left and bottom right indexes as arguments 0 and 1, while
// rowsRemoved and rowsInserted carry a parent, then the first and last row as integers. So 0 means
// read indexes, and 1 means read the integers after the parent.
QList<Range> rangesOf(const QSignalSpy& spy, int firstArgument)
{
    QList<Range> ranges;
    for (const QList<QVariant>& signal : spy) {
        if (firstArgument == 0)
            ranges.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
        else
            ranges.append({signal.at(1).toInt(), signal.at(2).toInt()});
    }
    return ranges;
}

// Other files in a section (another filter, another order) keep the tiles the window holds: they
// are told their rows' new values, and only the rows past what it held before come or go. A
// window whose files are made again builds no tile again.
TEST(LargeOldTileWindowTest, OtherFilesKeepTheTilesThereAndOnlyTheRowsPastThemComeOrGo)
{
    struct Case {
        const char* name;
        int before;
        int after;
        int first;
        QList<Range> changed;
        QList<Range> removed;
        QList<Range> inserted;
    };
    // With 14 files and first at 10, the window can show source rows 10 to 13, its own rows 0 to
    // 3. Going from 40 files to 14 therefore changes rows 0 to 3 and removes 4 to 9; going back
    // inserts 4 to 9.
    const Case cases[] = {
        {"as many files", 40, 40, 10, {{0, 9}}, {}, {}},
        {"fewer files than the window", 40, 14, 10, {{0, 3}}, {{4, 9}}, {}},
        {"more files than the window held", 14, 40, 10, {{0, 3}}, {}, {{4, 9}}},
        {"none left", 40, 0, 10, {}, {{0, 9}}, {}},
        {"files where there were none", 0, 40, 0, {}, {}, {{0, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringListModel source(files(c.before, QStringLiteral("old")));
        LargeOldTileWindow window;
        window.setSource(&source);
        window.setFirst(c.first);
        window.setCount(10);
        // The check and the spies are attached once the window is set up, so they see the signals
        // of the list change alone.
        const test::ItemModelCheck check(&window);
        QSignalSpy resets(&window, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&window, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&window, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&window, &QAbstractItemModel::rowsInserted);

        // QStringListModel resets itself here, which is the signal the window must not pass on as
        // a reset of its own.
        source.setStringList(files(c.after, QStringLiteral("new")));

        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(rangesOf(changed, 0), c.changed);
        EXPECT_EQ(rangesOf(removed, 1), c.removed);
        EXPECT_EQ(rangesOf(inserted, 1), c.inserted);
        // The lower bound matters when no files are left: 0 - 10 is negative and must count as no
        // rows.
        const int shown = qBound(0, c.after - c.first, 10);
        ASSERT_EQ(window.rowCount(), shown);
        for (int row = 0; row < shown; ++row) {
            const QModelIndex at = window.index(row);
            EXPECT_EQ(at.data(Qt::DisplayRole).toString(), QStringLiteral("new%1").arg(c.first + row));
        }
        EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    }
}

} // namespace
} // namespace corvane
