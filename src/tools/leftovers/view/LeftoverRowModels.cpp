/*
 * Three list models that offer plain row structs to QML. Rows arrive with their texts and states
 * already worked out, so data() only picks the field for a role, and roleNames() is built from the
 * same Role enum. The findings model also tells its view when the rows have come to hold a
 * different list.
 */
#include "LeftoverRowModels.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

LeftoverFindingListModel::LeftoverFindingListModel(QObject* parent)
    : RowReusingListModel(parent)
{
}

void LeftoverFindingListModel::showRows(const QList<LeftoverFindingRow>& rows)
{
    // The signal follows the replacement, so a handler that returns to the top already reads the
    // new rows. With A, B, C shown, a change to A, C only drops a row and stays silent, while C,
    // A, B sends refilled.
    if (!replaceRows(rows))
        Q_EMIT refilled();
}

QVariant LeftoverFindingListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LeftoverFindingRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::bundleIdentifier:
        return row.bundleIdentifier;
    case Role::title:
        return row.title;
    case Role::subtitle:
        return row.subtitle;
    case Role::size:
        return row.size;
    case Role::letter:
        return row.letter;
    case Role::section:
        return row.section;
    case Role::heading:
        // The section is set on each row but the heading only on a section's first, so when that
        // first row goes, the row after it has to arrive with the heading filled in.
        return row.heading;
    case Role::isSelectable:
        return row.isSelectable;
    case Role::tickState:
        return row.tickState;
    case Role::isFocused:
        return row.isFocused;
    }
    return {};
}

QHash<int, QByteArray> LeftoverFindingListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

LeftoverItemListModel::LeftoverItemListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant LeftoverItemListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LeftoverItemRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::itemId:
        return row.itemId;
    case Role::label:
        return row.label;
    case Role::folderColor:
        return row.folderColor;
    case Role::path:
        return row.path;
    case Role::url:
        return row.url;
    case Role::size:
        return row.size;
    case Role::isTicked:
        return row.isTicked;
    }
    return {};
}

QHash<int, QByteArray> LeftoverItemListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

LeftoverEvidenceListModel::LeftoverEvidenceListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant LeftoverEvidenceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The row's key has no role of its own: it only keeps rows apart, so two pieces of evidence
    // with the same detail stay two rows.
    const LeftoverEvidenceRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::detail:
        return row.detail;
    case Role::supports:
        return row.supports;
    }
    return {};
}

QHash<int, QByteArray> LeftoverEvidenceListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
