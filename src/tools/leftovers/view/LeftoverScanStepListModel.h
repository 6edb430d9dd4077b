#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/leftovers/view/LeftoverScanSteps.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

// One of the scanning page's five steps with where it stands.
struct LeftoverScanStepRow {
    LeftoverScanSteps::Step step;
    LeftoverScanSteps::StepStatus status = LeftoverScanSteps::StepStatus::waiting;

    static QString keyOf(const LeftoverScanStepRow& row) { return row.step.title; }
    bool operator==(const LeftoverScanStepRow&) const = default;
};

// The five steps as the scanning page lists them; a new stage changes only the rows it
// touches, so markers and counts change in place. GUI thread.
class LeftoverScanStepListModel : public KeyedRowListModel<LeftoverScanStepRow, &LeftoverScanStepRow::keyOf> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from LeftoverScanStepsModel.steps.")

public:
    enum class Role {
        title = Qt::UserRole + 1,
        detail,
        count, // empty: no count
        status, // Status
    };
    Q_ENUM(Role)

    enum class Status { Done, Running, Waiting };
    Q_ENUM(Status)

    explicit LeftoverScanStepListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
