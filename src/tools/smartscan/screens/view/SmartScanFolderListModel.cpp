/*
 * Answers a view's questions about the rows of the desk's folder list, including the tune-up row
 * and the caption of an empty section. Rows come from code that knows nothing of QML, so enums are
 * turned into numbers or names on the way out. The list itself is kept by the base class.
 */
#include "SmartScanFolderListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

namespace {

// Maps by case, not by number, so the two enums may order their cases differently. A plain folder
// leaves the switch and takes the final return.
SmartScanFolderListModel::Kind kindOf(smartscan_desk::FolderRow::Kind kind)
{
    switch (kind) {
    case smartscan_desk::FolderRow::Kind::folder:
        break;
    case smartscan_desk::FolderRow::Kind::tuneUp:
        return SmartScanFolderListModel::Kind::TuneUp;
    case smartscan_desk::FolderRow::Kind::emptySection:
        return SmartScanFolderListModel::Kind::EmptySection;
    }
    return SmartScanFolderListModel::Kind::Folder;
}

} // namespace

QVariant SmartScanFolderListModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid index and one with a parent, since the list is flat; after this the row
    // number is within `rows_`.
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
    case Role::kind:
        // Sent as the number of the QML-facing Kind, so a tune-up row gives 1.
        return int(kindOf(row.kind));
    case Role::isYourThing:
        return row.isYourThing;
    case Role::caption:
        return row.caption;
    }
    return {};
}

QHash<int, QByteArray> SmartScanFolderListModel::roleNames() const
{
    // The names are derived from Role, but a role added there still needs its case in data(), or
    // it reads as an empty value.
    return enumRoleNames<Role>();
}

} // namespace corvane
