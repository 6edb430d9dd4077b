/*
 * Answers views' questions about three flat lists: result categories, the groups of one category
 * and the files of one group. The three models work alike: data() checks the index, takes the row
 * and picks the field for the role, while roleNames() derives the QML names from the Role
 * enumeration. The rows arrive finished, so apart from converting enumerations and deriving
 * isHeld, nothing is worked out here. A new role needs an enumerator, a row field and a case in
 * the switch.
 */
#include "JunkResultsListModels.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

namespace {

QVariant categoryValue(JunkCleanupCategory category)
{
    // The reverse of engineCategory(). It relies on both enumerations having equal values, and it
    // gives QML the view model's type, which is the one it knows.
    return QVariant::fromValue(static_cast<JunkCleanupViewModel::Category>(category));
}

bool isValidRow(const QAbstractItemModel& model, const QModelIndex& index)
{
    // Besides range and owning model, this rejects the invalid index and any index with a parent,
    // as these lists have no tree below them. The callers depend on it before they use rows_.at().
    return model.checkIndex(index,
                            QAbstractItemModel::CheckIndexOption::IndexIsValid
                                | QAbstractItemModel::CheckIndexOption::ParentIsInvalid);
}

} // namespace

JunkResultsCategoryListModel::JunkResultsCategoryListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant JunkResultsCategoryListModel::data(const QModelIndex& index, int role) const
{
    if (!isValidRow(*this, index))
        return {};
    const JunkResultsCategoryRow& row = rows_.at(index.row());
    // The roles start at Qt::UserRole + 1, so category is 257 and title 258. A built-in role such
    // as Qt::DisplayRole, which is 0, matches no case and ends at the empty variant below.
    switch (static_cast<Role>(role)) {
    case Role::category:
        return categoryValue(row.category);
    case Role::title:
        return row.title;
    case Role::subtitle:
        return row.subtitle;
    case Role::sizeText:
        return row.sizeText;
    case Role::accessibleName:
        return row.accessibleName;
    case Role::selectionState:
        // fromValue keeps the enumeration's type in the variant, while the check state below is a
        // plain number.
        return QVariant::fromValue(row.selectionState);
    case Role::checkState:
        return row.checkState;
    case Role::canTick:
        return row.canTick;
    case Role::isShown:
        return row.isShown;
    case Role::startsSection:
        return row.startsSection;
    case Role::sectionTitle:
        return row.sectionTitle;
    }
    return {};
}

QHash<int, QByteArray> JunkResultsCategoryListModel::roleNames() const
{
    // QML delegates bind to the enumerators' names, so renaming one changes what they must ask
    // for.
    return enumRoleNames<Role>();
}

JunkResultsGroupListModel::JunkResultsGroupListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant JunkResultsGroupListModel::data(const QModelIndex& index, int role) const
{
    if (!isValidRow(*this, index))
        return {};
    const JunkResultsGroupRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::groupId:
        return row.groupId;
    case Role::category:
        return categoryValue(row.category);
    case Role::name:
        return row.name;
    case Role::usesAppName:
        return row.usesAppName;
    case Role::ownerBundleIdentifier:
        return row.ownerBundleIdentifier;
    case Role::subtitle:
        return row.subtitle;
    case Role::isHeld:
        // Derived from the name instead of stored, so the flag and heldByName cannot disagree.
        return !row.heldByName.isEmpty();
    case Role::heldByName:
        return row.heldByName;
    case Role::quitsAppName:
        return row.quitsAppName;
    case Role::isQuitTicked:
        return row.isQuitTicked;
    case Role::selectionState:
        // For a held group this and checkState can differ: this one tells of the group's items,
        // the other of its quit tick.
        return QVariant::fromValue(row.selectionState);
    case Role::checkState:
        return row.checkState;
    case Role::canTick:
        return row.canTick;
    case Role::sizeText:
        return row.sizeText;
    case Role::isExpanded:
        return row.isExpanded;
    case Role::checkboxLabel:
        return row.checkboxLabel;
    }
    return {};
}

QHash<int, QByteArray> JunkResultsGroupListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

JunkFileListModel::JunkFileListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant JunkFileListModel::data(const QModelIndex& index, int role) const
{
    if (!isValidRow(*this, index))
        return {};
    const JunkFileRow& row = rows_.at(index.row());
    switch (static_cast<Role>(role)) {
    case Role::itemId:
        return row.itemId;
    case Role::name:
        return row.name;
    case Role::suffix:
        return row.suffix;
    case Role::path:
        return row.path;
    case Role::reason:
        // Can be empty while isBlocked is true: a file blocked by an open application gets no
        // reason of its own.
        return row.reason;
    case Role::isSelectable:
        return row.isSelectable;
    case Role::isTicked:
        return row.isTicked;
    case Role::isBlocked:
        return row.isBlocked;
    case Role::sizeText:
        return row.sizeText;
    case Role::checkboxLabel:
        return row.checkboxLabel;
    }
    return {};
}

QHash<int, QByteArray> JunkFileListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
