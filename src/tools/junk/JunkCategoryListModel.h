#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/junk/JunkCleanupCategory.h"
#include "tools/junk/JunkCleanupViewModel.h"

namespace corvane {

// One category of the junk result as the page lists it.
struct JunkCategoryRow {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    qint64 bytes = 0;
    qint64 itemCount = 0; // files
    qsizetype cleanableItemCount = 0;
    qsizetype heldGroupCount = 0;
    JunkSelectionState selectionState = JunkSelectionState::none;
    qint64 tickedBytes = 0; // of the selection's section
    qint64 quitTickedBytes = 0;

    static JunkCleanupCategory keyOf(const JunkCategoryRow& row) { return row.category; }
    bool operator==(const JunkCategoryRow&) const = default;
};

// The categories of the System Junk result, in the result's order, with how much of each is
// ticked. Rows keep their place while only ticks change. GUI thread.
class JunkCategoryListModel final : public KeyedRowListModel<JunkCategoryRow, &JunkCategoryRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        category = Qt::UserRole + 1, // JunkCleanupViewModel::Category
        title,
        systemImage,
        bytes,
        itemCount,
        cleanableItemCount,
        heldGroupCount,
        selectionState, // JunkCleanupViewModel::SelectionState
        tickedBytes,
        quitTickedBytes,
    };
    Q_ENUM(Role)

    explicit JunkCategoryListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
