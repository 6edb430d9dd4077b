/*
 * Serves the tile grid and the app list to QML: a model finds the row in the list held by its
 * keyed base class and hands out the field that the requested role names. Both data and roleNames
 * work from the same Role enum, so a new field needs an enumerator in the header and a case in
 * data.
 */
#include "PermissionRowModels.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

PermissionTileListModel::PermissionTileListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant PermissionTileListModel::data(const QModelIndex& index, int role) const
{
    // Turns away an index that is invalid, out of range, from another model or below a parent, so
    // rows_.at gets a row number already checked against the row count.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PermissionTileRow& row = rows_.at(index.row());
    // Roles start at Qt::UserRole + 1, so a built-in one such as Qt::DisplayRole (0) matches no
    // case and ends at the empty value below.
    switch (static_cast<Role>(role)) {
    case Role::kind:
        return row.kind;
    case Role::title:
        return row.title;
    case Role::symbolName:
        return row.symbolName;
    case Role::isSensitive:
        return row.isSensitive;
    case Role::count:
        return row.count;
    case Role::statusWord:
        return row.statusWord;
    case Role::accessibilityLabel:
        return row.accessibilityLabel;
    case Role::isSelected:
        return row.isSelected;
    case Role::icons:
        return row.icons;
    }
    return {};
}

QHash<int, QByteArray> PermissionTileListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

PermissionListRowModel::PermissionListRowModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant PermissionListRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PermissionListRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::recordID:
        return row.recordID;
    case Role::displayName:
        return row.displayName;
    case Role::subtitle:
        return row.subtitle;
    case Role::tooltip:
        return row.tooltip;
    // An empty text, as for a grant without a date of change, still arrives in QML as a string,
    // not as undefined.
    case Role::sinceText:
        return row.sinceText;
    case Role::canReset:
        return row.canReset;
    case Role::isSelected:
        return row.isSelected;
    case Role::applicationURL:
        return row.applicationURL;
    case Role::applicationPath:
        return row.applicationPath;
    case Role::bundleIdentifier:
        return row.bundleIdentifier;
    }
    return {};
}

QHash<int, QByteArray> PermissionListRowModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
