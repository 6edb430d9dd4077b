/*
 * Presents a sliding span of a source model's rows as a list numbered from 0. span() works out the
 * rows from the source, first_ and count_, while toldRows_ holds the count the views know. A move
 * of the window or a change of the source's rows brings toldRows_ to the new span through paired
 * begin and end calls, and value changes are passed on with shifted row numbers.
 */
#include "tools/largefiles/view/LargeOldTileWindow.h"

#include "platform/foundation/EnumRoleNames.h"
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include <algorithm>

namespace corvane {

LargeOldTileWindow::LargeOldTileWindow(QObject* parent)
    : QAbstractListModel(parent)
{
}

void LargeOldTileWindow::setSource(QAbstractItemModel* source)
{
    if (source == source_)
        return;
    beginResetModel();
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &QAbstractItemModel::modelReset, this, &LargeOldTileWindow::restart);
        connect(source_, &QAbstractItemModel::layoutChanged, this, &LargeOldTileWindow::restart);
        connect(source_, &QAbstractItemModel::rowsInserted, this, &LargeOldTileWindow::restart);
        connect(source_, &QAbstractItemModel::rowsRemoved, this, &LargeOldTileWindow::restart);
        connect(source_, &QAbstractItemModel::rowsMoved, this, &LargeOldTileWindow::restart);
        connect(source_, &QAbstractItemModel::dataChanged, this, &LargeOldTileWindow::passValues);
        // Guarded pointers are cleared before destroyed() is emitted, so restart() finds an empty
        // span and removes the rows told.
        connect(source_, &QObject::destroyed, this, &LargeOldTileWindow::restart);
    }
    const Span shown = span();
    // Set inside the reset, so that views asking again at its end get the new count.
    toldRows_ = shown.end - shown.begin;
    endResetModel();
    Q_EMIT sourceChanged();
}

void LargeOldTileWindow::setFirst(int first)
{
    moveTo(std::max(0, first), count_);
}

void LargeOldTileWindow::setCount(int count)
{
    moveTo(first_, std::max(0, count));
}

LargeOldTileWindow::Span LargeOldTileWindow::span() const
{
    const int rows = source_ ? source_->rowCount() : 0;
    // With 12 source rows and a count of 5, first 10 gives [10, 12) and first 20 gives the empty
    // [12, 12).
    const int begin = std::min(first_, rows);
    return {begin, std::min(rows, begin + count_)};
}

int LargeOldTileWindow::positionRole()
{
    // The number right after isSelected, so no record role may take that number.
    return int(LargeOldFilesResultsModel::RecordRole::isSelected) + 1;
}

void LargeOldTileWindow::moveTo(int first, int count)
{
    if (first == first_ && count == count_)
        return;
    // Has to be read before the members change, as span() depends on them.
    const Span before = span();
    first_ = first;
    count_ = count;
    const Span after = span();
    // Windows that merely touch share no row: [0, 10) to [10, 20) is replaced whole.
    if (after.begin >= before.end || after.end <= before.begin) {
        // Nothing stays: the rows go and come in two steps.
        if (toldRows_ > 0) {
            beginRemoveRows({}, 0, toldRows_ - 1);
            toldRows_ = 0;
            endRemoveRows();
        }
        if (after.end > after.begin) {
            beginInsertRows({}, 0, after.end - after.begin - 1);
            toldRows_ = after.end - after.begin;
            endInsertRows();
        }
        Q_EMIT windowChanged();
        return;
    }
    // The rows both windows hold stay; the ends go and come around them.
    int begin = before.begin;
    int end = before.end;
    // From [10, 20) to [15, 25), rows 0 to 4 are removed and 5 stay; then rows 5 to 9 are
    // inserted. Row numbers count from the current begin, which is why begin and end follow each
    // step.
    if (after.begin > begin) {
        beginRemoveRows({}, 0, after.begin - begin - 1);
        begin = after.begin;
        // rowCount() returns this, so it changes between the begin and end calls: the views must
        // see the old count before and the new one after.
        toldRows_ = end - begin;
        endRemoveRows();
    }
    if (after.end < end) {
        beginRemoveRows({}, after.end - begin, end - begin - 1);
        end = after.end;
        toldRows_ = end - begin;
        endRemoveRows();
    }
    if (after.begin < begin) {
        beginInsertRows({}, 0, begin - after.begin - 1);
        begin = after.begin;
        toldRows_ = end - begin;
        endInsertRows();
    }
    if (after.end > end) {
        beginInsertRows({}, end - begin, after.end - begin - 1);
        end = after.end;
        toldRows_ = end - begin;
        endInsertRows();
    }
    Q_EMIT windowChanged();
}

void LargeOldTileWindow::restart()
{
    // Making a tile costs far more than telling one its new values: the tiles there stay.
    const Span shown = span();
    const int rows = shown.end - shown.begin;
    // With 10 rows told and 7 now, rows 7 to 9 go and 0 to 6 are refreshed; with 4 told and 7 now,
    // 0 to 3 are refreshed and 4 to 6 come.
    const int kept = std::min(rows, toldRows_);
    if (rows < toldRows_) {
        beginRemoveRows({}, rows, toldRows_ - 1);
        toldRows_ = rows;
        endRemoveRows();
    }
    // Without a role list the change covers all roles, as a kept row may now stand for another
    // file.
    if (kept > 0)
        Q_EMIT dataChanged(index(0), index(kept - 1));
    if (rows > toldRows_) {
        beginInsertRows({}, toldRows_, rows - 1);
        toldRows_ = rows;
        endInsertRows();
    }
}

void LargeOldTileWindow::passValues(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    const Span shown = span();
    // Clips the change to the window: for [10, 20), source rows 5 to 12 become rows 0 to 2. A
    // change wholly outside leaves top above bottom and is not passed on.
    const int top = std::max(topLeft.row(), shown.begin);
    const int bottom = std::min(bottomRight.row(), shown.end - 1);
    if (top <= bottom)
        Q_EMIT dataChanged(index(top - shown.begin), index(bottom - shown.begin), roles);
}

int LargeOldTileWindow::rowCount(const QModelIndex& parent) const
{
    // The told count, not the size of span(), which may already have moved on. A valid parent has
    // no children in a flat list.
    return parent.isValid() ? 0 : toldRows_;
}

QVariant LargeOldTileWindow::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !source_)
        return {};
    const Span shown = span();
    const int row = shown.begin + index.row();
    // Between a change of the source and the rows told of it.
    if (row >= shown.end)
        return {};
    // The row in the source, not in the window; the source is not asked for this role.
    if (role == positionRole())
        return row;
    return source_->data(source_->index(row, 0), role);
}

QHash<int, QByteArray> LargeOldTileWindow::roleNames() const
{
    // Built from the enum rather than the source, so the names are there before a source is set.
    QHash<int, QByteArray> names = enumRoleNames<LargeOldFilesResultsModel::RecordRole>();
    names.insert(positionRole(), QByteArrayLiteral("position"));
    return names;
}

} // namespace corvane
