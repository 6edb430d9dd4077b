#pragma once

#include "tools/developer/screens/DeveloperCleanRun.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

namespace corvane {

class CleanupPlanViewModel;
class ProductionCleanupExecutionViewModel;

// The clean run the Developer Files page shows and its hero's figures, kept current as the
// verified cleanup's plan and execution move. GUI thread.
class DeveloperCleanProgress : public QObject {
    Q_OBJECT

public:
    explicit DeveloperCleanProgress(QObject* parent = nullptr);

    CleanupPlanViewModel* plan() const;
    ProductionCleanupExecutionViewModel* execution() const;
    // Follows these from now on.
    void watch(CleanupPlanViewModel* plan, ProductionCleanupExecutionViewModel* execution);

    const std::optional<DeveloperCleanRun>& run() const { return run_; }
    // False when it is the run shown already.
    bool setRun(std::optional<DeveloperCleanRun> run);
    const DeveloperFilesPageTexts::CleanRunHero& hero() const { return hero_; }

Q_SIGNALS:
    void heroChanged();

private:
    void refreshHero();

    QPointer<CleanupPlanViewModel> plan_;
    QPointer<ProductionCleanupExecutionViewModel> execution_;
    QList<QMetaObject::Connection> connections_;
    std::optional<DeveloperCleanRun> run_;
    DeveloperFilesPageTexts::CleanRunHero hero_;
};

} // namespace corvane
