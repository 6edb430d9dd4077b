#include "SmartScanFolderListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

QVariant SmartScanFolderListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const smartscan_desk::FolderRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::folderId:
        return row.id;
    case Role::title:
        return row.title;
    case Role::color:
        return toString(row.color);
    case Role::summary:
        return row.summary;
    case Role::checkState:
        return int(row.tickState);
    case Role::isChosenInOwnTool:
        return row.isChosenInOwnTool;
    case Role::isFocused:
        return row.isFocused;
    case Role::isTicked:
        return row.isTicked;
    case Role::sizeText:
        return row.sizeText;
    case Role::ofTotalText:
        return row.ofTotalText;
    case Role::accessibleName:
        return row.accessibleName;
    case Role::checkboxLabel:
        return row.checkboxLabel;
    }
    return {};
}

QHash<int, QByteArray> SmartScanFolderListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
