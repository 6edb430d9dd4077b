/*
 * List model behind the review's tickable rows. show() sorts the items and compares them with the
 * current ones: different identifiers or a different order reset the model, while matching rows
 * are compared one by one and reported in ranges. data() answers from the stored items and
 * selection, so both are replaced before any change is signalled. The selection is a set of item
 * identifiers, not row numbers, and therefore survives reordering.
 */
#include "tools/uninstaller/view/ApplicationReviewRows.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/EnumRoleNames.h"
#include "tools/junk/JunkPaths.h"
#include "tools/uninstaller/view/ApplicationReviewTexts.h"

#include <algorithm>

namespace corvane {

ApplicationReviewRows::ApplicationReviewRows(QString homePath, QObject* parent)
    : QAbstractListModel(parent)
    , homePath_(std::move(homePath))
{
}

ApplicationReviewRows::BadgeTone ApplicationReviewRows::badgeTone(ApplicationItemReviewStatus status)
{
    switch (status) {
    case ApplicationItemReviewStatus::recommended:
        return NoBadge;
    case ApplicationItemReviewStatus::noEvidence:
        return Secondary;
    case ApplicationItemReviewStatus::needsReview:
    case ApplicationItemReviewStatus::shared:
    case ApplicationItemReviewStatus::vendorAction:
    case ApplicationItemReviewStatus::blocked:
        return Orange;
    }
    // Reached only by a value outside the listed statuses; it shows no badge.
    return NoBadge;
}

void ApplicationReviewRows::show(const QList<OwnedApplicationItem>& items, const QSet<QString>& selection)
{
    QList<OwnedApplicationItem> ordered = application_review::displayOrder(items);
    // Identifiers must match position by position. If new sizes swap two rows, the same items in
    // another order still count as different rows and cause a reset. Clearing an already empty
    // model passes as equal and signals nothing.
    const bool sameRows = ordered.size() == items_.size()
        && std::equal(ordered.cbegin(), ordered.cend(), items_.cbegin(),
                      [](const auto& a, const auto& b) { return a.id() == b.id(); });
    if (!sameRows) {
        beginResetModel();
        items_ = std::move(ordered);
        selection_ = selection;
        endResetModel();
        return;
    }
    // The new data goes in before dataChanged is emitted, since views read back through data()
    // from within the signal. The lists have equal length here, so one row number indexes both.
    const QList<OwnedApplicationItem> before = std::exchange(items_, std::move(ordered));
    const QSet<QString> selectedBefore = std::exchange(selection_, selection);
    // One range per run of changed rows; a row whose item changed reports every role.
    qsizetype first = -1;
    bool itemChanged = false;
    // Ends the open run at the row before end and starts afresh; without an open run it does
    // nothing. If only rows 1 and 2 changed, row 3 calls flush(3), which reports 1 to 2.
    const auto flush = [&](qsizetype end) {
        if (first < 0)
            return;
        // In Qt an empty role list means that every role may have changed; naming the tick alone
        // spares views from rereading the rest.
        QList<int> roles;
        if (!itemChanged)
            roles = {int(Role::ticked)};
        Q_EMIT dataChanged(createIndex(int(first), 0), createIndex(int(end - 1), 0), roles);
        first = -1;
        itemChanged = false;
    };
    for (qsizetype row = 0; row < items_.size(); ++row) {
        const QString& id = items_.at(row).id();
        const bool changedItem = !(items_.at(row) == before.at(row));
        const bool changedTick = selection_.contains(id) != selectedBefore.contains(id);
        if (!changedItem && !changedTick) {
            flush(row);
            continue;
        }
        if (first < 0)
            first = row;
        // One changed item widens the whole run to every role, even for neighbours where just the
        // tick differs.
        itemChanged = itemChanged || changedItem;
    }
    // Reports a run that reaches the last row, which no unchanged row has ended.
    flush(items_.size());
}

int ApplicationReviewRows::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ApplicationReviewRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OwnedApplicationItem& item = items_.at(index.row());
    const ApplicationItemReviewStatus status = item.reviewStatus();
    // Roles outside this enum, such as Qt's own display role, match no case and give an empty
    // QVariant.
    switch (Role(role)) {
    case Role::identifier:
        return item.id();
    case Role::categoryName:
        return displayName(item.category);
    case Role::path:
        return junkDisplayPath(item.candidate.url, homePath_);
    case Role::sizeText:
        return formatByteCount(item.candidate.allocatedSize);
    case Role::sizeBytes:
        return item.candidate.allocatedSize;
    case Role::ticked:
        return selection_.contains(item.id());
    case Role::selectable:
        return isSelectable(status);
    case Role::badgeTitle:
        return application_review::badgeTitle(item);
    case Role::badgeSymbol:
        return application_review::badgeSymbol(status);
    case Role::badgeTone:
        // Handed over as a plain int, which QML can compare with the BadgeTone names.
        return int(badgeTone(status));
    case Role::evidenceText:
        return application_review::evidenceText(item);
    case Role::folderKind:
        return application_review::folderKind(item.category);
    case Role::iconPath:
        return item.category == ApplicationDataCategory::application ? item.candidate.url : QString();
    }
    return {};
}

QHash<int, QByteArray> ApplicationReviewRows::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
