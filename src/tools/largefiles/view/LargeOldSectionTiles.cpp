/*
 * Serves a section's files to a grid straight from three shared lists: records, texts by id and
 * ticked ids. show swaps in new lists and decides what views hear: a reset for other files, a
 * dataChanged for each run of rows whose tick moved, or nothing. data then looks up the one value
 * asked for, so the records, texts and ticks have to change together. The lists replaced are
 * handed to a worker to be freed.
 */
#include "tools/largefiles/view/LargeOldSectionTiles.h"

#include "platform/concurrency/BackgroundRelease.h"
#include "platform/foundation/EnumRoleNames.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include <memory>
#include <utility>

namespace corvane {

namespace {

bool sameFiles(const QList<FileInventoryRecord>& one, const QList<FileInventoryRecord>& other)
{
    if (one.size() != other.size())
        return false;
    // The same shared block at the same size needs no walk over the ids; this is the quick way out
    // for a list handed in again.
    if (one.constData() == other.constData())
        return true;
    // Only ids and their order are compared, so a record that reads otherwise under its old id
    // counts as the same file; `remake` is for that case.
    for (qsizetype row = 0; row < one.size(); ++row) {
        if (one[row].id != other[row].id)
            return false;
    }
    return true;
}

} // namespace

LargeOldSectionTiles::LargeOldSectionTiles(QObject* parent)
    : QAbstractListModel(parent)
{
}

bool LargeOldSectionTiles::show(const QList<FileInventoryRecord>& records, const LargeOldTileTextsByID& texts,
                                const QSet<QString>& ticks, bool remake)
{
    using Role = LargeOldFilesResultsModel::RecordRole;
    // What the tiles showed until now is freed on a worker: thousands of records take a while.
    auto previous = std::make_shared<std::pair<QList<FileInventoryRecord>, LargeOldTileTextsByID>>();
    const bool remade = remake || !sameFiles(records, records_);
    if (remade) {
        beginResetModel();
        *previous = {std::exchange(records_, records), std::exchange(texts_, texts)};
        // The ticks change inside the reset too, so no view reads new records with old ticks.
        ticks_ = ticks;
        endResetModel();
        releaseInBackground(std::move(previous));
        return true;
    }
    *previous = {std::exchange(records_, records), std::exchange(texts_, texts)};
    // The new lists are taken here without a signal, as the ids and their order are unchanged.
    releaseInBackground(std::move(previous));
    const QSet<QString> before = std::exchange(ticks_, ticks);
    if (before == ticks_)
        return false;
    // Each run of rows whose tick moved is reported once.
    const QList<int> roles{int(Role::isSelected)};
    qsizetype row = 0;
    while (row < records_.size()) {
        const QString& id = records_.at(row).id;
        // With rows a, b, c, d, ticks going from b to b, c, d report rows 2 to 3 once. Ticked ids
        // that are not in this section match no row and report nothing.
        if (before.contains(id) == ticks_.contains(id)) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < records_.size() && before.contains(records_.at(row).id) != ticks_.contains(records_.at(row).id))
            ++row;
        Q_EMIT dataChanged(index(int(first)), index(int(row - 1)), roles);
    }
    return false;
}

int LargeOldSectionTiles::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records_.size());
}

QVariant LargeOldSectionTiles::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    using Role = LargeOldFilesResultsModel::RecordRole;
    const FileInventoryRecord& record = records_.at(index.row());
    // A record without texts of the loading worker has them worked out here.
    const auto texts = [&] {
        // Looked up only by the roles that call it, so a name or a tick costs no search here.
        const auto found = texts_.constFind(record.id);
        return found != texts_.cend() ? *found : largeOldTileTexts(record);
    };
    switch (Role(role)) {
    case Role::recordId:
        return record.id;
    case Role::displayName:
        return record.displayName;
    case Role::relativePath:
        return record.relativePath;
    case Role::authorizedRootIdentifier:
        return texts().rootIdentifier;
    case Role::cloudState:
        return record.cloudState;
    case Role::isCloudOnly:
        return isCloudOnlyLargeOldFile(record);
    case Role::folderName:
        return texts().folderName;
    case Role::sizeText:
        return texts().sizeText;
    case Role::fileExtension:
        return texts().fileExtension;
    case Role::isSelected:
        return ticks_.contains(record.id);
    }
    // Reached by a role outside the enum, such as Qt::DisplayRole.
    return {};
}

QHash<int, QByteArray> LargeOldSectionTiles::roleNames() const
{
    return enumRoleNames<LargeOldFilesResultsModel::RecordRole>();
}

} // namespace corvane
