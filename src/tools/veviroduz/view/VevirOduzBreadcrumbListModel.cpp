/*
 * Serves breadcrumb rows by role; the rows themselves are kept in `rows_` of the base class.
 */
#include "tools/veviroduz/view/VevirOduzBreadcrumbListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

VevirOduzBreadcrumbListModel::VevirOduzBreadcrumbListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant VevirOduzBreadcrumbListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VevirOduzBreadcrumb& crumb = rows_.at(index.row());
    // An unknown role falls through to the empty value. roleNames is built from the enum, so a new
    // role also needs a case here.
    switch (static_cast<Role>(role)) {
    case Role::relativePath:
        return crumb.relativePath;
    case Role::title:
        return crumb.title;
    }
    return {};
}

QHash<int, QByteArray> VevirOduzBreadcrumbListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
