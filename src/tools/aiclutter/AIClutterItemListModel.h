#pragma once

#include "platform/foundation/RowReusingListModel.h"
#include "tools/aiclutter/AIClutterItem.h"

namespace corvane {

// One item of the result as the pages list it, with the user's ticks.
struct AIClutterItemRow {
    AIClutterItem item;
    bool isSelected = false;
    bool isQuitTicked = false;

    static const QString& keyOf(const AIClutterItemRow& row) { return row.item.id; }
    bool operator==(const AIClutterItemRow&) const = default;
};

// The items of the AI Clutter result for the pages, kind by kind in kind order, each kind's
// largest first. Rows keep their place while only ticks change; another list shown refills the
// rows shown rather than making them anew. GUI thread.
class AIClutterItemListModel : public RowReusingListModel<AIClutterItemRow, &AIClutterItemRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        itemId = Qt::UserRole + 1,
        tool, // AIClutterViewModel::Tool
        toolName,
        kind, // AIClutterViewModel::Kind
        title,
        detail,
        bytes,
        path, // the first location, to show in the file manager; empty when there is none
        isHeldOpen,
        isTickable,
        hasApp, // its tool can be asked to quit
        isSelected,
        isQuitTicked,
        control, // Control
        controlLabel, // what the control says to assistive technology; empty for the lock
        heldNote, // under a held item whose tool cannot be quit from here; else empty
        sizeText,
        revealLabel,
    };
    Q_ENUM(Role)

    // What leads an item's row: a checkbox to clean a held item once its tool has quit, a
    // checkbox to include it, or a lock when it can be neither.
    enum class Control { QuitCheckbox, IncludeCheckbox, Lock };
    Q_ENUM(Control)

    static Control controlOf(const AIClutterItem& item);

    explicit AIClutterItemListModel(QObject* parent = nullptr);

    // The rows; a list that is not the one shown with rows left out tells `refilled` after.
    void showRows(const QList<AIClutterItemRow>& rows);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    // The rows shown hold another list now, as another kind's: it is read from the top.
    void refilled();
};

} // namespace corvane
