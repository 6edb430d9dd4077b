/*
 * Drives the App Permissions page: reads the grants in the background, filters and sorts them for
 * display, and takes ticked ones back. startScan() checks access, runs the scanner and hands the
 * outcome to finishRead(), which replaces the records and moves the state on. revokeSelected()
 * sends the ticked records to the revoker and, on success, removes them from the list without a
 * new read. Ticks are kept as record ids, apart from the records. Changes to state, records and
 * ticks go through small helpers that signal only a real change.
 */
#include "tools/permissions/ApplicationPermissionsViewModel.h"

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "tools/permissions/ApplicationPermissionRevoking.h"
#include "tools/permissions/ApplicationPermissionScanError.h"
#include "tools/permissions/ApplicationPermissionScanning.h"
#include "ui/LastScanSummary.h"

#include <QDateTime>

#include <algorithm>
#include <optional>
#include <utility>

namespace corvane {

// Compares the last values only. A case inserted earlier in one enum alone breaks the build, but
// two swapped cases do not, so keep both lists in the same order by hand.
static_assert(int(ApplicationPermissionsViewModel::State::RevokeFailed)
                  == int(ApplicationPermissionsState::Case::revokeFailed),
              "the published cases follow the state's own");
static_assert(int(ApplicationPermissionsViewModel::Sort::RecentlyChanged)
                  == int(ApplicationPermissionSort::recentlyChanged),
              "the sorts in their order");

namespace {

// A strict "newer first" order for sorting: a dated record comes before an undated one, and two
// undated ones are equal, neither being later.
bool permissionDateIsLater(const std::optional<QDateTime>& left, const std::optional<QDateTime>& right)
{
    // A missing date is the distant past.
    if (!left)
        return false;
    if (!right)
        return true;
    return *left > *right;
}

} // namespace

// The clock is kept by address and also used by a running read, so it must outlive both. Without
// defaults the summary stays "never checked" and a read stores no figure.
ApplicationPermissionsViewModel::ApplicationPermissionsViewModel(
    std::shared_ptr<const ApplicationPermissionScanning> scanner,
    std::shared_ptr<const ApplicationPermissionRevoking> revoker,
    std::shared_ptr<const FullDiskAccessChecking> fullDiskAccessChecker,
    std::shared_ptr<FullDiskAccessSettingsOpening> settingsOpener, Clock::Duration minimumScanMoment, Clock& clock,
    UserDefaults* defaults, QObject* parent)
    : QObject(parent)
    , scanner_(std::move(scanner))
    , revoker_(std::move(revoker))
    , fullDiskAccessChecker_(std::move(fullDiskAccessChecker))
    , settingsOpener_(std::move(settingsOpener))
    , minimumScanMoment_(minimumScanMoment)
    , clock_(&clock)
    , lastScanDefaults_(defaults)
{
}

QString ApplicationPermissionsViewModel::lastScanSummary() const
{
    if (!lastScanDefaults_)
        return QStringLiteral("never checked");
    return lastScanCountSummary(*lastScanDefaults_, lastScanDateKey(), lastScanAppsKey(), QStringLiteral("app"),
                                clock_->now());
}

ApplicationPermissionsViewModel::~ApplicationPermissionsViewModel()
{
    // A running read holds this source's token, so it is asked to stop here. A take-back holds a
    // token of its own and carries on.
    lifetime_.request_stop();
}

void ApplicationPermissionsViewModel::setSelectedKind(ApplicationPermissionKind kind)
{
    if (kind == selectedKind_)
        return;
    selectedKind_ = kind;
    Q_EMIT selectedKindChanged();
}

void ApplicationPermissionsViewModel::setSelectedKindName(const QString& name)
{
    // An unknown name leaves the selection as it was.
    if (const std::optional<ApplicationPermissionKind> kind = applicationPermissionKindFromString(name))
        setSelectedKind(*kind);
}

void ApplicationPermissionsViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

void ApplicationPermissionsViewModel::setSort(ApplicationPermissionSort sort)
{
    if (sort == sort_)
        return;
    sort_ = sort;
    Q_EMIT sortChanged();
}

QFuture<void> ApplicationPermissionsViewModel::startScan()
{
    const ApplicationPermissionsState::Case current = state_.current();
    // The future returned here is already finished; it does not follow the read or take-back that
    // is under way.
    if (current == ApplicationPermissionsState::Case::scanning
        || current == ApplicationPermissionsState::Case::revoking)
        return QtFuture::makeReadyFuture();
    // Checked before anything is cleared, so records and ticks from an earlier read stay in place
    // when access is missing.
    if (!fullDiskAccessChecker_->hasFullDiskAccess()) {
        setState(ApplicationPermissionsState::needsFullDiskAccess());
        return QtFuture::makeReadyFuture();
    }
    reads_.abandon();
    clearTicks();
    setState(ApplicationPermissionsState::scanning());
    // Fixed before the read starts, so the read's own time counts towards the minimum: with a
    // minimum of 1000 ms and a read of 300 ms, about 700 ms are left to wait.
    const Clock::TimePoint earliestEnd = clock_->monotonicNow() + minimumScanMoment_;
    // Letting go of the task does not stop the read; only the view model's end does.
    return reads_.start<Read>(
        [scanner = scanner_, clock = clock_, earliestEnd,
         scanStop = lifetime_.get_token()](const ToolRunLifecycle::Run& run) {
            QList<ApplicationPermissionRecord> records;
            try {
                records = scanner->scan(scanStop);
            } catch (const ApplicationPermissionScanError& error) {
                if (error.errorCase() != ApplicationPermissionScanError::Case::fullDiskAccessRequired)
                    throw;
                // A result without a value means access is missing, and finishRead() shows it as
                // such. An empty list is different: it is a successful read that found nothing.
                // Both this return and a rethrown error skip the minimum wait.
                return Read();
            }
            // A stopped wait means the task was let go: its records are dropped anyway.
            if (!clock->sleepUntil(earliestEnd, run.stopToken()))
                throw CancellationError();
            return Read(std::move(records));
        },
        [this](ToolRunEnd<Read> end) { finishRead(std::move(end)); });
}

void ApplicationPermissionsViewModel::finishRead(ToolRunEnd<Read> end)
{
    // A stopped read leaves the earlier records alone, while a failure or missing access empties
    // them.
    if (end.wasStopped()) {
        setState(ApplicationPermissionsState::idle());
    } else if (end.hasFailed()) {
        setRecords({});
        setState(ApplicationPermissionsState::failed(end.failure()));
    } else if (!end.value()) {
        setRecords({});
        setState(ApplicationPermissionsState::needsFullDiskAccess());
    } else {
        setRecords(std::move(*end.value()));
        // Keeps the page from opening on an empty kind. If camera is selected but only photos and
        // microphone have records, microphone is chosen, being declared first. With no records at
        // all the selection stays.
        const bool kindListed = std::any_of(records_.cbegin(), records_.cend(),
                                            [this](const auto& record) { return record.kind == selectedKind_; });
        if (!kindListed) {
            for (const ApplicationPermissionKind kind : allApplicationPermissionKinds()) {
                const bool listed = std::any_of(records_.cbegin(), records_.cend(),
                                                [kind](const auto& record) { return record.kind == kind; });
                if (listed) {
                    setSelectedKind(kind);
                    break;
                }
            }
        }
        // Comes after the records and the kind, so whoever reacts to the state finds both already
        // in place.
        setState(ApplicationPermissionsState::ready());
        if (lastScanDefaults_) {
            lastScanDefaults_->setValue(lastScanAppsKey(), appCount(records_));
            lastScanDefaults_->setValue(lastScanDateKey(), clock_->now());
            Q_EMIT lastScanChanged();
        }
    }
}

qint64 ApplicationPermissionsViewModel::appCount(const QList<ApplicationPermissionRecord>& records)
{
    // Counts clients, not grants: one app with camera and microphone counts once. The type is part
    // of the key, so the same text stored under two types counts as two.
    QSet<QString> apps;
    for (const ApplicationPermissionRecord& record : records)
        apps.insert(QString::number(record.clientType) + QLatin1Char('|') + record.clientIdentifier);
    return apps.size();
}

QFuture<void> ApplicationPermissionsViewModel::revokeSelected()
{
    // A copy taken now: the same list is reset and later removed, whatever is ticked in the
    // meantime.
    const QList<ApplicationPermissionRecord> selected = selectedRecords();
    if (selected.isEmpty() || state_.current() == ApplicationPermissionsState::Case::revoking)
        return QtFuture::makeReadyFuture();
    setState(ApplicationPermissionsState::revoking());
    // Not the view model's task: a take-back that has begun runs to its end.
    return runInBackgroundTracked<std::optional<QString>>(
        this, WorkPriority::userInitiated,
        [revoker = revoker_, selected]() -> std::optional<QString> {
            try {
                // A default-made token can never be stopped, so no request can interrupt the
                // take-back halfway.
                revoker->reset(selected, std::stop_token());
            } catch (const std::exception&) {
                // The exception ends here as text; the handler below needs only the sentence to
                // show.
                return describeCurrentException();
            }
            return std::nullopt;
        },
        [this, selected](std::optional<QString> failure) {
            // The results stay: a failed take-back changes nothing that was read.
            if (failure) {
                setState(ApplicationPermissionsState::revokeFailed(*failure));
                return;
            }
            QSet<QString> takenBack;
            for (const ApplicationPermissionRecord& record : selected)
                takenBack.insert(record.id());
            QList<ApplicationPermissionRecord> kept;
            for (const ApplicationPermissionRecord& record : std::as_const(records_)) {
                // Matched by id, so a record is removed even if its other fields differ from the
                // copy that was sent.
                if (!takenBack.contains(record.id()))
                    kept.append(record);
            }
            // Must come before the figure is lowered, because appCount() reads the new records_.
            // An app that keeps one grant still counts.
            setRecords(std::move(kept));
            // An app whose every grant was taken back no longer counts on the start page's tag.
            if (lowerLastScanFigure(lastScanDefaults_, lastScanDateKey(), lastScanAppsKey(), appCount(records_)))
                Q_EMIT lastScanChanged();
            clearTicks();
            // Set last, once the records and ticks are up to date; the count is that of the
            // records sent.
            setState(ApplicationPermissionsState::completed(static_cast<int>(selected.size())));
        });
}

void ApplicationPermissionsViewModel::cancelScan()
{
    // The scanner may go on reading in the background, but its result is dropped. Records from an
    // earlier read stay, unlike in reset().
    reads_.abandon();
    setState(ApplicationPermissionsState::idle());
}

void ApplicationPermissionsViewModel::reset()
{
    // Ignored during a take-back, whose handler would otherwise put the completed state on a page
    // that was just cleared.
    if (state_.current() == ApplicationPermissionsState::Case::revoking)
        return;
    reads_.abandon();
    setRecords({});
    clearTicks();
    setSearchText(QString());
    setState(ApplicationPermissionsState::idle());
}

void ApplicationPermissionsViewModel::toggleSelection(const ApplicationPermissionRecord& record)
{
    // Keeps records the tool cannot reset from being ticked, and so out of what revokeSelected()
    // sends.
    if (!record.canReset())
        return;
    if (ticks_.toggle(record.id()))
        Q_EMIT selectionChanged();
}

void ApplicationPermissionsViewModel::requestScan()
{
    (void)startScan();
}

void ApplicationPermissionsViewModel::requestRevoke()
{
    (void)revokeSelected();
}

void ApplicationPermissionsViewModel::toggleSelectionOf(const QString& recordID)
{
    // The id may come from a row that is gone by now; then nothing is found and nothing changes.
    const auto found = std::find_if(records_.cbegin(), records_.cend(),
                                    [&](const ApplicationPermissionRecord& record) { return record.id() == recordID; });
    if (found != records_.cend())
        toggleSelection(*found);
}

void ApplicationPermissionsViewModel::acknowledgeCompletion()
{
    // Checked so that a late acknowledgement cannot replace another state, such as a scan that has
    // started since.
    const ApplicationPermissionsState::Case current = state_.current();
    if (current == ApplicationPermissionsState::Case::completed
        || current == ApplicationPermissionsState::Case::revokeFailed)
        setState(ApplicationPermissionsState::ready());
}

QList<ApplicationPermissionRecord> ApplicationPermissionsViewModel::visibleRecords() const
{
    // Spaces around the search are ignored for matching, so " cam " finds "Webcam", and a search
    // of spaces alone filters nothing.
    const QString text = searchText_.trimmed();
    QList<ApplicationPermissionRecord> visible;
    for (const ApplicationPermissionRecord& record : records_) {
        if (record.kind != selectedKind_)
            continue;
        if (!text.isEmpty() && !record.displayName.contains(text, Qt::CaseInsensitive)
            && !record.clientIdentifier.contains(text, Qt::CaseInsensitive))
            continue;
        visible.append(record);
    }
    const bool byDate = sort_ == ApplicationPermissionSort::recentlyChanged;
    // Stable, so records that compare equal keep the order the scanner gave them.
    std::stable_sort(visible.begin(), visible.end(),
                     [byDate](const ApplicationPermissionRecord& a, const ApplicationPermissionRecord& b) {
                         // Equal dates, including two missing ones, fall through to the name.
                         if (byDate && a.lastModified != b.lastModified)
                             return permissionDateIsLater(a.lastModified, b.lastModified);
                         return standardCompare(a.displayName, b.displayName) < 0;
                     });
    return visible;
}

QList<ApplicationPermissionRecord> ApplicationPermissionsViewModel::selectedRecords() const
{
    QList<ApplicationPermissionRecord> selected;
    for (const ApplicationPermissionRecord& record : records_) {
        // Looks at all records, not just the visible ones: a tick set under camera still counts
        // while photos is shown or a search hides the row.
        if (ticks_.contains(record.id()))
            selected.append(record);
    }
    return selected;
}

void ApplicationPermissionsViewModel::setState(ApplicationPermissionsState state)
{
    // Equality covers the payload, so completed with 1 and completed with 2 differ and are
    // signalled.
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void ApplicationPermissionsViewModel::setRecords(QList<ApplicationPermissionRecord> records)
{
    // Whole records are compared, so a changed date alone is enough to signal.
    if (records == records_)
        return;
    records_ = std::move(records);
    Q_EMIT recordsChanged();
}

void ApplicationPermissionsViewModel::clearTicks()
{
    if (ticks_.clear())
        Q_EMIT selectionChanged();
}

} // namespace corvane
