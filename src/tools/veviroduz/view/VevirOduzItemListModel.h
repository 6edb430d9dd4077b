#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/veviroduz/VevirOduzItem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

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
    // leaving a folder of thousands frees none of them on the GUI thread. A listing that leaves
    // out rows, or adds rows, however many and wherever they lie, removes or inserts them run by
    // run and moves each row kept once, so the list keeps the delegates of the rows that stay.
    void showRows(const QList<VevirOduzItem>& rows);
    // The list model's own, made to forget the index of the rows it replaces.
    void setRows(const QList<VevirOduzItem>& rows);

    // The row of the item with the id, or none; found through an index made once a listing.
    const VevirOduzItem* row(const QString& id) const;
    // The item at a row as the model's signals have told it so far, also while it removes rows.
    const VevirOduzItem& rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The runs of rows of `longer` that `shorter` leaves out, first to last, as [first, last]
    // pairs, when `shorter` keeps the others in their order; otherwise none.
    static std::optional<QList<std::pair<qsizetype, qsizetype>>> runsLeftOut(const QList<VevirOduzItem>& longer,
                                                                             const QList<VevirOduzItem>& shorter);
    // Takes `rows`, which leave out (`removes`) or add `runs` of rows, telling each run, then
    // each run of the rows kept that changed.
    void moveRuns(const QList<VevirOduzItem>& rows, const QList<std::pair<qsizetype, qsizetype>>& runs, bool removes);

    // While runs are told: the rows of the other list, which show before the split when rows go
    // and after it when rows come; the rows after the split read `shift` rows on.
    struct Moving {
        QList<VevirOduzItem> other;
        bool otherIsFront = true;
        qsizetype split = 0;
        qsizetype shift = 0;
    };
    std::optional<Moving> moving_;

    // Each id's row, made on the first lookup after the ids or their order change.
    mutable std::optional<QHash<QString, qsizetype>> rowIndex_;
};

} // namespace corvane
