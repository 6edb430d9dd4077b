/*
 * Serves a flat, read-only list of scan folders to views, replacing all rows in one model reset
 * whenever a different list is set.
 */
#include "tools/smartscan/AuthorizedRootListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

AuthorizedRootListModel::AuthorizedRootListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void AuthorizedRootListModel::setRoots(const QList<AuthorizedScanRoot>& roots)
{
    // A reset makes views drop their selection and scroll position, so an equal list must not
    // cause one.
    if (roots == roots_)
        return;
    beginResetModel();
    roots_ = roots;
    endResetModel();
}

int AuthorizedRootListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(roots_.size());
}

QVariant AuthorizedRootListModel::data(const QModelIndex& index, int role) const
{
    // Rejects foreign, stale and out-of-range indexes, because at() requires a row inside the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AuthorizedScanRoot& root = roots_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::id:
        return root.id.toString(QUuid::WithoutBraces);
    case Role::displayName:
        return root.displayName;
    case Role::requiresSecurityScopedAccess:
        return root.requiresSecurityScopedAccess;
    case Role::addedAt:
        return root.addedAt;
    }
    // Roles outside the enum, such as Qt::DisplayRole, end here with an empty value.
    return {};
}

QHash<int, QByteArray> AuthorizedRootListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
