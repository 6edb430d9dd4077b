#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/junk/JunkCleanupCategory.h"
#include "tools/junk/JunkCleanupViewModel.h"

#include <QString>

#include <optional>

namespace corvane {

// One group of the junk result as the page lists it, with its ticks and the application that
// holds it, if any.
struct JunkGroupRow {
    QString groupId;
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QString displayName;
    std::optional<QString> subtitle;
    std::optional<QString> ownerBundleIdentifier;
    qint64 bytes = 0;
    qint64 itemCount = 0; // files
    qint64 folderCount = 0; // of itemCount, whole folders found as one item
    qsizetype cleanableItemCount = 0;
    JunkSelectionState selectionState = JunkSelectionState::none; // of its cleanable items
    QString heldByName; // the running application that holds it; empty when none
    bool isQuitTicked = false;

    static QString keyOf(const JunkGroupRow& row) { return row.groupId; }
    bool operator==(const JunkGroupRow&) const = default;
};

// Every group of the System Junk result, category after category in the result's order. Rows
// keep their place while only ticks change. GUI thread.
class JunkGroupListModel final : public KeyedRowListModel<JunkGroupRow, &JunkGroupRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        groupId = Qt::UserRole + 1,
        category, // JunkCleanupViewModel::Category
        displayName,
        subtitle, // empty when none
        ownerBundleIdentifier, // empty when none
        bytes,
        itemCount,
        cleanableItemCount,
        selectionState, // JunkCleanupViewModel::SelectionState
        isHeld,
        heldByName,
        isQuitTicked,
    };
    Q_ENUM(Role)

    explicit JunkGroupListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
