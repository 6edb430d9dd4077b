/*
 * Publishes the tabs to views and picks the announcement that fits each new list: none when it is
 * equal, rows at the end when one list continues the other, a reset otherwise.
 */
#include "app/shell/RouteTabListModel.h"

#include "platform/foundation/EnumRoleNames.h"

#include <algorithm>

namespace corvane {

RouteTabListModel::RouteTabListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void RouteTabListModel::setTabs(const QList<RouteTab>& tabs)
{
    if (tabs == tabs_)
        return;
    const qsizetype kept = std::min(tabs.size(), tabs_.size());
    if (!std::equal(tabs.begin(), tabs.begin() + kept, tabs_.begin())) {
        beginResetModel();
        tabs_ = tabs;
        endResetModel();
        return;
    }
    // The sizes differ here, as equal lists have already returned. Going from two tabs to three
    // inserts row 2; going back removes row 2. The list must change between the begin and end
    // calls.
    if (tabs.size() > tabs_.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(tabs.size() - 1));
        tabs_ = tabs;
        endInsertRows();
    } else {
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(tabs_.size() - 1));
        tabs_ = tabs;
        endRemoveRows();
    }
}

int RouteTabListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(tabs_.size());
}

QVariant RouteTabListModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows out of range and indexes of other models, so at() below gets a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RouteTab& tab = tabs_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::route:
        return toString(tab.route);
    case Role::title:
        return tab.title;
    }
    return {};
}

QHash<int, QByteArray> RouteTabListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
