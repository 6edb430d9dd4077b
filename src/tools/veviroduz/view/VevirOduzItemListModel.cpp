#include "tools/veviroduz/view/VevirOduzItemListModel.h"

#include "platform/foundation/EnumRoleNames.h"
#include "platform/foundation/PathText.h"

#include <QDateTime>

namespace corvane {

// The published kinds are the item's, in the same order.
static_assert(int(VevirOduzItemListModel::Kind::other) == int(VevirOduzItemKind::other));
static_assert(int(VevirOduzItemListModel::Kind::symbolicLink) == int(VevirOduzItemKind::symbolicLink));

VevirOduzItemListModel::VevirOduzItemListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant VevirOduzItemListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VevirOduzItem& item = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::itemID:
        return item.id;
    case Role::displayName:
        return shownPathText(item.displayName);
    case Role::relativePath:
        return item.relativePath;
    case Role::url:
        return item.url;
    case Role::kind:
        return QVariant::fromValue(static_cast<Kind>(item.kind));
    case Role::logicalSize:
        return item.logicalSize;
    case Role::allocatedSize:
        return item.allocatedSize;
    case Role::descendantFileCount:
        return item.descendantFileCount;
    case Role::descendantDirectoryCount:
        return item.descendantDirectoryCount;
    case Role::modificationDate:
        return item.modificationDate ? item.modificationDate->toDateTime() : QDateTime();
    case Role::risk:
        return toString(item.risk);
    case Role::safetyDetail:
        return item.safetyDetail;
    case Role::handoff:
        return item.handoff ? toString(*item.handoff) : QString();
    }
    return {};
}

QHash<int, QByteArray> VevirOduzItemListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
