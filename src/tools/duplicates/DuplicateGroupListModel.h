#pragma once

#include "platform/foundation/RowReusingListModel.h"
#include "tools/duplicates/DuplicateResultGroups.h"

#include <memory>
#include <vector>

namespace corvane {

// One group of a result as a list shows it: the result it belongs to and its place there.
struct DuplicateGroupRow {
    std::shared_ptr<const DuplicateResultGroups> result;
    std::size_t position = 0;

    const DuplicateGroup& group() const { return result->groups()[position]; }
    static const QString& keyOf(const DuplicateGroupRow& row) { return row.group().id; }
    bool operator==(const DuplicateGroupRow&) const = default;
};

// Groups of identical copies for the Duplicates page, one row per group in the order given.
// A list of the same groups in the same order keeps its rows; another list (a category, an
// order) refills the rows shown rather than resetting them. GUI thread.
class DuplicateGroupListModel : public RowReusingListModel<DuplicateGroupRow, &DuplicateGroupRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        groupId = Qt::UserRole + 1,
        displayName,
        copyCount,
        fileSize, // the common logical size
        totalBytes,
        wastedBytes,
        category, // the stored text of the group's category
        newestModificationDate, // invalid without dates
    };
    Q_ENUM(Role)

    explicit DuplicateGroupListModel(QObject* parent = nullptr);

    // The groups of `result` at `positions`, in that order.
    void show(const std::shared_ptr<const DuplicateResultGroups>& result, const std::vector<std::size_t>& positions);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
