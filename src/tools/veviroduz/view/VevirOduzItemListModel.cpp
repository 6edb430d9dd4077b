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

bool VevirOduzItemListModel::leavesOutAFewRanges(const QList<VevirOduzItem>& rows) const
{
    if (rows.size() > rows_.size())
        return false;
    qsizetype shown = 0;
    qsizetype ranges = 0;
    for (const VevirOduzItem& row : rows) {
        const qsizetype first = shown;
        while (shown < rows_.size() && rows_.at(shown).id != row.id)
            ++shown;
        if (shown == rows_.size())
            return false;
        if (shown > first && ++ranges > maximumRemovedRanges)
            return false;
        ++shown;
    }
    return shown == rows_.size() || ++ranges <= maximumRemovedRanges;
}

void VevirOduzItemListModel::setRows(const QList<VevirOduzItem>& rows)
{
    rowIndex_.reset();
    KeyedRowListModel::setRows(rows);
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
        if (leavesOutAFewRanges(rows)) {
            setRows(rows);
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
    const VevirOduzItem& item = rows_.at(index.row());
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
