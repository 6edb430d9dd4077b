#include "tools/startup/LoginItemsViewModel.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/AppError.h"
#include "tools/startup/LoginItemError.h"
#include "tools/startup/LoginItemRemoving.h"
#include "tools/startup/LoginItemScanning.h"

#include <optional>
#include <utility>

namespace corvane {

static_assert(int(LoginItemsViewModel::SortOption::Location) == int(LoginItemSortOption::location),
              "the sort options in their order");

// How the work of a task failed.
struct LoginItemsViewModel::Failure {
    bool cancelled = false;
    QString error; // the sentence of any other failure
    QList<QUrl> removedBefore; // of a removal that failed part-way
};

template <typename T>
QFuture<void> LoginItemsViewModel::runTask(std::function<T()> work, std::function<void(T)> done,
                                           std::function<void(const Failure&)> failed)
{
    return tasks().start<std::optional<T>>(
        [work = std::move(work), failed = std::move(failed)](const ToolRunLifecycle::Run& run) -> std::optional<T> {
            Failure failure;
            try {
                return work();
            } catch (const CancellationError&) {
                failure.cancelled = true;
            } catch (const LoginItemError& error) {
                failure.error = error.description();
                failure.removedBefore = error.removedBefore();
            } catch (const std::exception&) {
                failure.error = describeCurrentException();
            }
            // The work itself ran to its end, so its failure is still the page's to show.
            run.reportUntilReplaced([failed, failure] { failed(failure); });
            return std::nullopt;
        },
        [done = std::move(done)](std::optional<T> value) {
            if (value)
                done(std::move(*value));
        });
}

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
    if (isBusy())
        return QtFuture::makeReadyFuture();
    tasks().abandon();
    clearTicks();
    setState(LoginItemsViewState::scanning());
    // Letting go of the task does not stop the scan; only the view model's end does.
    return runTask<QList<LoginItemRecord>>([scanner = scanner_, stop = lifetime()] { return scanner->scan(stop); },
                                           [this](QList<LoginItemRecord> records) {
                                               setRecords(std::move(records));
                                               setState(LoginItemsViewState::ready());
                                           },
                                           [this](const Failure& failure) {
                                               setState(failure.cancelled ? settledState()
                                                                          : LoginItemsViewState::failed(failure.error));
                                           });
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
    setState(LoginItemsViewState::removing());
    QList<QUrl> urls;
    for (const LoginItemRecord& record : selected)
        urls.append(record.applicationURL);
    const auto idsOf = [](const QList<QUrl>& removed) {
        QSet<QString> ids;
        for (const QUrl& url : removed)
            ids.insert(standardizedPath(url));
        return ids;
    };
    // A removal that has begun runs to its end, whatever happens to the task.
    return runTask<QList<QUrl>>(
        [remover = remover_, urls] { return remover->remove(urls, std::stop_token()); },
        [this, idsOf](QList<QUrl> removed) {
            const QSet<QString> removedIDs = idsOf(removed);
            dropRecords(removedIDs);
            clearTicks();
            setState(LoginItemsViewState::completed(static_cast<int>(removedIDs.size())));
        },
        [this, idsOf](const Failure& failure) {
            if (failure.cancelled) {
                setState(LoginItemsViewState::ready());
                return;
            }
            // What was taken off before the failure leaves the list, so the failure is not
            // read as nothing having happened.
            dropRecords(idsOf(failure.removedBefore));
            setState(LoginItemsViewState::failed(failure.error, LoginItemsViewState::Failure::removing));
        });
}

void LoginItemsViewModel::toggleSelection(const LoginItemRecord& record)
{
    if (isBusy())
        return;
    toggleTick(record.id());
}

void LoginItemsViewModel::toggleSelectionOf(const QString& recordId)
{
    for (const LoginItemRecord& record : std::as_const(records_)) {
        if (record.id() == recordId) {
            toggleSelection(record);
            return;
        }
    }
}

void LoginItemsViewModel::setRecords(QList<LoginItemRecord> records)
{
    if (records == records_)
        return;
    records_ = std::move(records);
    Q_EMIT recordsChanged();
}

void LoginItemsViewModel::dropRecords(const QSet<QString>& ids)
{
    if (ids.isEmpty())
        return;
    QList<LoginItemRecord> kept;
    for (const LoginItemRecord& record : std::as_const(records_)) {
        if (!ids.contains(record.id()))
            kept.append(record);
    }
    setRecords(std::move(kept));
    untick(ids);
}

} // namespace corvane
