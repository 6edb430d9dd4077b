/*
 * Derives the hero's figures from the current run, the plan and the execution, and signals only
 * when they differ. watch() and setRun() change the sources and view model signals report movement
 * in them; all of these lead to refreshHero(), which rebuilds the hero from scratch. No figure is
 * therefore adjusted step by step.
 */
#include "tools/developer/screens/DeveloperCleanProgress.h"

#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"

namespace corvane {

namespace Texts = DeveloperFilesPageTexts;

DeveloperCleanProgress::DeveloperCleanProgress(QObject* parent)
    : QObject(parent)
{
}

CleanupPlanViewModel* DeveloperCleanProgress::plan() const
{
    return plan_;
}

ProductionCleanupExecutionViewModel* DeveloperCleanProgress::execution() const
{
    return execution_;
}

void DeveloperCleanProgress::watch(CleanupPlanViewModel* plan, ProductionCleanupExecutionViewModel* execution)
{
    plan_ = plan;
    execution_ = execution;
    // The old connections go first, so a replaced view model no longer triggers refreshes and
    // watching the same one twice does not double them.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    if (plan_) {
        connections_ << connect(plan_, &CleanupPlanViewModel::checkedItemCountChanged, this,
                                &DeveloperCleanProgress::refreshHero);
        connections_ << connect(plan_, &CleanupPlanViewModel::itemsChanged, this, &DeveloperCleanProgress::refreshHero);
    }
    if (execution_) {
        connections_ << connect(execution_, &ProductionCleanupExecutionViewModel::stateChanged, this,
                                &DeveloperCleanProgress::refreshHero);
    }
    refreshHero();
}

bool DeveloperCleanProgress::setRun(std::optional<DeveloperCleanRun> run)
{
    // An equal run stops here, without a refresh; the caller learns of a change from the return
    // value, since only the hero has a signal.
    if (run_ == run)
        return false;
    run_ = std::move(run);
    refreshHero();
    return true;
}

void DeveloperCleanProgress::refreshHero()
{
    // Stays default-made when there is no run, so clearing the run also clears the hero.
    Texts::CleanRunHero hero;
    if (run_) {
        std::optional<Texts::DeletionFigures> deletion;
        if (execution_) {
            using Kind = ProductionCleanupExecutionViewModel::StateKind;
            const Kind kind = execution_->stateKind();
            // A stop requested while both counts are still 0 gives no deletion figures; at 0 of 12
            // it does.
            if (kind == Kind::Cleaning
                || (kind == Kind::StoppingAfterCurrentItem
                    && (execution_->totalItemCount() > 0 || execution_->completedItemCount() > 0)))
                deletion = Texts::DeletionFigures{execution_->completedItemCount(), execution_->totalItemCount(),
                                                  execution_->currentItemName()};
        }
        hero = Texts::cleanRunHero(*run_, plan_ ? plan_->items().size() : 0, plan_ ? plan_->checkedItemCount() : 0,
                                   deletion);
    }
    if (hero == hero_)
        return;
    // Stored before the signal, so a slot that calls hero() reads the new figures.
    hero_ = std::move(hero);
    Q_EMIT heroChanged();
}

} // namespace corvane
