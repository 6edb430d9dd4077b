/*
 * Prepares the overview's health verdict, metric tiles, findings and time stamp from the bound
 * view model. Tiles, finding rows and the stamp are stored and rebuilt when the view model signals
 * a change; the other getters read it live. Choosing a finding's action either toggles its app in
 * the view model, whose selection signal then rebuilds the rows, or asks for the cleanup through a
 * signal. Which findings are unfolded is known only here, so that set outlives each rebuild.
 */
#include "tools/performance/view/PerformanceOverviewModel.h"

#include "platform/foundation/ValueRowsModel.h"
#include "tools/performance/view/PerformanceBoostTexts.h"
#include "tools/performance/view/PerformanceOverviewTexts.h"

#include <utility>

namespace corvane {

namespace {

PerformanceOverviewModel::Tint overviewTint(PerformanceTint tint)
{
    using Tint = PerformanceOverviewModel::Tint;
    switch (tint) {
    case PerformanceTint::green:
        return Tint::Green;
    case PerformanceTint::blue:
        return Tint::Blue;
    case PerformanceTint::orange:
        return Tint::Orange;
    case PerformanceTint::red:
        return Tint::Red;
    case PerformanceTint::ink:
        // Ink leaves the switch for the return below, which also catches a value outside the
        // enumeration.
        break;
    }
    return Tint::Ink;
}

PerformanceOverviewModel::Action overviewAction(PerformanceOpportunityAction action)
{
    switch (action) {
    case PerformanceOpportunityAction::select:
        return PerformanceOverviewModel::Action::Select;
    case PerformanceOpportunityAction::reviewCleanup:
        return PerformanceOverviewModel::Action::ReviewCleanup;
    case PerformanceOpportunityAction::none:
        break;
    }
    return PerformanceOverviewModel::Action::None;
}

} // namespace

PerformanceOverviewModel::PerformanceOverviewModel(QObject* parent)
    : PerformanceOverviewModel(Environment{}, parent)
{
}

PerformanceOverviewModel::PerformanceOverviewModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , tiles_(ValueRowsModel::forRoles<TileRole>(this))
    , opportunities_(ValueRowsModel::forRoles<OpportunityRole>(this))
{
    // updatedText() calls this clock unchecked, so it must never stay empty; a caller can pass its
    // own to fix the time the text is measured against.
    if (!environment_.now)
        environment_.now = [] { return QDateTime::currentDateTimeUtc(); };
}

PerformanceOverviewModel::~PerformanceOverviewModel() = default;

void PerformanceOverviewModel::setViewModel(PerformanceViewModel* viewModel)
{
    const bool rebound = viewModel_.rebind(viewModel, [this](PerformanceViewModel& model, ViewModelConnections& made) {
        made << connect(&model, &PerformanceViewModel::stateChanged, this, &PerformanceOverviewModel::stateChanged)
             << connect(&model, &PerformanceViewModel::healthChanged, this, &PerformanceOverviewModel::healthChanged)
             << connect(&model, &PerformanceViewModel::snapshotChanged, this,
                        [this] {
                            // Stamp and tiles are renewed before any of the signals below, so a
                            // listener that reads them on the signal gets values from the new
                            // snapshot.
                            takeStamp();
                            rebuildTiles();
                            Q_EMIT snapshotChanged();
                            // The verdict reads "Observing…" only until the first snapshot.
                            Q_EMIT healthChanged();
                            Q_EMIT stampChanged();
                        })
             << connect(&model, &PerformanceViewModel::opportunitiesChanged, this,
                        &PerformanceOverviewModel::rebuildOpportunities)
             << connect(&model, &PerformanceViewModel::selectionChanged, this,
                        &PerformanceOverviewModel::rebuildOpportunities);
    });
    if (!rebound)
        return;
    // Stored values are replaced before the properties are announced. rebuildOpportunities() comes
    // last of the three because it emits opportunitiesChanged itself, when stamp and tiles already
    // belong to the new view model.
    takeStamp();
    rebuildTiles();
    rebuildOpportunities();
    Q_EMIT viewModelChanged();
    Q_EMIT snapshotChanged();
    Q_EMIT stateChanged();
    Q_EMIT healthChanged();
    Q_EMIT stampChanged();
}

void PerformanceOverviewModel::takeStamp()
{
    // Switching to a view model without a snapshot has to clear the old stamp, or its times would
    // stay on the page.
    if (!hasSnapshot()) {
        stamp_.reset();
        return;
    }
    const PerformanceSnapshot& snapshot = *viewModel_->snapshot();
    // Duration and capture time are taken together, so observedText() and updatedText() speak of
    // the same snapshot.
    stamp_ = Stamp{snapshot.observedDuration, snapshot.capturedAt};
}

bool PerformanceOverviewModel::hasSnapshot() const
{
    return viewModel_ && viewModel_->hasSnapshot();
}

// False without a view model and while observing; this depends on the state, so stateChanged is
// what makes a binding read it again.
bool PerformanceOverviewModel::canCheckAgain() const
{
    return viewModel_ && viewModel_->state().current() != PerformanceViewState::Case::observing;
}

// Tint, end fraction and symbol don't wait for a snapshot: they follow the view model's health, or
// excellent with none bound. Only the verdict and the explanation say that observation is still
// going on.
PerformanceOverviewModel::Tint PerformanceOverviewModel::healthTint() const
{
    return overviewTint(performanceHealthLook(viewModel_ ? viewModel_->health() : PerformanceHealth::excellent).tint);
}

double PerformanceOverviewModel::healthEndFraction() const
{
    return performanceHealthLook(viewModel_ ? viewModel_->health() : PerformanceHealth::excellent).endFraction;
}

QString PerformanceOverviewModel::healthSymbol() const
{
    return performanceHealthLook(viewModel_ ? viewModel_->health() : PerformanceHealth::excellent).symbol;
}

QString PerformanceOverviewModel::verdict() const
{
    if (!hasSnapshot())
        return QStringLiteral("Observing…");
    // hasSnapshot() was true, so viewModel_ is not null here.
    return performanceHealthLook(viewModel_->health()).verdict;
}

QString PerformanceOverviewModel::explanation() const
{
    if (!hasSnapshot())
        return QStringLiteral("Building an evidence-based picture of this Mac…");
    return performanceHealthLook(viewModel_->health()).explanation;
}

QString PerformanceOverviewModel::observedText() const
{
    return stamp_ ? observedDurationText(stamp_->observedDuration) : QString();
}

QString PerformanceOverviewModel::updatedText() const
{
    // The age is worked out against the clock at each read, so the text can change while the stamp
    // stays the same.
    return stamp_ ? performanceUpdatedText(stamp_->capturedAt, environment_.now()) : QString();
}

QAbstractItemModel* PerformanceOverviewModel::tilesModel() const
{
    return tiles_;
}

bool PerformanceOverviewModel::showsLowPowerNotice() const
{
    return hasSnapshot() && viewModel_->snapshot()->isLowPowerModeEnabled;
}

QAbstractItemModel* PerformanceOverviewModel::opportunitiesModel() const
{
    return opportunities_;
}

int PerformanceOverviewModel::opportunityCount() const
{
    // Counts the view model's findings, not the rows, and is announced by the opportunitiesChanged
    // that ends each rebuild.
    return viewModel_ ? int(viewModel_->opportunities().size()) : 0;
}

QString PerformanceOverviewModel::opportunityCountText() const
{
    return performanceOpportunityCountText(opportunityCount());
}

void PerformanceOverviewModel::toggleExplanation(const QString& id)
{
    // remove() returns false when the id wasn't in the set, which means the finding was folded and
    // must now be added. Ids aren't dropped when their finding disappears, so one that returns
    // under the same id is unfolded again.
    if (!expanded_.remove(id))
        expanded_.insert(id);
    rebuildOpportunities();
}

void PerformanceOverviewModel::performAction(const QString& id)
{
    if (!viewModel_)
        return;
    // The first finding with this id decides; an id no longer in the list does nothing, as when a
    // row is clicked just after its finding went away.
    for (const PerformanceOpportunity& opportunity : viewModel_->opportunities()) {
        if (opportunity.id() != id)
            continue;
        switch (performanceOpportunityAction(opportunity)) {
        case PerformanceOpportunityAction::select:
            // The dereference relies on select being given only to findings that have a process.
            // The toggle can come back through selectionChanged and rebuild the rows, and the
            // return below ends the loop right after it.
            viewModel_->toggleSelection(*opportunity.processIdentifier);
            return;
        case PerformanceOpportunityAction::reviewCleanup:
            Q_EMIT verifiedCleanupRequested();
            return;
        case PerformanceOpportunityAction::none:
            return;
        }
    }
}

void PerformanceOverviewModel::refreshUpdatedText()
{
    // No stored value changes; the signal only makes bindings read updatedText() again, against
    // the present time.
    Q_EMIT stampChanged();
}

void PerformanceOverviewModel::rebuildTiles()
{
    QList<ValueRowsModel::Row> rows;
    if (hasSnapshot()) {
        // Values are matched to TileRole by position, so their order here has to follow it.
        // Without a snapshot the list is set empty, which removes the old tiles.
        for (const PerformanceMetricTile& tile : performanceMetricTiles(*viewModel_->snapshot()))
            rows.append({tile.title, tile.symbol, tile.value, int(overviewTint(tile.tint)), tile.detail});
    }
    tiles_->setRows(std::move(rows));
}

void PerformanceOverviewModel::rebuildOpportunities()
{
    QList<ValueRowsModel::Row> rows;
    if (viewModel_) {
        for (const PerformanceOpportunity& opportunity : viewModel_->opportunities()) {
            const PerformanceOpportunityAction action = performanceOpportunityAction(opportunity);
            QString actionText;
            // The label depends on the ticks, which is why selectionChanged leads here: ticking an
            // app turns its finding from "Review" to "Selected". A finding without an action keeps
            // an empty label.
            if (action == PerformanceOpportunityAction::select)
                actionText = viewModel_->selectedProcessIdentifiers().contains(*opportunity.processIdentifier)
                    ? QStringLiteral("Selected")
                    : QStringLiteral("Review");
            else if (action == PerformanceOpportunityAction::reviewCleanup)
                actionText = QStringLiteral("Review Cleanup");
            rows.append({opportunity.id(), opportunity.title, performanceOpportunityHint(opportunity.kind),
                         opportunity.detail, opportunity.systemImage, int(overviewAction(action)), actionText,
                         expanded_.contains(opportunity.id())});
        }
    }
    opportunities_->setRows(std::move(rows));
    // Sent after every rebuild, also when only a tick or an unfolded row changed and the count is
    // the same.
    Q_EMIT opportunitiesChanged();
}

} // namespace corvane
