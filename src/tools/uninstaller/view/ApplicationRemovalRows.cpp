/*
 * Lists the items of a removal and shows how far each one has come. A row's state is not stored
 * but worked out from its index, the number of completed items and the set of items left in place.
 * setProgress therefore only replaces the progress and tells the view which rows now read
 * differently. A different set of items resets the model, while progress on the same items keeps
 * the rows.
 */
#include "tools/uninstaller/view/ApplicationRemovalRows.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/EnumRoleNames.h"
#include "tools/junk/JunkPaths.h"
#include "tools/uninstaller/view/ApplicationReviewTexts.h"

namespace corvane {

ApplicationRemovalRows::ApplicationRemovalRows(QString homePath, QObject* parent)
    : QAbstractListModel(parent)
    , homePath_(std::move(homePath))
{
}

ApplicationRemovalRows::RowState ApplicationRemovalRows::rowState(const ApplicationRemovalProgress& progress,
                                                                  qsizetype index)
{
    // Items are handled in list order. With 2 completed of 5, rows 0 and 1 are finished, row 2 is
    // in progress and rows 3 and 4 wait; with 5 completed no row is in progress.
    if (index == progress.completed)
        return RowState::InProgress;
    if (index > progress.completed)
        return RowState::Waiting;
    // Only rows already passed are looked up, so an item counts as left in place once its turn is
    // over.
    return progress.leftInPlace.contains(progress.items.at(index).candidate.id) ? RowState::LeftInPlace
                                                                                : RowState::Done;
}

QString ApplicationRemovalRows::stateText(RowState state)
{
    switch (state) {
    case RowState::Done:
        return QStringLiteral("Done");
    case RowState::LeftInPlace:
        return QStringLiteral("Left in place");
    case RowState::InProgress:
        return QStringLiteral("In progress");
    case RowState::Waiting:
        return QStringLiteral("Waiting");
    }
    return {};
}

QString ApplicationRemovalRows::folderKind(ApplicationDataCategory category)
{
    // The application's own row shows its icon, not a folder.
    if (category == ApplicationDataCategory::application)
        return {};
    return application_review::folderKind(category);
}

void ApplicationRemovalRows::setProgress(const ApplicationRemovalProgress& progress)
{
    // The sizes are compared first because std::equal is given no end for the second list and
    // would read past it if that were shorter.
    const bool sameItems = progress.items.size() == progress_.items.size()
        && std::equal(progress.items.cbegin(), progress.items.cend(), progress_.items.cbegin(),
                      [](const auto& a, const auto& b) { return a.candidate == b.candidate; });
    if (!sameItems) {
        beginResetModel();
        progress_ = progress;
        endResetModel();
        return;
    }
    // The new progress must be in place before the signal below, since the view answers it by
    // reading data; the old one is kept for comparing states.
    const ApplicationRemovalProgress before = std::exchange(progress_, progress);
    // One range from the first to the last changed row is announced, and may include unchanged
    // rows between them. Going from 2 to 3 completed changes rows 2 and 3.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype index = 0; index < progress_.items.size(); ++index) {
        if (rowState(before, index) != rowState(progress_, index)) {
            if (first < 0)
                first = index;
            last = index;
        }
    }
    // No changed state means no signal, and only the two state roles are named because the items
    // are the same.
    if (first >= 0)
        Q_EMIT dataChanged(createIndex(int(first), 0), createIndex(int(last), 0),
                           {int(Role::rowState), int(Role::stateText)});
}

int ApplicationRemovalRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(progress_.items.size());
}

QVariant ApplicationRemovalRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OwnedApplicationItem& item = progress_.items.at(index.row());
    switch (Role(role)) {
    case Role::identifier:
        return item.candidate.id;
    case Role::categoryName:
        return displayName(item.category);
    case Role::path:
        return junkDisplayPath(item.candidate.url, homePath_);
    case Role::sizeText:
        return formatByteCount(item.candidate.allocatedSize);
    case Role::rowState:
        // Handed over as a plain number, which QML can compare without knowing the enum type.
        return int(rowState(progress_, index.row()));
    case Role::stateText:
        return stateText(rowState(progress_, index.row()));
    case Role::folderKind:
        return folderKind(item.category);
    case Role::bundlePath:
        // The full path, unlike the path role, which is shortened for display.
        return item.candidate.url;
    }
    return {};
}

QHash<int, QByteArray> ApplicationRemovalRows::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
