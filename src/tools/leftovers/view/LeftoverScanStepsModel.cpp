/*
 * Offers one scan stage to QML, whether it arrives whole through setStage or piece by piece
 * through the property setters. Both ways end in apply, which stores the stage, rebuilds the step
 * rows and then emits stageChanged. The headline, fraction, percent and status line are worked out
 * from the stored stage at each read, so they cannot fall out of step with it.
 */
#include "tools/leftovers/view/LeftoverScanStepsModel.h"

#include "tools/leftovers/view/LeftoverScanStepListModel.h"
#include "tools/leftovers/view/LeftoverScanSteps.h"

#include <QLocale>

#include <cmath>

namespace corvane {

namespace {

using Case = AppLeftoverScanStage::Case;

// setStage casts the engine's case straight to Stage, so the two enums must keep the same numbers.
// A reordered case stops the build here instead of showing the wrong stage.
static_assert(int(LeftoverScanStepsModel::Stage::DiscoveringSoftware) == int(Case::discoveringSoftware));
static_assert(int(LeftoverScanStepsModel::Stage::EnumeratingLibraryRoots) == int(Case::enumeratingLibraryRoots));
static_assert(int(LeftoverScanStepsModel::Stage::Classifying) == int(Case::classifying));
static_assert(int(LeftoverScanStepsModel::Stage::Measuring) == int(Case::measuring));
static_assert(int(LeftoverScanStepsModel::Stage::WaitingForDiskAccess) == int(Case::waitingForDiskAccess));
static_assert(int(LeftoverScanStepsModel::Stage::Finishing) == int(Case::finishing));

QList<LeftoverScanStepRow> stepRows(const AppLeftoverScanStage& stage)
{
    QList<LeftoverScanStepRow> rows;
    // A default QLocale is made at each rebuild, so a changed application default shows from the
    // next stage on.
    const QList<LeftoverScanSteps::Step> steps = LeftoverScanSteps::steps(stage, QLocale());
    for (int index = 0; index < steps.size(); ++index)
        rows.append({steps[index], LeftoverScanSteps::status(index, stage)});
    return rows;
}

} // namespace

// The first stage matches the parts' initial values (0, 0, no name), so the first setter call
// builds on what is already shown. The rows are set directly, without a signal.
LeftoverScanStepsModel::LeftoverScanStepsModel(QObject* parent)
    : QObject(parent)
    , stage_(AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt))
    , steps_(new LeftoverScanStepListModel(this))
{
    steps_->setRows(stepRows(stage_));
}

void LeftoverScanStepsModel::setStage(const AppLeftoverScanStage& stage)
{
    // The parts are copied before apply emits, so handlers read the new values, and a later setter
    // changes one part of this stage. Equal stages are not filtered out: every call emits.
    kind_ = static_cast<Stage>(stage.stageCase);
    completed_ = stage.completed;
    total_ = stage.total;
    currentName_ = stage.currentName.value_or(QString());
    hasCurrentName_ = stage.currentName.has_value();
    apply(stage);
}

LeftoverScanStepsModel::Stage LeftoverScanStepsModel::stageKind() const
{
    return kind_;
}

void LeftoverScanStepsModel::setStageKind(Stage stage)
{
    if (stage == kind_)
        return;
    kind_ = stage;
    updateFromParts();
}

void LeftoverScanStepsModel::setCompleted(int completed)
{
    if (completed == completed_)
        return;
    completed_ = completed;
    updateFromParts();
}

void LeftoverScanStepsModel::setTotal(int total)
{
    if (total == total_)
        return;
    total_ = total;
    updateFromParts();
}

void LeftoverScanStepsModel::setCurrentName(const QString& name)
{
    if (name == currentName_)
        return;
    currentName_ = name;
    updateFromParts();
}

void LeftoverScanStepsModel::setHasCurrentName(bool has)
{
    if (has == hasCurrentName_)
        return;
    hasCurrentName_ = has;
    updateFromParts();
}

void LeftoverScanStepsModel::updateFromParts()
{
    switch (kind_) {
    case Stage::DiscoveringSoftware:
        // The name counts here only with its flag, which tells an empty name from none. Measuring
        // passes the name whatever the flag says.
        apply(AppLeftoverScanStage::discoveringSoftware(
            completed_, total_, hasCurrentName_ ? std::optional<QString>(currentName_) : std::nullopt));
        return;
    case Stage::EnumeratingLibraryRoots:
        apply(AppLeftoverScanStage::enumeratingLibraryRoots(completed_, total_));
        return;
    case Stage::Classifying:
        apply(AppLeftoverScanStage::classifying(completed_, total_));
        return;
    case Stage::Measuring:
        apply(AppLeftoverScanStage::measuring(completed_, total_, currentName_));
        return;
    case Stage::WaitingForDiskAccess:
        apply(AppLeftoverScanStage::waitingForDiskAccess());
        return;
    case Stage::Finishing:
        apply(AppLeftoverScanStage::finishing());
        return;
    }
}

void LeftoverScanStepsModel::apply(const AppLeftoverScanStage& stage)
{
    // The stage and rows must be in place before the signal, since its handlers read both.
    stage_ = stage;
    steps_->setRows(stepRows(stage_));
    Q_EMIT stageChanged();
}

QString LeftoverScanStepsModel::lead() const
{
    return LeftoverScanSteps::headline(stage_).lead;
}

QString LeftoverScanStepsModel::accent() const
{
    return LeftoverScanSteps::headline(stage_).accent;
}

double LeftoverScanStepsModel::fraction() const
{
    return stage_.fraction().value_or(0.0);
}

int LeftoverScanStepsModel::percent() const
{
    // Rounds to the nearest whole number, so 0.996 already reads as 100 before the work is
    // complete.
    return static_cast<int>(std::lround(fraction() * 100));
}

QString LeftoverScanStepsModel::statusLine() const
{
    return stage_.detail();
}

int LeftoverScanStepsModel::currentStepIndex() const
{
    return LeftoverScanSteps::currentStepIndex(stage_).value_or(-1);
}

} // namespace corvane
