#include "cleanup/plan/CleanupPlanRows.h"

#include "platform/foundation/ByteCountFormatter.h"

#include <QMetaEnum>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

namespace corvane {

CleanupPlanRows::Safety CleanupPlanRows::safetyOf(const CleanupPlanSafetyState& state)
{
    switch (state.kind()) {
    case CleanupPlanSafetyState::Case::checking:
        return Safety::Checking;
    case CleanupPlanSafetyState::Case::passed:
        return Safety::Passed;
    case CleanupPlanSafetyState::Case::blocked:
        return Safety::Blocked;
    case CleanupPlanSafetyState::Case::unavailable:
        return Safety::Unavailable;
    }
    return Safety::Checking;
}

int CleanupPlanRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant CleanupPlanRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CleanupPlanItem& item = items_.at(index.row());
    const CleanupPreflightReport* report = item.safety.report();
    switch (static_cast<Role>(role)) {
    case IdentifierRole:
        return item.record.id;
    case DisplayNameRole:
        return item.record.displayName;
    case RelativePathRole:
        return item.record.relativePath;
    case CleanupRiskRole:
        return item.record.cleanupRisk;
    case SizeTextRole:
        return formatByteCount(item.record.allocatedSize);
    case SafetyRole:
        return static_cast<int>(safetyOf(item.safety));
    case SummaryRole:
        return item.safety.displayText();
    case HasReportRole:
        return report != nullptr;
    case ChecksRole: {
        QVariantList checks;
        if (report) {
            for (const PreflightCheck& check : report->checks) {
                checks.append(QVariantMap{
                    {QStringLiteral("kind"), toString(check.kind)},
                    {QStringLiteral("title"), title(check.kind)},
                    {QStringLiteral("passed"), check.status == PreflightCheckStatus::passed},
                    {QStringLiteral("message"), check.message},
                });
            }
        }
        return checks;
    }
    case IsSelectedRole:
        return selected_.contains(item.id());
    }
    return {};
}

QHash<int, QByteArray> CleanupPlanRows::roleNames() const
{
    static const QHash<int, QByteArray> names = [] {
        QHash<int, QByteArray> built;
        const QMetaEnum roles = QMetaEnum::fromType<Role>();
        for (int index = 0; index < roles.keyCount(); ++index) {
            QByteArray name(roles.key(index));
            name.chop(int(qstrlen("Role")));
            name[0] = char(QChar::toLower(uint(name[0])));
            built.insert(roles.value(index), name);
        }
        return built;
    }();
    return names;
}

bool CleanupPlanRows::sameRowsAs(const QList<CleanupPlanItem>& items) const
{
    if (items.size() != items_.size())
        return false;
    for (qsizetype row = 0; row < items.size(); ++row) {
        if (items.at(row).id() != items_.at(row).id())
            return false;
    }
    return true;
}

template <typename Differs>
void CleanupPlanRows::reportChangedRuns(Differs differs, const QList<int>& roles)
{
    const int count = rowCount();
    int first = 0;
    while (first < count) {
        if (!differs(first)) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < count && differs(last + 1))
            ++last;
        Q_EMIT dataChanged(index(first), index(last), roles);
        first = last + 1;
    }
}

void CleanupPlanRows::setItems(QList<CleanupPlanItem> items)
{
    if (sameRowsAs(items)) {
        const QList<CleanupPlanItem> old = std::exchange(items_, std::move(items));
        reportChangedRuns([&](int row) { return !(old.at(row) == items_.at(row)); }, {});
        return;
    }
    if (items_.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(items.size()) - 1);
        items_ = std::move(items);
        endInsertRows();
        return;
    }
    if (items.isEmpty()) {
        beginRemoveRows({}, 0, static_cast<int>(items_.size()) - 1);
        items_.clear();
        endRemoveRows();
        return;
    }
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void CleanupPlanRows::setSelection(const QSet<QString>& identifiers)
{
    const QSet<QString> old = std::exchange(selected_, identifiers);
    reportChangedRuns(
        [&](int row) {
            const QString& id = items_.at(row).id();
            return old.contains(id) != selected_.contains(id);
        },
        {IsSelectedRole});
}

} // namespace corvane
