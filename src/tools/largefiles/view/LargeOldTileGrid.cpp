/*
 * Shows a tile for each model row that has a position, laid out in columns, and borrows the tiles
 * from a pool. A change to the model, the pool or the layout leads to refresh, which reads the
 * wanted places, reuses tiles whose places went, takes more from the pool and gives back what is
 * left. tell writes a row's values to a tile, place sets its geometry and restack puts the tiles
 * in place order. Without a window no place is wanted, and leaving one gives all tiles back.
 */
#include "tools/largefiles/view/LargeOldTileGrid.h"

#include "tools/largefiles/view/LargeOldFilesResultsModel.h"
#include "tools/largefiles/view/LargeOldTilePool.h"

#include <QList>
#include <QModelIndex>
#include <QPointF>
#include <QSizeF>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

using Role = LargeOldFilesResultsModel::RecordRole;

// The record value a tile reads, by the tile's own names.
constexpr std::pair<Role, const char*> largeOldTileRecordFields[] = {
    {Role::recordId, "id"},
    {Role::displayName, "displayName"},
    {Role::relativePath, "relativePath"},
    {Role::authorizedRootIdentifier, "authorizedRootIdentifier"},
    {Role::cloudState, "cloudState"},
    {Role::isCloudOnly, "isCloudOnly"},
    {Role::folderName, "folderName"},
    {Role::sizeText, "sizeText"},
    {Role::fileExtension, "fileExtension"},
};

} // namespace

LargeOldTileGrid::LargeOldTileGrid(QQuickItem* parent)
    : QQuickItem(parent)
{
}

LargeOldTileGrid::~LargeOldTileGrid()
{
    // Done in the destructor body, while tiles_ and pool_ still exist.
    giveAll();
}

void LargeOldTileGrid::setModel(QAbstractItemModel* model)
{
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    // Looked up once for each model. Without a role named "position" this is -1, and wantedPlaces
    // then asks for no tiles.
    positionRole_ = model_ ? model_->roleNames().key(QByteArrayLiteral("position"), -1) : -1;
    if (model_) {
        // Rows that go lend their tiles first, so a grid whose rows come in the same turn takes
        // them rather than making new ones.
        const auto refreshed = [this] { refresh(); };
        connect(model_, &QAbstractItemModel::modelReset, this, refreshed);
        connect(model_, &QAbstractItemModel::layoutChanged, this, refreshed);
        connect(model_, &QAbstractItemModel::rowsRemoved, this, refreshed);
        connect(model_, &QAbstractItemModel::rowsInserted, this, refreshed);
        connect(model_, &QAbstractItemModel::rowsMoved, this, refreshed);
        connect(model_, &QAbstractItemModel::dataChanged, this, refreshed);
        // By the time destroyed is sent, the model's own part is gone and its rows cannot be read,
        // so the tiles are given back without a refresh.
        connect(model_, &QObject::destroyed, this, [this] { giveAll(); });
    }
    // Tiles at places the new model also wants stay where they are and are told the new rows'
    // values.
    refresh();
    Q_EMIT modelChanged();
}

LargeOldTilePool* LargeOldTileGrid::pool() const
{
    return pool_.data();
}

void LargeOldTileGrid::setPool(LargeOldTilePool* pool)
{
    if (pool == pool_)
        return;
    // The tiles go back while pool_ is still the pool they came from.
    giveAll();
    pool_ = pool;
    refresh();
    Q_EMIT poolChanged();
}

void LargeOldTileGrid::setColumns(int columns)
{
    // At least one column, as place() divides by this number.
    columns = std::max(1, columns);
    if (columns == columns_)
        return;
    columns_ = columns;
    refresh();
    Q_EMIT layoutChanged();
}

void LargeOldTileGrid::setCellWidth(qreal width)
{
    // Widths that differ only by rounding cause no refresh of the tiles.
    if (qFuzzyCompare(width, cellWidth_))
        return;
    cellWidth_ = width;
    refresh();
    Q_EMIT layoutChanged();
}

void LargeOldTileGrid::setCellHeight(qreal height)
{
    if (qFuzzyCompare(height, cellHeight_))
        return;
    cellHeight_ = height;
    refresh();
    Q_EMIT layoutChanged();
}

void LargeOldTileGrid::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, spacing_))
        return;
    spacing_ = spacing;
    refresh();
    Q_EMIT layoutChanged();
}

QHash<int, int> LargeOldTileGrid::wantedPlaces() const
{
    QHash<int, int> wanted;
    // Setters and model signals may call refresh before the grid is in a window; the empty answer
    // then keeps it from taking tiles.
    if (!model_ || !window() || positionRole_ < 0)
        return wanted;
    const int rows = model_->rowCount();
    wanted.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QVariant position = model_->data(model_->index(row, 0), positionRole_);
        // Rows with an invalid position get no tile. If two rows name the same position, the later
        // one takes it.
        if (position.isValid())
            wanted.insert(position.toInt(), row);
    }
    return wanted;
}

void LargeOldTileGrid::refresh()
{
    const QHash<int, int> wanted = wantedPlaces();
    // The tiles of places that went tell the places that came first.
    QList<QQuickItem*> spare;
    for (auto tile = tiles_.begin(); tile != tiles_.end();) {
        // A place still wanted whose item is gone is dropped too, so that it gets a new tile
        // below.
        if (wanted.contains(tile.key()) && tile->item) {
            ++tile;
            continue;
        }
        if (tile->item)
            spare.append(tile->item);
        tile = tiles_.erase(tile);
    }
    // The keys of a hash come in no set order; sorted, new tiles are made from the first place on.
    QList<int> places = wanted.keys();
    std::sort(places.begin(), places.end());
    for (const int position : std::as_const(places)) {
        const int row = wanted.value(position);
        const auto shown = tiles_.find(position);
        if (shown != tiles_.end()) {
            tell(*shown, row, false);
            place(shown->item, position);
            continue;
        }
        Tile tile;
        if (!spare.isEmpty()) {
            tile.item = spare.takeLast();
            // Forced, because a spare tile still shows another file and the new Tile has no values
            // of its own to compare with.
            tell(tile, row, true);
        } else if (pool_) {
            // A tile made afresh reads its file, and lays its texts out at its size, in its first
            // bindings.
            tell(tile, row, true);
            tile.item = pool_->take(this,
                                    {{QStringLiteral("record"), tile.record},
                                     {QStringLiteral("isSelected"), tile.isSelected},
                                     {QStringLiteral("width"), cellWidth_},
                                     {QStringLiteral("height"), cellHeight_}});
        }
        // Without a pool, or when it gives nothing, the place stays empty and is tried again at
        // the next refresh.
        if (!tile.item)
            continue;
        place(tile.item, position);
        tiles_.insert(position, std::move(tile));
    }
    // Given back only after the wanted places are served, so a tile is not returned and taken
    // again in one refresh.
    for (QQuickItem* item : std::as_const(spare)) {
        if (pool_)
            pool_->give(item);
    }
    restack();
}

void LargeOldTileGrid::tell(Tile& tile, int row, bool force)
{
    const QModelIndex index = model_->index(row, 0);
    QVariantMap record;
    for (const auto& [role, name] : largeOldTileRecordFields)
        record.insert(QString::fromLatin1(name), model_->data(index, int(role)));
    const bool isSelected = model_->data(index, int(Role::isSelected)).toBool();
    // The same file read again tells the tile nothing: its bindings stay as they are.
    if (force || record != tile.record) {
        tile.record = std::move(record);
        if (tile.item)
            tile.item->setProperty("record", tile.record);
    }
    // Kept apart from the record, so a tick that moves does not write the record anew and wake the
    // bindings on it.
    if (force || isSelected != tile.isSelected) {
        tile.isSelected = isSelected;
        if (tile.item)
            tile.item->setProperty("isSelected", isSelected);
    }
}

void LargeOldTileGrid::place(QQuickItem* item, int position) const
{
    const int column = position % columns_;
    const int line = position / columns_;
    item->setPosition(QPointF(column * (cellWidth_ + spacing_), line * (cellHeight_ + spacing_)));
    item->setSize(QSizeF(cellWidth_, cellHeight_));
}

void LargeOldTileGrid::restack()
{
    QList<int> places = tiles_.keys();
    std::sort(places.begin(), places.end());
    QList<QQuickItem*> ordered;
    ordered.reserve(places.size());
    for (const int position : std::as_const(places))
        ordered.append(tiles_.value(position).item);
    // Restacked only when out of order: a new stacking redraws the grid.
    QList<QQuickItem*> stacked;
    // A reused tile keeps its old place among the children, so the order can differ from the
    // positions. Children that are not tiles are left out of the comparison.
    for (QQuickItem* child : childItems()) {
        if (ordered.contains(child))
            stacked.append(child);
    }
    if (stacked == ordered)
        return;
    // The first tile stays put and each of the others goes right after the one before it, which
    // gives the whole order in one pass.
    for (qsizetype index = 1; index < ordered.size(); ++index)
        ordered.at(index)->stackAfter(ordered.at(index - 1));
}

void LargeOldTileGrid::giveAll()
{
    for (const Tile& tile : std::as_const(tiles_)) {
        if (pool_ && tile.item)
            pool_->give(tile.item);
    }
    // Cleared along with the giving back, so a later refresh does not write to tiles the pool may
    // have lent elsewhere.
    tiles_.clear();
}

void LargeOldTileGrid::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Out of the window, as when its section goes, the grid lends its tiles at once.
    if (change == ItemSceneChange) {
        // Entering a window builds the tiles from the model as it is now, which covers changes
        // made while the grid was outside one.
        if (value.window)
            refresh();
        else
            giveAll();
    }
}

} // namespace corvane
