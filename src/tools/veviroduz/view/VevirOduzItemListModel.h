#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/veviroduz/VevirOduzItem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

inline QString vevirOduzItemKey(const VevirOduzItem& item)
{
    return item.id;
}

// The items of the folder on screen, in display order. A listing that keeps the items and only
// corrects their sizes updates the rows in place. GUI thread.
class VevirOduzItemListModel final : public KeyedRowListModel<VevirOduzItem, &vevirOduzItemKey> {
    Q_OBJECT

public:
    enum class Kind { directory, file, symbolicLink, other };
    Q_ENUM(Kind)

    enum class Role {
        itemID = Qt::UserRole + 1, // the relative path
        displayName,
        relativePath,
        url,
        kind, // Kind
        logicalSize,
        allocatedSize,
        descendantFileCount,
        descendantDirectoryCount,
        modificationDate, // a QDateTime, invalid when unknown
        risk, // the risk's stored text: "moderate", "protected", ...
        safetyDetail,
        handoff, // the stored value of the route that clears the item, empty for none
    };
    Q_ENUM(Role)

    explicit VevirOduzItemListModel(QObject* parent = nullptr);

    // As setRows; a listing of the same items in the same order takes the rows as they are and
    // reports each run of changed rows, and the rows a listing replaces are freed on a worker, so
    // a folder of thousands whose sizes or dates the disk corrected copies none of its rows, and
    // leaving a folder of thousands frees none of them on the GUI thread.
    void showRows(const QList<VevirOduzItem>& rows);
    // The list model's own, made to forget the index of the rows it replaces.
    void setRows(const QList<VevirOduzItem>& rows);

    // The row of the item with the id, or none; found through an index made once a listing.
    const VevirOduzItem* row(const QString& id) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Whether `rows` are the rows shown with some left out, in at most as many ranges as
    // setRows removes range by range.
    bool leavesOutAFewRanges(const QList<VevirOduzItem>& rows) const;

    // Each id's row, made on the first lookup after a change of the rows.
    mutable std::optional<QHash<QString, qsizetype>> rowIndex_;
};

} // namespace corvane
