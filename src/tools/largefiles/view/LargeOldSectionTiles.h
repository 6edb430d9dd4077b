#pragma once

#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/LargeOldTileTexts.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// The tiles of one age section, in the results model's record roles: each row's values are
// read from the section's records, their texts and the ticks when a tile asks, so a list of
// thousands makes no rows of its own and a grid that builds only the tiles near the view costs
// only those. The same files again with other ticks report only the rows whose tick moved.
// GUI thread.
class LargeOldSectionTiles : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LargeOldSectionTiles(QObject* parent = nullptr);

    // The section now lists `records` with `texts` and `ticks`; true when the tiles are made
    // again: for other files or another order, or for `remake`, records that may read
    // otherwise under the same ids.
    bool show(const QList<FileInventoryRecord>& records, const LargeOldTileTextsByID& texts, const QSet<QString>& ticks,
              bool remake);

    const QList<FileInventoryRecord>& records() const { return records_; }
    bool isTicked(qsizetype row) const { return ticks_.contains(records_.at(row).id); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<FileInventoryRecord> records_;
    LargeOldTileTextsByID texts_;
    QSet<QString> ticks_;
};

} // namespace corvane
