#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "tools/largefiles/view/LargeOldTilePool.h"

namespace corvane {

// The tiles of one section's lines in view: a tile for each row of `model` (the results model's
// record roles with each row's "position" in the section), placed at its cell of `columns`
// cells `cellWidth` by `cellHeight` with `spacing` between cells and lines, and told its file
// as `record` (the tile's record value) and its tick as `isSelected`. The tiles come from and go
// back to `pool`, so a row that leaves lends its tile to the next row that comes, here or in
// another section; a row that stays keeps its tile. The tiles stand in the order of their
// places, as Tab reaches them. GUI thread.
class LargeOldTileGrid : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(corvane::LargeOldTilePool* pool READ pool WRITE setPool NOTIFY poolChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth WRITE setCellWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellHeight READ cellHeight WRITE setCellHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)

public:
    explicit LargeOldTileGrid(QQuickItem* parent = nullptr);
    ~LargeOldTileGrid() override;

    QAbstractItemModel* model() const { return model_.data(); }
    void setModel(QAbstractItemModel* model);
    LargeOldTilePool* pool() const;
    void setPool(LargeOldTilePool* pool);
    int columns() const { return columns_; }
    void setColumns(int columns);
    qreal cellWidth() const { return cellWidth_; }
    void setCellWidth(qreal width);
    qreal cellHeight() const { return cellHeight_; }
    void setCellHeight(qreal height);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);

Q_SIGNALS:
    void modelChanged();
    void poolChanged();
    void layoutChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    struct Tile {
        QPointer<QQuickItem> item;
        QVariantMap record;
        bool isSelected = false;
    };
    // The row of each place the model lists, by place; none out of a window.
    QHash<int, int> wantedPlaces() const;
    // Tells each place its file on the tile it has, else on the tile of a place that went, one
    // that waits in the pool or a new one; the tiles of places left over go to the pool.
    void refresh();
    void tell(Tile& tile, int row, bool force);
    void place(QQuickItem* item, int position) const;
    void restack();
    void giveAll();

    QPointer<QAbstractItemModel> model_;
    QPointer<LargeOldTilePool> pool_;
    int positionRole_ = -1;
    int columns_ = 1;
    qreal cellWidth_ = 0;
    qreal cellHeight_ = 0;
    qreal spacing_ = 0;
    QHash<int, Tile> tiles_; // by place
};

} // namespace corvane
