/*
 * Turns the view model's state, snapshot and ticks into the flags, app rows and result texts that
 * the boost views bind to. State and snapshot changes arrive as pageChanged, ticks as
 * selectionChanged, and both signals refill the rows. The getters work out their answer from the
 * bound view model on every call; only the sheet's flag and the two row lists are kept here. User
 * actions go to the view model, and their outcome comes back through its signals. With no view
 * model bound, the result texts are empty and the observing card shows.
 */
#include "tools/performance/view/PerformanceBoostPageModel.h"

#include "tools/performance/view/PerformanceBoostTexts.h"

#include <QUrl>

#include <utility>

namespace corvane {

namespace {

// This desktop has no Login Items settings pane to ask for, so nothing opens.
bool openLoginItemsSettingsOnThisDesktop()
{
    return false;
}

ValueRowsModel::Row performanceApplicationRow(const PerformanceAppObservation& application, bool isSelected)
{
    // Row values carry no names, so they stand in the order of ApplicationRole, from
    // processIdentifier to isSelected. A role inserted there needs its value at the same place
    // here.
    return {
        application.processIdentifier,
        application.name,
        application.applicationURL.value_or(QUrl()),
        application.bundleIdentifier.value_or(QString()),
        cpuPercentText(application.averageCPUPercent),
        performanceMemoryText(application.residentBytes),
        QStringLiteral("Observed for ") + observedDurationText(application.observedDuration),
        performanceReviewDetail(application),
        QStringLiteral("Select ") + application.name + QStringLiteral(" to quit"),
        isSelected,
    };
}

} // namespace

PerformanceBoostPageModel::PerformanceBoostPageModel(QObject* parent)
    : PerformanceBoostPageModel(Environment{}, parent)
{
}

PerformanceBoostPageModel::PerformanceBoostPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , applicationRows_(ValueRowsModel::forRoles<ApplicationRole>(this))
    , heavyApplicationRows_(ValueRowsModel::forRoles<ApplicationRole>(this))
{
    // manageLoginItems() calls the function without checking it, and calling an empty
    // std::function throws, so an unset one is filled in here.
    if (!environment_.openLoginItemsSettings)
        environment_.openLoginItemsSettings = openLoginItemsSettingsOnThisDesktop;
    // The rows follow the snapshot and the ticks; both arrive through these.
    connect(this, &PerformanceBoostPageModel::pageChanged, this, &PerformanceBoostPageModel::refreshApplicationRows);
    // A tick has to rebuild the rows because isSelected is stored in them. Both connections are
    // made in the constructor, and Qt runs direct connections in the order they were made, so
    // listeners connected later find the rows already refreshed.
    connect(this, &PerformanceBoostPageModel::selectionChanged, this,
            &PerformanceBoostPageModel::refreshApplicationRows);
}

PerformanceBoostPageModel::~PerformanceBoostPageModel() = default;

void PerformanceBoostPageModel::setViewModel(PerformanceViewModel* viewModel)
{
    // State and snapshot changes both end in pageChanged, since the choice of boost view depends
    // on the two together.
    const bool rebound = viewModel_.rebind(viewModel, [this](PerformanceViewModel& model, ViewModelConnections& made) {
        made << connect(&model, &PerformanceViewModel::stateChanged, this, &PerformanceBoostPageModel::pageChanged)
             << connect(&model, &PerformanceViewModel::snapshotChanged, this, &PerformanceBoostPageModel::pageChanged)
             << connect(&model, &PerformanceViewModel::selectionChanged, this,
                        &PerformanceBoostPageModel::selectionChanged);
    });
    if (!rebound)
        return;
    // The new view model may already hold a snapshot, a result or ticks and won't announce them
    // again, so everything is announced here. The last two signals also refill the rows.
    Q_EMIT viewModelChanged();
    Q_EMIT pageChanged();
    Q_EMIT selectionChanged();
}

bool PerformanceBoostPageModel::hasSnapshot() const
{
    return viewModel_ && viewModel_->hasSnapshot();
}

bool PerformanceBoostPageModel::showsResult() const
{
    return result() != nullptr;
}

bool PerformanceBoostPageModel::showsBoostingOverlay() const
{
    return viewModel_ && viewModel_->state().current() == PerformanceViewState::Case::boosting;
}

// A failure takes over the page only while there is nothing to show; once a snapshot exists, the
// page keeps showing it.
bool PerformanceBoostPageModel::showsFailurePanel() const
{
    return viewModel_ && !viewModel_->hasSnapshot()
        && viewModel_->state().current() == PerformanceViewState::Case::failed;
}

// Covers whatever the other two leave, so exactly one of snapshot, failure panel and observing
// card applies at a time.
bool PerformanceBoostPageModel::showsObservingCard() const
{
    return !hasSnapshot() && !showsFailurePanel();
}

QString PerformanceBoostPageModel::failureMessage() const
{
    return viewModel_ ? viewModel_->failureMessage() : QString();
}

bool PerformanceBoostPageModel::hasApplications() const
{
    return hasSnapshot() && !viewModel_->snapshot()->applications.isEmpty();
}

void PerformanceBoostPageModel::refreshApplicationRows()
{
    QList<ValueRowsModel::Row> rows;
    if (hasSnapshot()) {
        const QSet<qint32>& selected = viewModel_->selectedProcessIdentifiers();
        for (const PerformanceAppObservation& application : viewModel_->snapshot()->applications)
            rows.append(performanceApplicationRow(application, selected.contains(application.processIdentifier)));
    }
    // The short list is cut before the full one is moved away, as the move may leave rows empty.
    // It takes the first eight in the snapshot's order without sorting: of 12 apps it shows 8, of
    // 3 all 3.
    heavyApplicationRows_->setRows(rows.mid(0, heavyApplicationLimit));
    applicationRows_->setRows(std::move(rows));
}

QString PerformanceBoostPageModel::selectionSummary() const
{
    return performanceBoostSelectionSummary(viewModel_ ? viewModel_->selectedProcessIdentifiers().size() : 0);
}

bool PerformanceBoostPageModel::canBoost() const
{
    // Looks at the ticks only; the view model's boost() itself does nothing without a snapshot.
    return viewModel_ && !viewModel_->selectedProcessIdentifiers().isEmpty();
}

// Null except in the completed case. The pointer leads into the view model's current state and
// holds only until that state changes, so the getters below ask for it afresh instead of storing
// it.
const PerformanceBoostResult* PerformanceBoostPageModel::result() const
{
    return viewModel_ ? viewModel_->state().result() : nullptr;
}

QString PerformanceBoostPageModel::resultTitle() const
{
    return result() ? performanceResultTitle(*result()) : QString();
}

QString PerformanceBoostPageModel::resultSubtitle() const
{
    return result() ? performanceResultSubtitle(*result()) : QString();
}

QString PerformanceBoostPageModel::cpuBeforeText() const
{
    return result() ? cpuPercentText(result()->before.averageCPUPercent) : QString();
}

QString PerformanceBoostPageModel::cpuAfterText() const
{
    return result() ? cpuPercentText(result()->after.averageCPUPercent) : QString();
}

QString PerformanceBoostPageModel::pressureBeforeText() const
{
    return result() ? performanceMemoryPressureWord(result()->before.memoryPressure) : QString();
}

QString PerformanceBoostPageModel::pressureAfterText() const
{
    return result() ? performanceMemoryPressureWord(result()->after.memoryPressure) : QString();
}

QString PerformanceBoostPageModel::closedCountText() const
{
    return result() ? QString::number(result()->closedApplications.size()) : QString();
}

QString PerformanceBoostPageModel::closedSentence() const
{
    return result() ? performanceClosedSentence(result()->closedApplications) : QString();
}

// Asks the same function as memorySentence(), so the flag and the text can't disagree.
bool PerformanceBoostPageModel::hasMemorySentence() const
{
    return result() && performanceMemorySentence(*result()).has_value();
}

QString PerformanceBoostPageModel::memorySentence() const
{
    return result() ? performanceMemorySentence(*result()).value_or(QString()) : QString();
}

void PerformanceBoostPageModel::toggleSelection(int processIdentifier)
{
    if (viewModel_)
        viewModel_->toggleSelection(processIdentifier);
}

void PerformanceBoostPageModel::openReview()
{
    setShowsBoostReview(true);
}

void PerformanceBoostPageModel::closeReview()
{
    setShowsBoostReview(false);
}

void PerformanceBoostPageModel::reviewVerifiedCleanup()
{
    // The sheet is closed before the signal goes out, so a listener that leaves the page doesn't
    // leave it open behind.
    setShowsBoostReview(false);
    Q_EMIT verifiedCleanupRequested();
}

void PerformanceBoostPageModel::boostMyMac()
{
    // Also stands in for the null check on viewModel_, which is used below.
    if (!canBoost())
        return;
    // Closed first, so the sheet is gone before the overlay comes.
    setShowsBoostReview(false);
    viewModel_->requestBoost();
}

void PerformanceBoostPageModel::manageLoginItems()
{
    environment_.openLoginItemsSettings();
}

void PerformanceBoostPageModel::finishBoost()
{
    if (viewModel_)
        viewModel_->finishBoost();
}

void PerformanceBoostPageModel::setShowsBoostReview(bool shows)
{
    // Closing twice, as when boostMyMac() closes the sheet and the sheet then reports its own
    // closing, sends a single signal.
    if (showsBoostReview_ == shows)
        return;
    showsBoostReview_ = shows;
    Q_EMIT showsBoostReviewChanged();
}

} // namespace corvane
