/*
 * A fixed set of rows, one per entry of allFilters, is built once and then only updated in place,
 * so views see data changes but never inserted, removed or reset rows.
 */
#include "tools/uninstaller/view/ApplicationFilterChips.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

ApplicationFilterChips::ApplicationFilterChips(QObject* parent)
    : QAbstractListModel(parent)
{
    for (const AppListFilter filter : application_list::allFilters)
        chips_.append(ApplicationFilterChip{filter, 0, false, filter == AppListFilter::all});
}

void ApplicationFilterChips::setChips(const QList<ApplicationFilterChip>& chips)
{
    Q_ASSERT(chips.size() == chips_.size());
    // A release build drops the assertion, so the loop is bounded by both lists: a shorter one
    // leaves the remaining chips as they were, and extra entries are ignored.
    for (qsizetype row = 0; row < chips_.size() && row < chips.size(); ++row) {
        if (chips_[row] == chips[row])
            continue;
        // The chip is stored before the signal because views read data() again in response to it.
        // No roles are named, so all of that row's roles count as changed.
        chips_[row] = chips[row];
        Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
    }
}

int ApplicationFilterChips::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(chips_.size());
}

QVariant ApplicationFilterChips::data(const QModelIndex& index, int role) const
{
    // This keeps the row within chips_ for the lookup below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ApplicationFilterChip& chip = chips_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::filter:
        return static_cast<int>(chip.filter);
    case Role::title:
        return application_list::filterTitle(chip.filter);
    case Role::count:
        return chip.count;
    case Role::countIsPending:
        return chip.countIsPending;
    case Role::isChosen:
        return chip.isChosen;
    }
    return {};
}

QHash<int, QByteArray> ApplicationFilterChips::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
