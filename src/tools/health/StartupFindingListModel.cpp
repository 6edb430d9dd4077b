/*
 * Serves the fields of one finding by role, working out the identifier, the signature label and
 * the needs-look flag anew at each request. The rows are held by the base class under the
 * finding's id and are only read here.
 */
#include "tools/health/StartupFindingListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

StartupFindingListModel::StartupFindingListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant StartupFindingListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StartupFinding& finding = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::id:
        return finding.id();
    case Role::displayName:
        return finding.record.displayName;
    case Role::signatureLabel:
        return finding.signature.label();
    case Role::needsLook:
        return finding.needsLook();
    case Role::addedAt:
        // An absent time still goes out as a QDateTime, so the role has the same type in each row.
        return finding.addedAt.value_or(QDateTime());
    }
    return {};
}

QHash<int, QByteArray> StartupFindingListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
