/*
 * Drives the scan and the removal of login items and keeps the records and ticks in step with
 * their outcome. The work given to the base class's runners captures the services and plain
 * copies, not the view model; the handlers passed beside it do the changes to the list. Records
 * are matched with removed URLs by standardized path, the same value that serves as their id and
 * tick.
 */
#include "tools/startup/LoginItemsViewModel.h"

#include "cleanup/StandardizedPath.h"
#include "tools/startup/LoginItemError.h"
#include "tools/startup/LoginItemRemoving.h"
#include "tools/startup/LoginItemScanning.h"

#include <memory>
#include <utility>

namespace corvane {

// The property's getter and setter cast between the two enums by number, so both must number their
// cases alike.
static_assert(int(LoginItemsViewModel::SortOption::Location) == int(LoginItemSortOption::location),
              "the sort options in their order");

LoginItemsViewModel::LoginItemsViewModel(std::shared_ptr<const LoginItemScanning> scanner,
                                         std::shared_ptr<const LoginItemRemoving> remover, QObject* parent)
    : StartupItemListViewModel(parent)
    , scanner_(std::move(scanner))
    , remover_(std::move(remover))
{
}

LoginItemsViewModel::~LoginItemsViewModel() = default;

void LoginItemsViewModel::setSortOption(LoginItemSortOption option)
{
    if (option == sortOption_)
        return;
    sortOption_ = option;
    Q_EMIT sortOptionChanged();
}

QFuture<void> LoginItemsViewModel::scan()
{
    // Comes before any change, so a refused scan leaves the ticks and the state as they were.
    if (isBusy())
        return QtFuture::makeReadyFuture();
    tasks().abandon();
    clearTicks();
    setState(LoginItemsViewState::scanning());
    // The work holds its own share of the scanner, which thus lives until the work is done.
    return runScan<QList<LoginItemRecord>>(
        [scanner = scanner_](std::stop_token stop) { return scanner->scan(std::move(stop)); },
        [this](QList<LoginItemRecord> records) { setRecords(std::move(records)); }, LetGo::failureHeard);
}

QFuture<void> LoginItemsViewModel::removeSelected()
{
    const QList<LoginItemRecord> selected = selectedRecords();
    if (selected.isEmpty()) {
        setState(LoginItemsViewState::failed(LoginItemError::noSelection().description(),
                                             LoginItemsViewState::Failure::removing));
        return QtFuture::makeReadyFuture();
    }
    if (isBusy())
        return QtFuture::makeReadyFuture();
    QList<QUrl> urls;
    for (const LoginItemRecord& record : selected)
        urls.append(record.applicationURL);
    // Standardizes as LoginItemRecord::id() does; otherwise a removed URL spelled differently
    // would leave its record listed.
    const auto idsOf = [](const QList<QUrl>& removed) {
        QSet<QString> ids;
        for (const QUrl& url : removed)
            ids.insert(standardizedPath(url));
        return ids;
    };
    // What a failed removal took off all the same; written by the work before its end is heard.
    auto removedBefore = std::make_shared<QList<QUrl>>();
    return runRemoval<QList<QUrl>>(
        [remover = remover_, urls, removedBefore] {
            // A default stop token can never be asked to stop, so a removal that has begun ends
            // with a result or an error. The error is thrown on after its list is copied, so the
            // runner still learns of the failure.
            try {
                return remover->remove(urls, std::stop_token());
            } catch (const LoginItemError& error) {
                *removedBefore = error.removedBefore();
                throw;
            }
        },
        [this, idsOf](const QList<QUrl>& removed) {
            // The count is of distinct paths: two URLs that standardize to one path count once.
            const QSet<QString> removedIDs = idsOf(removed);
            dropRecords(removedIDs);
            return static_cast<int>(removedIDs.size());
        },
        [this, idsOf, removedBefore] { dropRecords(idsOf(*removedBefore)); }, LetGo::failureHeard);
}

void LoginItemsViewModel::toggleSelection(const LoginItemRecord& record)
{
    if (isBusy())
        return;
    toggleTick(record.id());
}

void LoginItemsViewModel::toggleSelectionOf(const QString& recordId)
{
    if (const LoginItemRecord* record = recordOf(records_, recordId))
        toggleSelection(*record);
}

void LoginItemsViewModel::dropRecords(const QSet<QString>& ids)
{
    // A removal that failed before it took anything off ends here and leaves the list untouched.
    if (ids.isEmpty())
        return;
    QList<LoginItemRecord> kept;
    // Read as const, so that looping does not detach a shared list. The kept records stay in their
    // order.
    for (const LoginItemRecord& record : std::as_const(records_)) {
        if (!ids.contains(record.id()))
            kept.append(record);
    }
    setRecords(std::move(kept));
    untick(ids);
}

} // namespace corvane
