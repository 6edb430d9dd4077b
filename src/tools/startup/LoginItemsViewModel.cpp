#include "tools/startup/LoginItemsViewModel.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "tools/startup/LoginItemError.h"
#include "tools/startup/LoginItemRemoving.h"
#include "tools/startup/LoginItemScanning.h"

#include <optional>
#include <utility>

namespace corvane {

static_assert(int(LoginItemsViewModel::State::Failed) == int(LoginItemsViewState::Case::failed),
              "the published cases follow the state's own");
static_assert(int(LoginItemsViewModel::SortOption::Location) == int(LoginItemSortOption::location),
              "the sort options in their order");

// One scan or removal, known by its address: a task the view model no longer holds was
// cancelled or replaced.
struct LoginItemsViewModel::Task {};

// What the work on a worker thread gave: its value, or how it failed.
template <typename T>
struct LoginItemsViewModel::Outcome {
    std::optional<T> value;
    bool cancelled = false;
    QString error; // the sentence of any other failure
    QList<QUrl> removedBefore; // of a removal that failed part-way
};

template <typename T>
QFuture<void> LoginItemsViewModel::inBackground(std::stop_token stop, std::function<T(std::stop_token)> work,
                                                std::function<void(Outcome<T>)> done)
{
    return runInBackgroundTracked<Outcome<T>>(
        this, WorkPriority::userInitiated,
        [stop = std::move(stop), work = std::move(work)] {
            Outcome<T> outcome;
            try {
                outcome.value = work(stop);
            } catch (const CancellationError&) {
                outcome.cancelled = true;
            } catch (const LoginItemError& error) {
                outcome.error = error.description();
                outcome.removedBefore = error.removedBefore();
            } catch (const std::exception&) {
                outcome.error = describeCurrentException();
            }
            return outcome;
        },
        std::move(done));
}

LoginItemsViewModel::LoginItemsViewModel(std::shared_ptr<const LoginItemScanning> scanner,
                                         std::shared_ptr<const LoginItemRemoving> remover, QObject* parent)
    : QObject(parent)
    , scanner_(std::move(scanner))
    , remover_(std::move(remover))
{
}

LoginItemsViewModel::~LoginItemsViewModel()
{
    cancelTask();
    lifetime_.request_stop();
}

bool LoginItemsViewModel::isBusy() const
{
    const LoginItemsViewState::Case current = state_.current();
    return current == LoginItemsViewState::Case::scanning || current == LoginItemsViewState::Case::removing;
}

QList<LoginItemRecord> LoginItemsViewModel::selectedRecords() const
{
    QList<LoginItemRecord> selected;
    for (const LoginItemRecord& record : records_) {
        if (selectedRecordIDs_.contains(record.id()))
            selected.append(record);
    }
    return selected;
}

void LoginItemsViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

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
    cancelTask();
    setSelectedRecordIDs({});
    setState(LoginItemsViewState::scanning());
    auto task = std::make_shared<Task>();
    task_ = task;
    // Letting go of the task does not stop the scan; only the view model's end does.
    return inBackground<QList<LoginItemRecord>>(
        lifetime_.get_token(), [scanner = scanner_](std::stop_token stop) { return scanner->scan(std::move(stop)); },
        [this, task](Outcome<QList<LoginItemRecord>> outcome) {
            if (outcome.value) {
                if (task_ != task)
                    return;
                setRecords(std::move(*outcome.value));
                setState(LoginItemsViewState::ready());
            } else if (failureCounts(task)) {
                setState(outcome.cancelled
                             ? (records_.isEmpty() ? LoginItemsViewState::idle() : LoginItemsViewState::ready())
                             : LoginItemsViewState::failed(outcome.error));
            }
        });
}

QFuture<void> LoginItemsViewModel::removeSelected()
{
    const QList<LoginItemRecord> selected = selectedRecords();
    if (selected.isEmpty()) {
        setState(LoginItemsViewState::failed(LoginItemError::noSelection().description()));
        return QtFuture::makeReadyFuture();
    }
    if (isBusy())
        return QtFuture::makeReadyFuture();
    setState(LoginItemsViewState::removing());
    QList<QUrl> urls;
    for (const LoginItemRecord& record : selected)
        urls.append(record.applicationURL);
    auto task = std::make_shared<Task>();
    task_ = task;
    // A removal that has begun runs to its end, whatever happens to the task.
    return inBackground<QList<QUrl>>(
        std::stop_token(),
        [remover = remover_, urls](std::stop_token stop) { return remover->remove(urls, std::move(stop)); },
        [this, task](Outcome<QList<QUrl>> outcome) {
            if (outcome.value) {
                if (task_ != task)
                    return;
                QSet<QString> removedIDs;
                for (const QUrl& url : std::as_const(*outcome.value))
                    removedIDs.insert(standardizedPath(url));
                dropRecords(removedIDs);
                setSelectedRecordIDs({});
                setState(LoginItemsViewState::completed(static_cast<int>(removedIDs.size())));
            } else if (failureCounts(task)) {
                if (outcome.cancelled) {
                    setState(LoginItemsViewState::ready());
                    return;
                }
                // What was taken off before the failure leaves the list, so the failure is not
                // read as nothing having happened.
                QSet<QString> removedIDs;
                for (const QUrl& url : std::as_const(outcome.removedBefore))
                    removedIDs.insert(standardizedPath(url));
                dropRecords(removedIDs);
                setState(LoginItemsViewState::failed(outcome.error));
            }
        });
}

void LoginItemsViewModel::stop()
{
    cancelTask();
    setRecords({});
    setState(LoginItemsViewState::idle());
}

void LoginItemsViewModel::reset()
{
    if (state_.current() == LoginItemsViewState::Case::removing)
        return;
    cancelTask();
    setRecords({});
    setSelectedRecordIDs({});
    setSearchText(QString());
    setState(LoginItemsViewState::idle());
}

void LoginItemsViewModel::toggleSelection(const LoginItemRecord& record)
{
    if (isBusy())
        return;
    QSet<QString> ids = selectedRecordIDs_;
    const QString id = record.id();
    if (!ids.remove(id))
        ids.insert(id);
    setSelectedRecordIDs(std::move(ids));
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

void LoginItemsViewModel::dismissOutcome()
{
    const LoginItemsViewState::Case current = state_.current();
    if (current != LoginItemsViewState::Case::completed && current != LoginItemsViewState::Case::failed)
        return;
    setState(records_.isEmpty() ? LoginItemsViewState::idle() : LoginItemsViewState::ready());
}

bool LoginItemsViewModel::failureCounts(const std::shared_ptr<Task>& task) const
{
    return task_ == task || task_ == nullptr;
}

void LoginItemsViewModel::cancelTask()
{
    task_.reset();
}

void LoginItemsViewModel::setState(LoginItemsViewState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void LoginItemsViewModel::setRecords(QList<LoginItemRecord> records)
{
    if (records == records_)
        return;
    records_ = std::move(records);
    Q_EMIT recordsChanged();
}

void LoginItemsViewModel::setSelectedRecordIDs(QSet<QString> ids)
{
    if (ids == selectedRecordIDs_)
        return;
    selectedRecordIDs_ = std::move(ids);
    Q_EMIT selectionChanged();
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
    setSelectedRecordIDs(selectedRecordIDs_ - ids);
}

} // namespace corvane
