/*
 * Turns the state of the uninstaller's view model into the rows, chips, texts and cases that the
 * page binds to. The view model's signals all lead to update(), which rebuilds the list and the
 * chips and then emits pageChanged(), on which the bound getters are read again. Those getters
 * store nothing: they ask the view model each time and give an idle or empty answer without one.
 * The filter, the highlight and the scroll target live here, so a method that changes one of them
 * has to call update() itself.
 */
#include "tools/uninstaller/view/ApplicationsPageModel.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/view/ApplicationFilterChips.h"
#include "tools/uninstaller/view/ApplicationListRows.h"
#include "tools/uninstaller/view/ApplicationRemovalPicture.h"

namespace corvane {

namespace {

using Kind = AppUninstallerState::Kind;

// Fills each gap on its own, so a caller can replace the clock and keep the real disk check. After
// this now() can use the clock without a null check.
ApplicationsPageModel::Environment withDefaults(ApplicationsPageModel::Environment environment)
{
    if (!environment.clock)
        environment.clock = &Clock::system();
    if (!environment.exists)
        environment.exists = [](const QString& path) { return somethingExistsAt(pathBytes(path).constData()); };
    return environment;
}

QList<QUrl> fileURLs(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

} // namespace

ApplicationsPageModel::ApplicationsPageModel(QObject* parent)
    : ApplicationsPageModel(Environment{}, parent)
{
}

// The three child models have this object as their QObject parent, which deletes them; the raw
// pointers stay valid for the page model's whole life.
ApplicationsPageModel::ApplicationsPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(withDefaults(std::move(environment)))
    , rows_(new ApplicationListRows(this))
    , chips_(new ApplicationFilterChips(this))
    , removal_(new ApplicationRemovalPicture(this))
{
}

ApplicationsPageModel::~ApplicationsPageModel() = default;

void ApplicationsPageModel::setViewModel(AppUninstallerViewModel* viewModel)
{
    const bool rebound =
        viewModel_.rebind(viewModel, [this](AppUninstallerViewModel& model, ViewModelConnections& made) {
            using VM = AppUninstallerViewModel;
            // One slot serves every signal because update() reads everything afresh. The braced
            // list deduces a single type, so a signal added here must have the same signature as
            // the others.
            for (auto signal : {&VM::stateChanged, &VM::installedApplicationsChanged, &VM::loadingChanged,
                                &VM::sizeMeasurementChanged, &VM::lastUsedDatesChanged, &VM::inventoryErrorChanged,
                                &VM::searchTextChanged, &VM::removalProgressChanged, &VM::discoveringNameChanged,
                                &VM::removalOutcomeChanged, &VM::inspectionProgressChanged})
                made.append(connect(&model, signal, this, &ApplicationsPageModel::update));
        });
    if (!rebound)
        return;
    // Runs before viewModelChanged(), so whoever reacts to that signal finds rows and chips of the
    // new view model.
    update();
    Q_EMIT viewModelChanged();
}

QDateTime ApplicationsPageModel::now() const
{
    return environment_.clock->now();
}

void ApplicationsPageModel::update()
{
    if (!viewModel_) {
        rows_->setRows({});
        Q_EMIT pageChanged();
        return;
    }
    // Taken once for the whole pass: filter, subtitles, unused marks and chip counts then judge
    // the 90 days from the same moment and cannot disagree.
    const QDateTime current = now();
    const QHash<QString, QDateTime>& dates = viewModel_->lastUsedDates();
    const QList<InstalledApplicationSummary>& installed = viewModel_->installedApplications();

    QList<ApplicationListRow> rows;
    // Rows start from filteredApplications(), while the chips below count over
    // installedApplications(). A chip's number can therefore differ from the number of rows on
    // display.
    for (const InstalledApplicationSummary& summary :
         application_list::visibleApplications(viewModel_->filteredApplications(), filter_, dates, current)) {
        rows.append(ApplicationListRow{
            summary.id(), summary.application.displayName, application_list::subtitle(summary, dates, current),
            application_list::isUnused(dates, summary.id(), current), summary.application.isRunning,
            summary.sizesAreCalculated, summary.applicationSize + summary.relatedDataSize,
            selectedAppID_ && *selectedAppID_ == summary.id()});
    }
    rows_->setRows(rows);

    const bool busy = viewModel_->isLoadingInstalledApplications() || viewModel_->sizeMeasurement().has_value();
    QList<ApplicationFilterChip> chips;
    for (const AppListFilter filter : application_list::allFilters) {
        chips.append(ApplicationFilterChip{filter, application_list::filterCount(installed, filter, dates, current),
                                           application_list::filterCountIsPending(filter, busy, !dates.isEmpty()),
                                           filter == filter_});
    }
    chips_->setChips(chips);

    // With no progress to hand on, the removal picture is left as it was.
    if (const auto& progress = viewModel_->removalProgress())
        removal_->setProgress(*progress);

    Q_EMIT pageChanged();
    // A waiting target is looked up again only when the number of rows changes, say from 12 to 13
    // as discovery finds one more app. applyFocus() makes its own attempt for the case where the
    // count stays the same.
    if (rows_->rowCount() != visibleCount_) {
        visibleCount_ = rows_->rowCount();
        scrollToTargetIfVisible();
    }
}

void ApplicationsPageModel::scrollToTargetIfVisible()
{
    if (!scrollTarget_)
        return;
    const int row = rows_->indexOf(*scrollTarget_);
    if (row < 0)
        return; // still to come, as discovery goes on
    // Cleared before the signals go out: pageChanged() then reports an empty target, and later
    // updates do not pull the list back to a row it was already asked to show.
    scrollTarget_.reset();
    Q_EMIT pageChanged();
    Q_EMIT scrollRequested(row);
}

// Two states split further: idle shows discovery while the applications are being listed, and
// executing shows a spinner until the first removal progress exists. The receipt getters rely on
// Receipt being impossible without a view model.
ApplicationsPageModel::Detail ApplicationsPageModel::detail() const
{
    if (!viewModel_)
        return Detail::Idle;
    switch (viewModel_->stateKind()) {
    case Kind::idle:
        return viewModel_->isLoadingInstalledApplications() ? Detail::Discovery : Detail::Idle;
    case Kind::inspecting:
        return Detail::Inspecting;
    case Kind::ready:
        return Detail::Review;
    case Kind::executing:
        return viewModel_->removalProgress() ? Detail::Removing : Detail::RemovalSpinner;
    case Kind::failed:
        return Detail::Failed;
    case Kind::completed:
        return Detail::Receipt;
    }
    return Detail::Idle;
}

// Judged by the installed list, not by the visible rows, so a filter that hides everything does
// not bring these back. This and showsTrailingSkeletons() are never true together.
bool ApplicationsPageModel::showsLeadingSkeletons() const
{
    return viewModel_ && viewModel_->isLoadingInstalledApplications() && viewModel_->installedApplications().isEmpty();
}

bool ApplicationsPageModel::showsTrailingSkeletons() const
{
    return viewModel_ && viewModel_->isLoadingInstalledApplications() && !viewModel_->installedApplications().isEmpty();
}

// Can be true while discovery still runs, once some apps are installed in the list but none passes
// the filter or the search.
bool ApplicationsPageModel::showsEmptyText() const
{
    return viewModel_ && !showsLeadingSkeletons() && rows_->rowCount() == 0;
}

QString ApplicationsPageModel::emptyText() const
{
    // An inventory error takes the place of the filter sentence. The text is returned even when
    // rows are on display; showsEmptyText() decides whether it is wanted.
    if (viewModel_ && viewModel_->inventoryError())
        return *viewModel_->inventoryError();
    return QStringLiteral("No apps match this filter.");
}

bool ApplicationsPageModel::showsMeasuringLine() const
{
    return viewModel_ && viewModel_->sizeMeasurement().has_value();
}

QString ApplicationsPageModel::measuringText() const
{
    if (!showsMeasuringLine())
        return {};
    // The check above covers both the view model and the optional, so both can be dereferenced.
    // With 12 measured of 40 the line reads "Measuring sizes · 12 of 40".
    const auto& measurement = *viewModel_->sizeMeasurement();
    return QStringLiteral("Measuring sizes · ") + groupedCount(measurement.measured) + QStringLiteral(" of ")
        + groupedCount(measurement.total);
}

// Refused during a listing that already runs and during a removal. refresh() asks again itself, so
// a call from a stale button does nothing.
bool ApplicationsPageModel::canRefresh() const
{
    return viewModel_ && !viewModel_->isLoadingInstalledApplications() && viewModel_->stateKind() != Kind::executing;
}

QList<QUrl> ApplicationsPageModel::discoveryIconURLs() const
{
    return viewModel_ ? fileURLs(viewModel_->lastBundlePaths()) : QList<QUrl>{};
}

QList<QUrl> ApplicationsPageModel::installedBundleURLs() const
{
    QList<QUrl> urls;
    if (viewModel_) {
        for (const InstalledApplicationSummary& summary : viewModel_->installedApplications())
            urls.append(QUrl::fromLocalFile(summary.application.bundleURL));
    }
    return urls;
}

QString ApplicationsPageModel::idleTag() const
{
    const int count = viewModel_ ? viewModel_->installedApplicationCount() : 0;
    // Zero gives an empty tag rather than a count of no apps.
    return count > 0 ? countedNoun(count, QStringLiteral("app")) : QString();
}

QString ApplicationsPageModel::inspectionBundlePath() const
{
    if (!viewModel_ || !viewModel_->inspectionProgress())
        return {};
    return viewModel_->inspectionProgress()->bundleURL;
}

// A failed review and a failed removal share the one failed state; removalFailed() tells them
// apart.
QString ApplicationsPageModel::failureTitle() const
{
    return viewModel_ && viewModel_->removalFailed() ? QStringLiteral("This app wasn’t removed")
                                                     : QStringLiteral("This app couldn’t be reviewed");
}

qreal ApplicationsPageModel::receiptRemovedBytes() const
{
    // The receipt is read only in the completed state. A qreal holds byte counts exactly up to
    // 2^53, far above any real removal.
    return showsReceipt() ? static_cast<qreal>(viewModel_->state().receipt.removedBytes()) : 0;
}

QString ApplicationsPageModel::receiptDetail() const
{
    return showsReceipt() ? application_list::receiptDetail(
               viewModel_->state().receipt, viewModel_->lastRemovalWasPermanent(), viewModel_->lastRemovalGoneCount())
                          : QString();
}

QList<QUrl> ApplicationsPageModel::receiptIconBundles() const
{
    if (!showsReceipt())
        return {};
    return fileURLs(application_list::receiptIconBundles(viewModel_->installedApplications(), environment_.exists));
}

// Does nothing once at least one application is listed; with a list that is still empty, each call
// asks for it again.
void ApplicationsPageModel::appear()
{
    if (viewModel_ && viewModel_->installedApplications().isEmpty())
        viewModel_->loadInstalledApplications();
}

void ApplicationsPageModel::setFilter(int filter)
{
    // The number comes from QML and is checked before it indexes allFilters. filterIndex() returns
    // the enum's value instead, so both sides agree only while allFilters keeps the order of the
    // enum values.
    if (filter < 0 || filter >= static_cast<int>(std::size(application_list::allFilters)))
        return;
    const AppListFilter chosen = application_list::allFilters[filter];
    if (chosen == filter_)
        return;
    filter_ = chosen;
    update();
}

void ApplicationsPageModel::chooseRow(const QString& bundlePath)
{
    if (!viewModel_)
        return;
    // Standardized because update() compares it with the summaries' ids; a differently spelled
    // path would highlight no row. The highlight is published before the inspection starts.
    selectedAppID_ = standardizedPath(bundlePath);
    update();
    viewModel_->inspectApplication(bundlePath);
}

void ApplicationsPageModel::applyFocus(const QUrl& bundle)
{
    if (!viewModel_ || bundle.isEmpty())
        return;
    const QString path = standardizedPath(bundle);
    // Filter and search are cleared first, since either could keep the target out of the rows.
    filter_ = AppListFilter::all;
    viewModel_->setSearchText(QString());
    selectedAppID_ = path;
    scrollTarget_ = path;
    update();
    // Needed when update() saw no change in the row count and so did not try. If it did scroll,
    // the target is already cleared and this call returns at once. A bundle not yet listed stays
    // the target.
    scrollToTargetIfVisible();
    viewModel_->reviewApplication(path);
}

void ApplicationsPageModel::refresh()
{
    if (canRefresh())
        viewModel_->refreshApplications();
}

void ApplicationsPageModel::chooseApplication()
{
    if (viewModel_)
        viewModel_->chooseApplication();
}

void ApplicationsPageModel::startOver()
{
    if (!viewModel_)
        return;
    viewModel_->reset();
    selectedAppID_.reset();
    // The highlight is the page's own state, so its removal has to be published here.
    update();
}

// Changes nothing that the page itself keeps, so unlike startOver() it leaves the update to the
// view model's signals.
void ApplicationsPageModel::retry()
{
    if (viewModel_)
        viewModel_->reset();
}

} // namespace corvane
