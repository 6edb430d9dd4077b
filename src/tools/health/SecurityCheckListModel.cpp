/*
 * Answers a view's request for one field of one reading: the kind yields both its case name and
 * its title, the state a fixed word, the detail its stored sentence. The rows belong to the base
 * class, which keys them by kind; the code here only reads them.
 */
#include "tools/health/SecurityCheckListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

namespace {

QString securityCheckStateText(HealthCheckState state)
{
    switch (state) {
    case HealthCheckState::checking:
        return QStringLiteral("checking");
    case HealthCheckState::good:
        return QStringLiteral("good");
    case HealthCheckState::needsFix:
        return QStringLiteral("needsFix");
    // Shares the return after the switch, which also catches a value outside the enumeration.
    case HealthCheckState::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

SecurityCheckListModel::SecurityCheckListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant SecurityCheckListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SecurityCheck& check = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::kind:
        return toString(check.kind);
    case Role::title:
        return title(check.kind);
    case Role::state:
        return securityCheckStateText(check.state);
    case Role::detail:
        return check.detail;
    }
    // Roles outside the enumeration, such as Qt::DisplayRole, end here with an invalid variant.
    return {};
}

QHash<int, QByteArray> SecurityCheckListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
