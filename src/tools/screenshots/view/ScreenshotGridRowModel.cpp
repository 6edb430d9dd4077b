/*
 * Cuts the sections of a ScreenshotSectionListModel into header and tile lines, and serves as rows
 * only the lines that meet the view's band. A change to the sections, the column count or a height
 * runs rebuild(), which lays out the lines, numbers their versions and then calls updateWindow().
 * A change to the band runs updateWindow() alone, as the lines don't depend on it. Two lists must
 * stay apart: lines_ holds the whole grid and is indexed by place, while rows_ holds the run in
 * the band and is indexed by model row.
 */
#include "tools/screenshots/view/ScreenshotGridRowModel.h"

#include "tools/screenshots/view/ScreenshotListModels.h"
#include "tools/screenshots/view/ScreenshotPageTexts.h"

#include "platform/foundation/EnumRoleNames.h"
#include "ui/DragSelection.h"
#include "ui/quick/LFDragSelection.h"

#include <QLocale>
#include <QRectF>
#include <QVariantList>

#include <algorithm>

namespace corvane {

QStringList ScreenshotGridRow::itemIdentifiers() const
{
    // A tile line gives an empty list although it shares the section's items, so the ids are read
    // from the header.
    if (!isHeader)
        return {};
    QStringList identifiers;
    identifiers.reserve(sectionItems.size());
    for (const ScreenshotItem& item : sectionItems)
        identifiers.append(item.id);
    return identifiers;
}

bool ScreenshotGridRow::operator==(const ScreenshotGridRow& other) const
{
    // The version takes part in the comparison, so rebuild() copies the old number into the new
    // line before it compares; otherwise no line would ever count as unchanged.
    if (place != other.place || isHeader != other.isHeader || sectionTitle != other.sectionTitle
        || itemCount != other.itemCount || bytes != other.bytes || tileCount != other.tileCount
        || isLastInSection != other.isLastInSection || top != other.top || height != other.height
        || version != other.version || selectableIdentifiers != other.selectableIdentifiers)
        return false;
    // A header stands for its section's ids, a tile line for its own items.
    if (isHeader)
        return sectionItems.constData() == other.sectionItems.constData()
            || std::equal(
                   sectionItems.cbegin(), sectionItems.cend(), other.sectionItems.cbegin(), other.sectionItems.cend(),
                   [](const ScreenshotItem& first, const ScreenshotItem& second) { return first.id == second.id; });
    // The same shared storage, the same first tile and the tile count compared above mean the same
    // tiles, which saves comparing them item by item. Storage that differs may still hold equal
    // tiles, so those are compared below.
    if (sectionItems.constData() == other.sectionItems.constData() && firstTile == other.firstTile)
        return true;
    return std::equal(tilesBegin(), tilesEnd(), other.tilesBegin(), other.tilesEnd());
}

ScreenshotGridRowModel::ScreenshotGridRowModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

void ScreenshotGridRowModel::setSections(QAbstractItemModel* sections)
{
    if (sections_ == sections)
        return;
    // Without this the former model would go on triggering rebuilds here.
    if (sections_)
        disconnect(sections_, nullptr, this, nullptr);
    sections_ = sections;
    if (sections_) {
        connect(sections_, &QAbstractItemModel::modelReset, this, &ScreenshotGridRowModel::rebuild);
        connect(sections_, &QAbstractItemModel::dataChanged, this, &ScreenshotGridRowModel::rebuild);
        connect(sections_, &QAbstractItemModel::rowsRemoved, this, &ScreenshotGridRowModel::rebuild);
        connect(sections_, &QAbstractItemModel::rowsInserted, this, &ScreenshotGridRowModel::rebuild);
    }
    rebuild();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::setColumns(int columns)
{
    // rebuild() steps through a section by this number, so zero would keep its loop from ever
    // ending.
    columns = std::max(1, columns);
    if (columns_ == columns)
        return;
    columns_ = columns;
    rebuild();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::setHeaderHeight(qreal height)
{
    if (headerHeight_ == height)
        return;
    headerHeight_ = height;
    rebuild();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::setTileHeight(qreal height)
{
    if (tileHeight_ == height)
        return;
    tileHeight_ = height;
    rebuild();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::setRowSpacing(qreal spacing)
{
    if (rowSpacing_ == spacing)
        return;
    rowSpacing_ = spacing;
    rebuild();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::setViewTop(qreal top)
{
    if (viewTop_ == top)
        return;
    viewTop_ = top;
    // Moving the band changes no line's place, top or version, so the cheaper window update is
    // enough while scrolling.
    updateWindow();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::setViewBottom(qreal bottom)
{
    if (viewBottom_ == bottom)
        return;
    viewBottom_ = bottom;
    updateWindow();
    Q_EMIT layoutInputsChanged();
}

void ScreenshotGridRowModel::classBegin()
{
    // QML calls this before it sets the first properties. Until componentComplete() the setters
    // still store their values and signal, but rebuild() returns at once. A model made in C++
    // never gets this call and rebuilds at each setter.
    settingInputs_ = true;
}

void ScreenshotGridRowModel::componentComplete()
{
    settingInputs_ = false;
    rebuild();
}

void ScreenshotGridRowModel::rebuild()
{
    if (settingInputs_)
        return;
    QList<ScreenshotGridRow> rows;
    qreal top = 0;
    // No model, a destroyed one or one of another type gives null here, and the grid then becomes
    // empty with a content height of 0.
    const auto* sectionModel = qobject_cast<const ScreenshotSectionListModel*>(sections_.data());
    if (sectionModel) {
        for (const ScreenshotSectionRow& sectionRow : sectionModel->rows()) {
            const ScreenshotSection& section = sectionRow.section;
            ScreenshotGridRow header;
            header.isHeader = true;
            header.sectionTitle = section.title;
            header.itemCount = int(section.items.size());
            header.bytes = section.bytes;
            header.sectionItems = section.items;
            header.selectableIdentifiers = section.selectableIdentifiers;
            header.place = int(rows.size());
            header.top = top;
            header.height = headerHeight_;
            top += header.height;
            rows.append(header);
            // With 7 items and 3 columns, first runs over 0, 3 and 6, giving lines of 3, 3 and 1
            // tiles. A section without items gets its header only.
            for (qsizetype first = 0; first < section.items.size(); first += columns_) {
                ScreenshotGridRow tiles;
                tiles.sectionTitle = section.title;
                tiles.sectionItems = section.items;
                tiles.firstTile = first;
                tiles.tileCount = std::min<qsizetype>(columns_, section.items.size() - first);
                tiles.isLastInSection = first + columns_ >= section.items.size();
                tiles.place = int(rows.size());
                tiles.top = top;
                // The spacing belongs to the line above the gap, and a section's last line has
                // none. With a header of 30, tiles of 100 and a spacing of 10, those three lines
                // start at 30, 140 and 250, and the content ends at 350.
                tiles.height = tileHeight_ + (tiles.isLastInSection ? 0 : rowSpacing_);
                top += tiles.height;
                rows.append(tiles);
            }
        }
    }
    // A line keeps its number while its content stays, so a view redraws only the lines that changed.
    for (qsizetype place = 0; place < rows.size(); ++place) {
        ScreenshotGridRow& row = rows[place];
        if (place < lines_.size()) {
            row.version = lines_.at(place).version;
            if (row == lines_.at(place))
                continue;
        }
        // Place, top and height count as content too, so a line that merely moves down also gets a
        // new number. Numbers come from one growing counter, so a changed line never gets back a
        // number it had before.
        row.version = ++lastVersion_;
    }
    lines_ = rows;
    // Needs the new lines in place, as it picks the rows from lines_.
    updateWindow();
    if (contentHeight_ != top) {
        contentHeight_ = top;
        Q_EMIT contentHeightChanged();
    }
    Q_EMIT linesChanged();
}

void ScreenshotGridRowModel::updateWindow()
{
    qsizetype first = 0;
    // Both ends of the band are inclusive. For lines at 0, 30, 140 and 250 and a band from 140 to
    // 250, the line ending at exactly 140 and the one starting at exactly 250 are both kept.
    while (first < lines_.size() && lines_.at(first).top + lines_.at(first).height < viewTop_)
        ++first;
    qsizetype last = first;
    while (last < lines_.size() && lines_.at(last).top <= viewBottom_)
        ++last;
    const QList<ScreenshotGridRow> window = lines_.mid(first, last - first);
    // The rows hold a run of places; a band that overlaps it trims and extends the run at its
    // ends, so the lines still in the band keep their delegates.
    if (!rows_.isEmpty() && first < last) {
        // Ends are exclusive, like first and last. Example: rows for places 2 to 5 and a band of
        // places 4 to 8 give shownFirst 2, shownLast 6, first 4 and last 9; two rows leave at the
        // front and places 6, 7 and 8 join at the end.
        qsizetype shownFirst = rows_.constFirst().place;
        qsizetype shownLast = rows_.constLast().place + 1;
        if (first < shownLast && shownFirst < last) {
            // Trimming comes before extending, and shownFirst and shownLast follow each trim,
            // because the row numbers further down are worked out from them. The begin calls take
            // an inclusive last row, hence each minus one.
            if (shownFirst < first) {
                beginRemoveRows({}, 0, int(first - shownFirst - 1));
                rows_.remove(0, first - shownFirst);
                endRemoveRows();
                shownFirst = first;
            }
            if (shownLast > last) {
                beginRemoveRows({}, int(last - shownFirst), int(shownLast - shownFirst - 1));
                rows_.remove(last - shownFirst, shownLast - last);
                endRemoveRows();
                shownLast = last;
            }
            if (first < shownFirst) {
                beginInsertRows({}, 0, int(shownFirst - first - 1));
                rows_ = lines_.mid(first, shownFirst - first) + rows_;
                endInsertRows();
            }
            if (shownLast < last) {
                beginInsertRows({}, int(rows_.size()), int(rows_.size() + last - shownLast - 1));
                rows_.append(lines_.mid(shownLast, last - shownLast));
                endInsertRows();
            }
        }
    }
    // Also needed after the run was fitted: rows kept from before a rebuild may hold old content.
    // A band that doesn't overlap the old run, or an empty one, comes straight here.
    setRows(window);
}

void ScreenshotGridRowModel::publishTileFrames(QObject* band, qreal left, qreal top, qreal tileWidth,
                                               qreal columnSpacing) const
{
    auto* const selection = qobject_cast<LFDragSelection*>(band);
    if (!selection)
        return;
    DragSelection::Frames frames;
    // Goes over all lines, not just the rows, so tiles outside the band have frames too. Headers
    // have a tile count of 0 and add none.
    for (const ScreenshotGridRow& row : lines_) {
        for (qsizetype column = 0; column < row.tileCount; ++column)
            frames.insert_or_assign(
                row.tilesBegin()[column].id,
                QRectF(left + qreal(column) * (tileWidth + columnSpacing), top + row.top, tileWidth, tileHeight_));
    }
    selection->replaceTiles(std::move(frames));
}

QVariantList ScreenshotGridRowModel::tilesAt(int place) const
{
    QVariantList tiles;
    // The place counts among all lines, as the place role gives it; it is not the row number. A
    // place out of range and a header both give an empty list.
    if (place < 0 || place >= lines_.size())
        return tiles;
    const ScreenshotGridRow& row = lines_.at(place);
    const QLocale locale;
    for (const ScreenshotItem* item = row.tilesBegin(); item != row.tilesEnd(); ++item)
        tiles.append(screenshotTileValue(*item, locale));
    return tiles;
}

QVariant ScreenshotGridRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Only the lines in the band are rows, so the index goes into rows_ and not into lines_.
    const ScreenshotGridRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::isHeader:
        return row.isHeader;
    case Role::sectionTitle:
        return row.sectionTitle;
    case Role::itemCount:
        return row.itemCount;
    case Role::bytes:
        return row.bytes;
    case Role::itemIdentifiers:
        return row.itemIdentifiers();
    case Role::selectableIdentifiers:
        return row.selectableIdentifiers;
    case Role::version:
        return row.version;
    case Role::place:
        return row.place;
    case Role::lineTop:
        return row.top;
    case Role::lineHeight:
        return row.height;
    }
    return {};
}

QHash<int, QByteArray> ScreenshotGridRowModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
