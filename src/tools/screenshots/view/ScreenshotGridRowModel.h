#pragma once

#include "tools/screenshots/ScreenshotItem.h"

#include "platform/foundation/KeyedRowListModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One line of the Screenshots grid: a section's header or up to a row's worth of its tiles,
// with where it lies. Lines are known by their place, so a new order refills the lines in place.
// A line shares its section's items rather than copying its part of them.
struct ScreenshotGridRow {
    int place = 0;
    bool isHeader = false;
    QString sectionTitle;
    int itemCount = 0; // the section's
    qint64 bytes = 0; // the section's
    QStringList selectableIdentifiers; // the section's
    QList<ScreenshotItem> sectionItems; // the section's, shared
    qsizetype firstTile = 0; // this row's tiles: sectionItems from firstTile, tileCount of them
    qsizetype tileCount = 0;
    bool isLastInSection = false;
    qreal top = 0;
    qreal height = 0;
    int version = 0; // a new number whenever the line's content changes

    static int keyOf(const ScreenshotGridRow& row) { return row.place; }
    // This row's tiles.
    const ScreenshotItem* tilesBegin() const { return sectionItems.constData() + firstTile; }
    const ScreenshotItem* tilesEnd() const { return tilesBegin() + tileCount; }
    // The section's item ids, in shown order.
    QStringList itemIdentifiers() const;
    bool operator==(const ScreenshotGridRow& other) const;
};

// The sections of the shown screenshots cut into header and tile lines at the grid's column
// count, each with its top; as rows it holds only the lines that meet the view's band, so a
// view builds only those, and scrolling adds and removes lines at the ends. Made from QML, it
// cuts the lines once all its inputs are set, not once for each. GUI thread.
class ScreenshotGridRowModel : public KeyedRowListModel<ScreenshotGridRow, &ScreenshotGridRow::keyOf>,
                               public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // The view model's sections list model.
    Q_PROPERTY(QAbstractItemModel* sections READ sections WRITE setSections NOTIFY layoutInputsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutInputsChanged)
    Q_PROPERTY(qreal headerHeight READ headerHeight WRITE setHeaderHeight NOTIFY layoutInputsChanged)
    Q_PROPERTY(qreal tileHeight READ tileHeight WRITE setTileHeight NOTIFY layoutInputsChanged)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY layoutInputsChanged)
    // The band of the grid, in its own space, whose lines are the rows.
    Q_PROPERTY(qreal viewTop READ viewTop WRITE setViewTop NOTIFY layoutInputsChanged)
    Q_PROPERTY(qreal viewBottom READ viewBottom WRITE setViewBottom NOTIFY layoutInputsChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)

public:
    enum class Role {
        isHeader = Qt::UserRole + 1,
        sectionTitle,
        itemCount,
        bytes,
        itemIdentifiers,
        selectableIdentifiers,
        version,
        place, // the line's place among all lines
        lineTop,
        lineHeight,
    };
    Q_ENUM(Role)

    explicit ScreenshotGridRowModel(QObject* parent = nullptr);

    QAbstractItemModel* sections() const { return sections_; }
    void setSections(QAbstractItemModel* sections);
    int columns() const { return columns_; }
    void setColumns(int columns);
    qreal headerHeight() const { return headerHeight_; }
    void setHeaderHeight(qreal height);
    qreal tileHeight() const { return tileHeight_; }
    void setTileHeight(qreal height);
    qreal rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(qreal spacing);
    qreal viewTop() const { return viewTop_; }
    void setViewTop(qreal top);
    qreal viewBottom() const { return viewBottom_; }
    void setViewBottom(qreal bottom);
    qreal contentHeight() const { return contentHeight_; }
    // Every line, in the band or not.
    const QList<ScreenshotGridRow>& lines() const { return lines_; }

    // Hands `band` (an LFDragSelection) each tile's frame by its identifier, the lines laid from
    // (left, top) with tiles of tileWidth and columnSpacing between them; straight from here, as
    // thousands of frames made into a script object and back cost more than working them out.
    Q_INVOKABLE void publishTileFrames(QObject* band, qreal left, qreal top, qreal tileWidth,
                                       qreal columnSpacing) const;

    // What the tiles of the line at `place` are drawn from.
    Q_INVOKABLE QVariantList tilesAt(int place) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void layoutInputsChanged();
    void contentHeightChanged();
    // After every rebuild of the lines.
    void linesChanged();

private:
    void rebuild();
    void updateWindow();

    QList<ScreenshotGridRow> lines_;
    QPointer<QAbstractItemModel> sections_;
    int columns_ = 1;
    qreal headerHeight_ = 0;
    qreal tileHeight_ = 0;
    qreal rowSpacing_ = 0;
    qreal viewTop_ = 0;
    qreal viewBottom_ = 0;
    qreal contentHeight_ = 0;
    int lastVersion_ = 0;
    bool settingInputs_ = false; // while QML sets the first inputs
};

} // namespace corvane
