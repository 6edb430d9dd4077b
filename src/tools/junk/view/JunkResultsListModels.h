#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/junk/JunkCleanupViewModel.h"

#include <QString>

namespace corvane {

// One category of the results' category list, with the heading of its section on the first row
// of each section.
struct JunkResultsCategoryRow {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QString title;
    QString subtitle;
    QString sizeText;
    QString accessibleName; // "User Cache Files, 1.2 GB"
    JunkSelectionState selectionState = JunkSelectionState::none;
    int checkState = 0; // the tick box's look, as LFCheckbox's checkState
    bool canTick = false; // something of it is cleanable or held by an open app
    bool isShown = false;
    bool startsSection = false;
    QString sectionTitle;

    static JunkCleanupCategory keyOf(const JunkResultsCategoryRow& row) { return row.category; }
    bool operator==(const JunkResultsCategoryRow&) const = default;
};

// The categories under their three headings. GUI thread.
class JunkResultsCategoryListModel final
    : public KeyedRowListModel<JunkResultsCategoryRow, &JunkResultsCategoryRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        category = Qt::UserRole + 1, // JunkCleanupViewModel::Category
        title,
        subtitle,
        sizeText,
        accessibleName,
        selectionState, // JunkCleanupViewModel::SelectionState
        checkState, // LFCheckbox's Off, On, Mixed
        canTick,
        isShown,
        startsSection,
        sectionTitle,
    };
    Q_ENUM(Role)

    explicit JunkResultsCategoryListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// One group of the detail pane, in display order (held groups first).
struct JunkResultsGroupRow {
    QString groupId;
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QString name; // the fallback name when usesAppName
    bool usesAppName = false; // named after its owner's application when that is found
    QString ownerBundleIdentifier;
    QString subtitle;
    QString heldByName; // empty when no running application holds it
    QString quitsAppName; // heldByName without ".app"
    bool isQuitTicked = false;
    JunkSelectionState selectionState = JunkSelectionState::none;
    int checkState = 0; // of its group or quit tick box, as LFCheckbox's checkState
    bool canTick = false; // it has cleanable items
    QString sizeText;
    bool isExpanded = false;
    QString checkboxLabel;

    static QString keyOf(const JunkResultsGroupRow& row) { return row.groupId; }
    bool operator==(const JunkResultsGroupRow&) const = default;
};

// The groups of the shown category. GUI thread.
class JunkResultsGroupListModel final : public KeyedRowListModel<JunkResultsGroupRow, &JunkResultsGroupRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        groupId = Qt::UserRole + 1,
        category, // JunkCleanupViewModel::Category
        name,
        usesAppName,
        ownerBundleIdentifier,
        subtitle,
        isHeld,
        heldByName,
        quitsAppName,
        isQuitTicked,
        selectionState, // JunkCleanupViewModel::SelectionState
        checkState, // LFCheckbox's Off, On, Mixed
        canTick,
        sizeText,
        isExpanded,
        checkboxLabel,
    };
    Q_ENUM(Role)

    explicit JunkResultsGroupListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// One file of an expanded group.
struct JunkFileRow {
    QString itemId;
    QString name;
    QString suffix; // "  ·  240 files" for a folder's worth of files
    QString path;
    QString reason; // the block reason, unless an open app is the block
    bool isSelectable = false; // the category ticks its files one by one
    bool isTicked = false;
    bool isBlocked = false;
    QString sizeText;
    QString checkboxLabel;

    static QString keyOf(const JunkFileRow& row) { return row.itemId; }
    bool operator==(const JunkFileRow&) const = default;
};

class JunkFileListModel final : public KeyedRowListModel<JunkFileRow, &JunkFileRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        itemId = Qt::UserRole + 1,
        name,
        suffix,
        path,
        reason,
        isSelectable,
        isTicked,
        isBlocked,
        sizeText,
        checkboxLabel,
    };
    Q_ENUM(Role)

    explicit JunkFileListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
