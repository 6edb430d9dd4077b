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

std::optional<QList<std::pair<qsizetype, qsizetype>>>
VevirOduzItemListModel::runsLeftOut(const QList<VevirOduzItem>& rows) const
{
    if (rows.size() >= rows_.size())
        return std::nullopt;
    QList<std::pair<qsizetype, qsizetype>> runs;
    qsizetype shown = 0;
    for (const VevirOduzItem& row : rows) {
        const qsizetype first = shown;
        while (shown < rows_.size() && rows_.at(shown).id != row.id)
            ++shown;
        if (shown == rows_.size())
            return std::nullopt;
        if (shown > first)
            runs.append({first, shown - 1});
        ++shown;
    }
    if (shown < rows_.size())
        runs.append({shown, rows_.size() - 1});
    return runs;
}

void VevirOduzItemListModel::removeRuns(const QList<VevirOduzItem>& rows,
                                        const QList<std::pair<qsizetype, qsizetype>>& runs)
{
    // The rows kept that changed, as runs of the new rows, found before the rows are taken.
    QList<std::pair<int, int>> changed;
    {
        qsizetype shown = 0;
        qsizetype run = 0;
        qsizetype changedFrom = -1;
        for (qsizetype kept = 0; kept < rows.size(); ++kept, ++shown) {
            while (run < runs.size() && runs.at(run).first == shown)
                shown = runs.at(run++).second + 1;
            const bool differs = !(rows.at(kept) == rows_.at(shown));
            if (differs && changedFrom < 0)
                changedFrom = kept;
            if (!differs && changedFrom >= 0) {
                changed.append({int(changedFrom), int(kept - 1)});
                changedFrom = -1;
            }
        }
        if (changedFrom >= 0)
            changed.append({int(changedFrom), int(rows.size() - 1)});
    }
    // Removing the runs one by one from a list would move the rows after each run again for
    // every run before them: the rows are taken at once, and until the last run is told the
    // rows before the run being told still read from the old list.
    removing_.emplace();
    removing_->before = std::exchange(rows_, rows);
    removing_->split = removing_->before.size();
    qsizetype removed = 0;
    for (const auto& [first, last] : runs)
        removed += last - first + 1;
    removing_->removedBeforeSplit = removed;
    for (qsizetype run = runs.size() - 1; run >= 0; --run) {
        const auto [first, last] = runs.at(run);
        beginRemoveRows({}, int(first), int(last));
        removing_->split = first;
        removing_->removedBeforeSplit -= last - first + 1;
        endRemoveRows();
    }
    releaseInBackground(std::make_shared<QList<VevirOduzItem>>(std::move(removing_->before)));
    removing_.reset();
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
    if (removing_ && row < removing_->split)
        return removing_->before.at(row);
    return rows_.at(removing_ ? row - removing_->removedBeforeSplit : row);
}

int VevirOduzItemListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(rows_.size() + (removing_ ? removing_->removedBeforeSplit : 0));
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
    rowIndex_.reset();
    const bool sameItems = rows.size() == rows_.size()
        && std::equal(rows.cbegin(), rows.cend(), rows_.cbegin(),
                      [](const VevirOduzItem& one, const VevirOduzItem& other) { return one.id == other.id; });
    if (!sameItems) {
        if (const auto runs = runsLeftOut(rows)) {
            removeRuns(rows, *runs);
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
        if (rows.at(row) == rows_.at(row)) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < rows.size() && !(rows.at(row) == rows_.at(row)))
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
