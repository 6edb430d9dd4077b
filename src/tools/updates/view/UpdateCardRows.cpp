/*
 * Serves the stored card rows to QML, one field of a row per role, with the role names taken from
 * the same enum that data() switches on.
 */
#include "UpdateCardRows.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

UpdateCardListModel::UpdateCardListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant UpdateCardListModel::data(const QModelIndex& index, int role) const
{
    // Turns away an invalid index, a row past the end and an index with a parent before rows_.at()
    // is reached, which needs a position within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UpdateCardRow& row = rows_.at(index.row());
    // The number may be no Role at all, such as Qt::DisplayRole, which is 0; then no case matches
    // and the last return gives an empty QVariant.
    switch (static_cast<Role>(role)) {
    case Role::candidateID:
        return row.candidateID;
    case Role::displayName:
        return row.displayName;
    case Role::bundleIdentifier:
        return row.bundleIdentifier;
    case Role::applicationURL:
        return row.applicationURL;
    case Role::isOwnUpdater:
        return row.isOwnUpdater;
    case Role::sourceLine:
        return row.sourceLine;
    case Role::installedVersion:
        return row.installedVersion;
    case Role::availableVersion:
        return row.availableVersion;
    case Role::sizeText:
        return row.sizeText;
    case Role::notesSummary:
        return row.notesSummary;
    case Role::notesText:
        return row.notesText;
    case Role::notesTitle:
        return row.notesTitle;
    case Role::releasedText:
        return row.releasedText;
    case Role::handOffTitle:
        return row.handOffTitle;
    case Role::handOffSymbol:
        return row.handOffSymbol;
    case Role::handOffHelp:
        return row.handOffHelp;
    case Role::note:
        return row.note;
    }
    return {};
}

QHash<int, QByteArray> UpdateCardListModel::roleNames() const
{
    // A Role added to the enum also needs its case in data(), or its value stays empty.
    return enumRoleNames<Role>();
}

} // namespace corvane
