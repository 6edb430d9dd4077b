/*
 * Answers what the pages ask of each item row, turning the stored item into typed values, labels
 * and sizes. showRows() hands a new list to the base model, and data() reads the rows from rows_.
 * The leading control and its label both follow from controlOf(), so the two agree.
 */
#include "tools/aiclutter/AIClutterItemListModel.h"

#include "platform/foundation/EnumRoleNames.h"
#include "tools/aiclutter/AIClutterPageTexts.h"
#include "tools/aiclutter/AIClutterViewModel.h"

namespace corvane {

AIClutterItemListModel::AIClutterItemListModel(QObject* parent)
    : RowReusingListModel(parent)
{
}

void AIClutterItemListModel::showRows(const QList<AIClutterItemRow>& rows)
{
    // The signal goes out after the rows are replaced, so a listener that reads the model finds
    // the new list.
    if (!replaceRows(rows))
        Q_EMIT refilled();
}

QVariant AIClutterItemListModel::data(const QModelIndex& index, int role) const
{
    // rows_.at() needs a row in range, so anything but an existing top-level row gets an empty
    // value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& row = rows_.at(index.row());
    const AIClutterItem& item = row.item;
    switch (static_cast<Role>(role)) {
    case Role::itemId:
        return item.id;
    case Role::tool:
        // The cast keeps the number, so the view model's Tool must number its cases as AITool
        // does; the same holds for Kind below.
        return QVariant::fromValue(static_cast<AIClutterViewModel::Tool>(item.tool));
    case Role::toolName:
        return displayName(item.tool);
    case Role::kind:
        return QVariant::fromValue(static_cast<AIClutterViewModel::Kind>(item.kind));
    case Role::title:
        return item.title;
    case Role::detail:
        return item.detail;
    case Role::bytes:
        return item.bytes;
    case Role::path:
        // value(0) gives an empty string for an item without locations, where at(0) would need
        // one.
        return item.urls.value(0);
    case Role::isHeldOpen:
        return item.isHeldOpen;
    case Role::isTickable:
        // False for each held item, also one with a quit checkbox: that tick is a separate one,
        // isQuitTicked.
        return !item.isHeldOpen && !item.urls.isEmpty();
    case Role::hasApp:
        return hasApp(item.tool);
    case Role::isSelected:
        return row.isSelected;
    case Role::isQuitTicked:
        return row.isQuitTicked;
    case Role::control:
        return QVariant::fromValue(controlOf(item));
    case Role::controlLabel:
        switch (controlOf(item)) {
        case Control::QuitCheckbox:
            return quitCheckboxLabel(item.tool, item.title);
        case Control::IncludeCheckbox:
            return includeCheckboxLabel(item.tool, item.title);
        case Control::Lock:
            return QString();
        }
        return QString();
    case Role::heldNote:
        return item.isHeldOpen ? heldItemNote(item.tool).value_or(QString()) : QString();
    case Role::sizeText:
        return aiClutterSizeText(item.bytes);
    case Role::revealLabel:
        return revealButtonLabel(item.title);
    }
    return {};
}

AIClutterItemListModel::Control AIClutterItemListModel::controlOf(const AIClutterItem& item)
{
    // Being held is looked at first, so a held item never gets the include checkbox, even when it
    // has locations.
    if (item.isHeldOpen)
        return hasApp(item.tool) ? Control::QuitCheckbox : Control::Lock;
    return item.urls.isEmpty() ? Control::Lock : Control::IncludeCheckbox;
}

QHash<int, QByteArray> AIClutterItemListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
