#pragma once

#include "cleanup/plan/CleanupPlanItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

namespace corvane {

// The plan's items as the rows of the plan page, in plan order, each with whether it is ticked.
// Only the rows that change are reported, a contiguous range at a time, so a view keeps its
// delegates (and what they show, such as an open list of checks) while verdicts arrive.
class CleanupPlanRows : public QAbstractListModel {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    // A delegate's required properties are named after these, less "Role", starting lower case.
    enum Role {
        IdentifierRole = Qt::UserRole + 1,
        DisplayNameRole,
        RelativePathRole,
        CleanupRiskRole, // the stored risk text, "low" or "moderate"
        SizeTextRole, // file-style byte count
        SafetyRole, // a Safety, as an int
        SummaryRole, // the safety state's sentence
        HasReportRole,
        ChecksRole, // {kind, title, passed, message} per check of the report, in its order
        IsSelectedRole,
    };
    Q_ENUM(Role)

    enum class Safety { Checking, Passed, Blocked, Unavailable };
    Q_ENUM(Safety)

    using QAbstractListModel::QAbstractListModel;

    static Safety safetyOf(const CleanupPlanSafetyState& state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<CleanupPlanItem>& items() const { return items_; }
    // The same identifiers in the same order report only the rows that differ; anything else
    // inserts, removes or resets as a whole.
    void setItems(QList<CleanupPlanItem> items);
    // Reports the rows whose tick changed.
    void setSelection(const QSet<QString>& identifiers);

private:
    bool sameRowsAs(const QList<CleanupPlanItem>& items) const;
    // Emits dataChanged for each run of consecutive rows for which `differs` holds.
    template <typename Differs>
    void reportChangedRuns(Differs differs, const QList<int>& roles);

    QList<CleanupPlanItem> items_;
    QSet<QString> selected_;
};

} // namespace corvane
