#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/aiclutter/AIClutterKind.h"
#include "tools/aiclutter/AIClutterViewModel.h"

namespace corvane {

// One kind of the result as the pages list it.
struct AIClutterKindRow {
    AIClutterKind kind = AIClutterKind::caches;
    qint64 bytes = 0;
    qsizetype itemCount = 0;
    bool hasSelectableItems = false;
    AIClutterViewModel::SelectionState selectionState = AIClutterViewModel::SelectionState::Off;

    static AIClutterKind keyOf(const AIClutterKindRow& row) { return row.kind; }
    bool operator==(const AIClutterKindRow&) const = default;
};

// The kinds of the AI Clutter result for the pages, in kind order, with their sizes and how
// much of each is ticked. Rows keep their place while only ticks change. GUI thread.
class AIClutterKindListModel : public KeyedRowListModel<AIClutterKindRow, &AIClutterKindRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        kind = Qt::UserRole + 1, // AIClutterViewModel::Kind
        safety, // AIClutterViewModel::Safety
        bytes,
        itemCount,
        hasSelectableItems,
        selectionState, // AIClutterViewModel::SelectionState
        title,
        summary,
        sectionTitle, // of its safety: "Rebuilds itself", "Your call"
        startsSection, // the first kind of its safety, under the section's heading
        sizeText,
        checkboxLabel,
    };
    Q_ENUM(Role)

    explicit AIClutterKindListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
