/*
 * Presents the scan's steps to QML, each with its texts, its count and where it stands.
 */
#include "tools/leftovers/view/LeftoverScanStepListModel.h"

#include "platform/foundation/EnumRoleNames.h"

namespace corvane {

LeftoverScanStepListModel::LeftoverScanStepListModel(QObject* parent)
    : KeyedRowListModel(parent)
{
}

QVariant LeftoverScanStepListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LeftoverScanStepRow& row = rows_[index.row()];
    switch (static_cast<Role>(role)) {
    case Role::title:
        return row.step.title;
    case Role::detail:
        return row.step.detail;
    case Role::count:
        return row.step.count;
    case Role::status:
        // The scan's own StepStatus is translated into this model's Status, which is registered
        // with Q_ENUM, so QML can compare it by name.
        switch (row.status) {
        case LeftoverScanSteps::StepStatus::done:
            return QVariant::fromValue(Status::Done);
        case LeftoverScanSteps::StepStatus::running:
            return QVariant::fromValue(Status::Running);
        case LeftoverScanSteps::StepStatus::waiting:
            return QVariant::fromValue(Status::Waiting);
        }
        // A status outside the three cases leaves the outer switch here and yields an invalid
        // QVariant, as an unknown role does.
        break;
    }
    return {};
}

QHash<int, QByteArray> LeftoverScanStepListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
