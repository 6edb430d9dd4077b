#include "tools/veviroduz/view/VevirOduzItemListModel.h"

#include "platform/concurrency/BackgroundRelease.h"
#include "platform/foundation/EnumRoleNames.h"
#include "platform/foundation/PathText.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <utility>

namespace corvane {

// The published kinds are the item's, in the same order.
static_assert(int(VevirOduzItemListModel::Kind::other) == int(VevirOduzItemKind::other));
static_assert(int(VevirOduzItemListModel::Kind::symbolicLink) == int(VevirOduzItemKind::symbolicLink));

VevirOduzItemListModel::VevirOduzItemListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

namespace {

// Whether a row is the same item, its figures and what the disk told of it compared before its
// texts and address: the map's row for a folder and the disk's differ in the date, and thousands
// of them are told apart without comparing a string.
bool itemListSameRow(const VevirOduzItem& one, const VevirOduzItem& other)
{
    return one.allocatedSize == other.allocatedSize && one.logicalSize == other.logicalSize
        && one.modificationDate == other.modificationDate && one.identity == other.identity
        && one.descendantFileCount == other.descendantFileCount && one.kind == other.kind && one == other;
}

} // namespace

std::optional<QList<std::pair<qsizetype, qsizetype>>>
VevirOduzItemListModel::runsLeftOut(const QList<VevirOduzItem>& longer, const QList<VevirOduzItem>& shorter)
{
    if (shorter.size() >= longer.size())
        return std::nullopt;
    QList<std::pair<qsizetype, qsizetype>> runs;
    qsizetype at = 0;
    for (const VevirOduzItem& row : shorter) {
        const qsizetype first = at;
        while (at < longer.size() && longer.at(at).id != row.id)
            ++at;
        if (at == longer.size())
            return std::nullopt;
        if (at > first)
            runs.append({first, at - 1});
        ++at;
    }
    if (at < longer.size())
        runs.append({at, longer.size() - 1});
    return runs;
}

void VevirOduzItemListModel::moveRuns(const QList<VevirOduzItem>& rows,
                                      const QList<std::pair<qsizetype, qsizetype>>& runs, bool removes)
{
    const QList<VevirOduzItem>& longer = removes ? rows_ : rows;
    const QList<VevirOduzItem>& shorter = removes ? rows : rows_;
    // The rows kept that changed, as runs of the new rows, found before the rows are taken.
    QList<std::pair<int, int>> changed;
    {
        qsizetype at = 0;
        qsizetype run = 0;
        qsizetype changedFrom = -1;
        qsizetype changedTo = -1;
        for (qsizetype kept = 0; kept < shorter.size(); ++kept, ++at) {
            while (run < runs.size() && runs.at(run).first == at)
                at = runs.at(run++).second + 1;
            const qsizetype shownAt = removes ? kept : at;
            const bool differs = !itemListSameRow(shorter.at(kept), longer.at(at));
            if (changedFrom >= 0 && (!differs || shownAt != changedTo + 1)) {
                changed.append({int(changedFrom), int(changedTo)});
                changedFrom = -1;
            }
            if (differs) {
                if (changedFrom < 0)
                    changedFrom = shownAt;
                changedTo = shownAt;
            }
        }
        if (changedFrom >= 0)
            changed.append({int(changedFrom), int(changedTo)});
    }
    // Moving the rows after each run once per run before them would hold the GUI thread over
    // thousands of runs: the rows are taken at once, and while the runs are told one by one the
    // rows on one side of the run being told still read from the old list.
    moving_.emplace();
    moving_->other = std::exchange(rows_, rows);
    moving_->otherIsFront = removes;
    if (removes) {
        // From the last run to the first, so the runs still to tell keep their rows.
        moving_->split = moving_->other.size();
        for (const auto& [first, last] : runs)
            moving_->shift += last - first + 1;
        for (qsizetype run = runs.size() - 1; run >= 0; --run) {
            const auto [first, last] = runs.at(run);
            beginRemoveRows({}, int(first), int(last));
            moving_->split = first;
            moving_->shift -= last - first + 1;
            endRemoveRows();
        }
    } else {
        for (const auto& [first, last] : runs) {
            beginInsertRows({}, int(first), int(last));
            moving_->split = last + 1;
            moving_->shift += last - first + 1;
            endInsertRows();
        }
    }
    releaseInBackground(std::make_shared<QList<VevirOduzItem>>(std::move(moving_->other)));
    moving_.reset();
    for (const auto& [first, last] : std::as_const(changed))
        Q_EMIT dataChanged(index(first), index(last));
}

void VevirOduzItemListModel::setRows(const QList<VevirOduzItem>& rows)
{
    rowIndex_.reset();
    KeyedRowListModel::setRows(rows);
}

const VevirOduzItem& VevirOduzItemListModel::rowAt(int row) const
{
    if (!moving_)
        return rows_.at(row);
    const bool front = row < moving_->split;
    const QList<VevirOduzItem>& from = front == moving_->otherIsFront ? moving_->other : rows_;
    return from.at(front ? row : row - moving_->shift);
}

int VevirOduzItemListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!moving_)
        return int(rows_.size());
    return int((moving_->otherIsFront ? rows_.size() : moving_->other.size()) + moving_->shift);
}

const VevirOduzItem* VevirOduzItemListModel::row(const QString& id) const
{
    if (!rowIndex_) {
        QHash<QString, qsizetype>& index = rowIndex_.emplace();
        index.reserve(rows_.size());
        for (qsizetype row = 0; row < rows_.size(); ++row)
            index.insert(rows_.at(row).id, row);
    }
    const auto found = rowIndex_->constFind(id);
    return found == rowIndex_->cend() ? nullptr : &rows_.at(*found);
}

void VevirOduzItemListModel::showRows(const QList<VevirOduzItem>& rows)
{
    const bool sameItems = rows.size() == rows_.size()
        && std::equal(rows.cbegin(), rows.cend(), rows_.cbegin(),
                      [](const VevirOduzItem& one, const VevirOduzItem& other) { return one.id == other.id; });
    // The same ids in the same rows keep the index of ids made for the rows before.
    if (!sameItems) {
        rowIndex_.reset();
        if (const auto runs = runsLeftOut(rows_, rows)) {
            moveRuns(rows, *runs, true);
            return;
        }
        // Into an empty list the rows come as a new list: there are no rows to keep.
        if (const auto runs = rows_.isEmpty() ? std::nullopt : runsLeftOut(rows, rows_)) {
            moveRuns(rows, *runs, false);
            return;
        }
        // Any other listing replaces every row; the rows it replaces are freed on a worker.
        beginResetModel();
        releaseInBackground(std::make_shared<QList<VevirOduzItem>>(std::exchange(rows_, rows)));
        endResetModel();
        return;
    }
    // The runs of changed rows, found before the rows are taken, then told one by one.
    QList<std::pair<int, int>> runs;
    qsizetype row = 0;
    while (row < rows.size()) {
        if (itemListSameRow(rows.at(row), rows_.at(row))) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < rows.size() && !itemListSameRow(rows.at(row), rows_.at(row)))
            ++row;
        runs.append({int(first), int(row - 1)});
    }
    if (runs.isEmpty())
        return;
    releaseInBackground(std::make_shared<QList<VevirOduzItem>>(std::exchange(rows_, rows)));
    for (const auto& [first, last] : std::as_const(runs))
        Q_EMIT dataChanged(index(first), index(last));
}

QVariant VevirOduzItemListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VevirOduzItem& item = rowAt(index.row());
    switch (static_cast<Role>(role)) {
    case Role::itemID:
        return item.id;
    case Role::displayName:
        return shownPathText(item.displayName);
    case Role::relativePath:
        return item.relativePath;
    case Role::url:
        return item.url;
    case Role::kind:
        return QVariant::fromValue(static_cast<Kind>(item.kind));
    case Role::logicalSize:
        return item.logicalSize;
    case Role::allocatedSize:
        return item.allocatedSize;
    case Role::descendantFileCount:
        return item.descendantFileCount;
    case Role::descendantDirectoryCount:
        return item.descendantDirectoryCount;
    case Role::modificationDate:
        return item.modificationDate ? item.modificationDate->toDateTime() : QDateTime();
    case Role::risk:
        return toString(item.risk);
    case Role::safetyDetail:
        return item.safetyDetail;
    case Role::handoff:
        return item.handoff ? toString(*item.handoff) : QString();
    }
    return {};
}

QHash<int, QByteArray> VevirOduzItemListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
