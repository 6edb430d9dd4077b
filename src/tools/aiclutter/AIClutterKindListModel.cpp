/*
 * Answers what the pages ask of each kind row. Sizes, counts and tick states come from the row as
 * stored, while titles, summaries and safety are worked out from its kind on each call. Section
 * starts depend on the row before, so the rows must be in kind order, which keeps kinds of one
 * safety together.
 */
#include "tools/aiclutter/AIClutterKindListModel.h"

#include "platform/foundation/EnumRoleNames.h"
#include "tools/aiclutter/AIClutterPageTexts.h"

namespace corvane {

AIClutterKindListModel::AIClutterKindListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant AIClutterKindListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::kind:
        // Cast by number, so the view model's Kind and Safety must number their cases as the enums
        // here do.
        return QVariant::fromValue(static_cast<AIClutterViewModel::Kind>(row.kind));
    case Role::safety:
        return QVariant::fromValue(static_cast<AIClutterViewModel::Safety>(safety(row.kind)));
    case Role::bytes:
        return row.bytes;
    case Role::itemCount:
        return row.itemCount;
    case Role::hasSelectableItems:
        return row.hasSelectableItems;
    case Role::selectionState:
        return QVariant::fromValue(row.selectionState);
    case Role::title:
        return kindTitle(row.kind);
    case Role::summary:
        return kindSummary(row.kind);
    case Role::sectionTitle:
        return safetySectionTitle(safety(row.kind));
    case Role::startsSection:
        // The test for row 0 comes first, as there is no row before it to read. With caches, logs,
        // sessions and models listed, rows 0 and 2 start a section.
        return index.row() == 0 || safety(rows_.at(index.row() - 1).kind) != safety(row.kind);
    case Role::sizeText:
        return aiClutterSizeText(row.bytes);
    case Role::checkboxLabel:
        return kindCheckboxLabel(row.kind);
    }
    return {};
}

QHash<int, QByteArray> AIClutterKindListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
