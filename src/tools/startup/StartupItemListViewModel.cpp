/*
 * Keeps one half's state, ticks and search, and emits a signal only when the value behind it
 * changed. The state goes through setState(), which the header's task endings use as well. stop()
 * and reset() abandon the task before emptying what it worked on.
 */
#include "tools/startup/StartupItemListViewModel.h"

#include <utility>

namespace corvane {

// stateCase() casts the number across, so a case added to one enum alone, ahead of the last, stops
// the build here.
static_assert(int(StartupItemListViewModel::State::Failed) == int(LoginItemsViewState::Case::failed),
              "the published cases follow the state's own");

StartupItemListViewModel::StartupItemListViewModel(QObject* parent)
    : QObject(parent)
{
}

StartupItemListViewModel::~StartupItemListViewModel() = default;

bool StartupItemListViewModel::isBusy() const
{
    const LoginItemsViewState::Case current = state_.current();
    return current == LoginItemsViewState::Case::scanning || current == LoginItemsViewState::Case::removing;
}

void StartupItemListViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

void StartupItemListViewModel::stop()
{
    tasks_.abandon();
    clearRecords();
    setState(LoginItemsViewState::idle());
}

void StartupItemListViewModel::reset()
{
    // A removal runs to its end once begun, so its task is kept to report the outcome.
    if (state_.current() == LoginItemsViewState::Case::removing)
        return;
    tasks_.abandon();
    clearRecords();
    clearTicks();
    setSearchText(QString());
    setState(LoginItemsViewState::idle());
}

void StartupItemListViewModel::dismissOutcome()
{
    const LoginItemsViewState::Case current = state_.current();
    if (current != LoginItemsViewState::Case::completed && current != LoginItemsViewState::Case::failed)
        return;
    setState(settledState());
}

void StartupItemListViewModel::setState(LoginItemsViewState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

LoginItemsViewState StartupItemListViewModel::settledState() const
{
    // Dismissing a failure with three records still listed gives ready, with none listed idle.
    return recordCount() == 0 ? LoginItemsViewState::idle() : LoginItemsViewState::ready();
}

void StartupItemListViewModel::toggleTick(const QString& id)
{
    if (ticks_.toggle(id))
        Q_EMIT selectionChanged();
}

void StartupItemListViewModel::clearTicks()
{
    if (ticks_.clear())
        Q_EMIT selectionChanged();
}

void StartupItemListViewModel::untick(const QSet<QString>& ids)
{
    if (ticks_.untick(ids))
        Q_EMIT selectionChanged();
}

} // namespace corvane
