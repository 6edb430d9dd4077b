/*
 * Turns the records, states and ticks of two view models into the texts, figures, pills and cards
 * of one page, and passes clicks back to those view models. Their signals drive it: a change of
 * records reads facts_ first and then refreshes, while a change of state or ticks only refreshes,
 * drawing the cards from the facts already kept. Most figures are worked out again on each call,
 * so pageChanged comes last, once the row models are filled. A review runs from startReview
 * through reviewPending_ and loaderHold_ until phase() says "results", when noteReviewEnded stores
 * its count and date.
 */
#include "StartupItemsPageModel.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/FileManagerReveal.h"
#include "platform/apps/RunningApplications.h"
#include "tools/startup/StartupAppCardTexts.h"
#include "tools/startup/StartupItemGrouping.h"
#include "tools/startup/StartupItemsPageTexts.h"
#include "ui/LastScanSummary.h"
#include "ui/LastUsedPhrase.h"
#include "ui/MinuteTick.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QTimer>
#include <QVariant>

#include <utility>

#include <algorithm>

namespace corvane {

namespace {

using ViewCase = LoginItemsViewState::Case;

// Fills in only the functions the caller left empty, so a caller may replace one and keep the
// rest. The zone stays empty on purpose here: it is looked up at each use. The context is handed
// to the default scheduler.
StartupItemsPageModel::Environment startupPageHost(StartupItemsPageModel::Environment given, QObject* context)
{
    if (!given.now)
        given.now = [] { return QDateTime::currentDateTime(); };
    if (!given.lastOpened)
        given.lastOpened = [](const QUrl& url) { return applicationLastOpenedDate(url); };
    if (!given.runningApplicationPaths) {
        given.runningApplicationPaths = [] {
            QStringList paths;
            for (const RunningApplication& application : listRunningApplications())
                paths.append(application.bundlePath);
            return paths;
        };
    }
    if (!given.reveal)
        given.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    if (!given.schedule)
        given.schedule = timerMotionScheduler(context);
    return given;
}

// Read in both directions, by filterName() and by chooseFilter(). A filter without an entry here
// would have an empty name and could not be chosen by name.
constexpr struct {
    StartupItemsPageModel::Filter filter;
    const char16_t* name;
} startupPageFilterNames[] = {
    {StartupItemsPageModel::Filter::all, u"all"},
    {StartupItemsPageModel::Filter::opensAtLogin, u"opensAtLogin"},
    {StartupItemsPageModel::Filter::noApp, u"noApp"},
};

// Judges a whole group, not its rows: under opensAtLogin, an app with one login item and three
// helpers keeps all four rows on its card.
bool startupPageShows(StartupItemsPageModel::Filter filter, const StartupAppGroup& group)
{
    switch (filter) {
    case StartupItemsPageModel::Filter::all:
        break;
    case StartupItemsPageModel::Filter::opensAtLogin:
        return group.loginItem.has_value();
    case StartupItemsPageModel::Filter::noApp:
        return startup_card::isUnlinked(group);
    }
    return true;
}

// An autostart entry that stands for itself is no bundle: it never runs as an app and has no
// last use of its own.
bool startupPageIsBundle(const StartupAppGroup& group)
{
    // The suffix alone decides and no file is opened: "/Applications/Mail.app" is a bundle,
    // "/etc/xdg/autostart/mail.desktop" is not. A group without an address is none either, which
    // lets refreshFacts() dereference applicationURL after this test.
    return group.applicationURL && QFileInfo(group.applicationURL->toLocalFile()).suffix() == QLatin1String("app");
}

// The values carry no names, so they must stand in the order of RowRole, from key to
// accessibilityValue. A field added to one has to be added at the same place in the other.
ValueRowsModel::Row startupPageRowValues(const startup_card::Row& row)
{
    return {row.key,
            row.isLoginItem,
            row.symbol,
            row.title,
            row.subtitle,
            row.tooltip,
            row.revealPath,
            row.isTicked,
            row.isRemovable,
            row.notRemovableReason,
            row.accessibilityLabel,
            row.accessibilityValue};
}

} // namespace

StartupItemsPageModel::StartupItemsPageModel(QObject* parent)
    : StartupItemsPageModel(Environment{}, parent)
{
}

// The QObject base is built before the members, so this can already serve as their parent and as
// the scheduler's context. The facts timer is only set up here; setShown() starts it.
StartupItemsPageModel::StartupItemsPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(startupPageHost(std::move(environment), this))
    , factsTimer_(new QTimer(this))
    , pills_(ValueRowsModel::forRoles<PillRole>(this))
    , cards_(ValueRowsModel::forRoles<CardRole>(this))
{
    factsTimer_->setObjectName(QStringLiteral("factsTimer"));
    factsTimer_->setInterval(factsIntervalMs);
    connect(factsTimer_, &QTimer::timeout, this, [this] {
        refreshFacts();
        refreshCards();
    });
    // Under a plain QCoreApplication, or with no application at all, the cast gives null and the
    // page simply does not hear of activation.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
    // The tag tells the age of the last review, so it can go out of date with no stored value
    // changing.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &StartupItemsPageModel::idleTagChanged);
    // Fills the pills and cards once before anything is connected to the page. With no view models
    // set, both lists are empty and the phase is "start".
    refresh();
}

StartupItemsPageModel::~StartupItemsPageModel() = default;

void StartupItemsPageModel::setDefaults(UserDefaults* defaults)
{
    if (defaults == defaults_)
        return;
    // Disconnecting the empty connection of the first call does nothing. Without this step, the
    // defaults replaced would go on changing the tag.
    disconnect(defaultsConnection_);
    defaults_ = defaults;
    if (defaults_) {
        defaultsConnection_ = connect(defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
            if (key == lastScanDateKey() || key == lastScanItemsKey())
                Q_EMIT idleTagChanged();
        });
    }
    Q_EMIT idleTagChanged();
}

// The view model is held through a QPointer and not owned: if it is destroyed, the page reads it
// as absent, with no records and an idle state.
void StartupItemsPageModel::setLoginItems(LoginItemsViewModel* viewModel)
{
    if (viewModel == loginItems_)
        return;
    loginItems_ = viewModel;
    watchViewModels();
    Q_EMIT viewModelsChanged();
    // The new view model may hold records already, and no recordsChanged will come for those, so
    // they are taken in here.
    recordsDidChange();
}

void StartupItemsPageModel::setBackgroundItems(BackgroundItemsViewModel* viewModel)
{
    if (viewModel == backgroundItems_)
        return;
    backgroundItems_ = viewModel;
    watchViewModels();
    Q_EMIT viewModelsChanged();
    recordsDidChange();
}

void StartupItemsPageModel::watchViewModels()
{
    // Both are connected afresh, so a view model that was replaced is no longer heard.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    if (loginItems_) {
        using VM = LoginItemsViewModel;
        // Only a change of records takes the way that reads the running apps and last-opened dates
        // again. State and selection go straight to refresh(), so ticking a row costs no such
        // reading.
        connections_ << connect(loginItems_, &VM::recordsChanged, this, &StartupItemsPageModel::recordsDidChange);
        connections_ << connect(loginItems_, &VM::stateChanged, this, &StartupItemsPageModel::refresh);
        connections_ << connect(loginItems_, &VM::selectionChanged, this, &StartupItemsPageModel::refresh);
    }
    if (backgroundItems_) {
        using VM = BackgroundItemsViewModel;
        connections_ << connect(backgroundItems_, &VM::recordsChanged, this, &StartupItemsPageModel::recordsDidChange);
        connections_ << connect(backgroundItems_, &VM::stateChanged, this, &StartupItemsPageModel::refresh);
        connections_ << connect(backgroundItems_, &VM::selectionChanged, this, &StartupItemsPageModel::refresh);
        // The helper's status decides the bar's first line and its button, and only the background
        // items depend on it.
        connections_ << connect(backgroundItems_, &VM::helperStatusChanged, this, &StartupItemsPageModel::refresh);
    }
}

void StartupItemsPageModel::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    Q_EMIT shownChanged();
    if (!shown) {
        // While hidden, the facts are no longer read by the clock, but a change of records still
        // reads them.
        factsTimer_->stop();
        return;
    }
    factsTimer_->start();
    // The timer first fires a full interval after its start, so the facts are read at once;
    // otherwise the page would open with those from before it was hidden.
    refreshFacts();
    refreshCards();
}

QString StartupItemsPageModel::filterName() const
{
    for (const auto& entry : startupPageFilterNames) {
        if (entry.filter == filter_)
            return QString::fromUtf16(entry.name);
    }
    return {};
}

void StartupItemsPageModel::setConfirmsRemoval(bool confirms)
{
    if (confirms == confirmsRemoval_)
        return;
    confirmsRemoval_ = confirms;
    Q_EMIT pageChanged();
}

void StartupItemsPageModel::setConfirmsHelperEnable(bool confirms)
{
    if (confirms == confirmsHelperEnable_)
        return;
    confirmsHelperEnable_ = confirms;
    Q_EMIT pageChanged();
}

// The order of the tests matters. One half still scanning, or the hold, covers whatever the other
// half has reached; "start" needs both halves idle and nothing listed; a failure comes next, and
// everything else, a removal under way included, falls through to "results" when there is no
// failure message.
QString StartupItemsPageModel::phase() const
{
    const LoginItemsViewState login = loginState();
    const LoginItemsViewState background = backgroundState();
    if (loaderHold_ || login.current() == ViewCase::scanning || background.current() == ViewCase::scanning)
        return QStringLiteral("scanning");
    if (login.current() == ViewCase::idle && background.current() == ViewCase::idle && total() == 0)
        return QStringLiteral("start");
    if (startup_page::failureMessage(login, background, total() == 0))
        return QStringLiteral("failed");
    return QStringLiteral("results");
}

QString StartupItemsPageModel::idleTag() const
{
    if (!defaults_)
        return QStringLiteral("never checked");
    return lastScanCountSummary(*defaults_, lastScanDateKey(), lastScanItemsKey(), QStringLiteral("item"),
                                environment_.now(), environment_.zone.value_or(QTimeZone::systemTimeZone()));
}

// The stored date alone decides; the stored count plays no part.
QString StartupItemsPageModel::folderValue() const
{
    return defaults_ && defaults_->dateValue(lastScanDateKey()) ? QStringLiteral("Reviewed")
                                                                : QStringLiteral("Not reviewed");
}

QString StartupItemsPageModel::failureMessage() const
{
    return startup_page::failureMessage(loginState(), backgroundState(), total() == 0).value_or(QString());
}

QString StartupItemsPageModel::readErrorLine() const
{
    return startup_page::readErrorLine(loginState(), backgroundState());
}

int StartupItemsPageModel::loginCount() const
{
    return loginItems_ ? loginItems_->recordCount() : 0;
}

int StartupItemsPageModel::helperCount() const
{
    return backgroundItems_ ? backgroundItems_->recordCount() : 0;
}

int StartupItemsPageModel::turnedOffCount() const
{
    if (!backgroundItems_)
        return 0;
    const QList<BackgroundItemRecord>& records = backgroundItems_->records();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const BackgroundItemRecord& record) { return record.isTurnedOff(); }));
}

// Stops at the first unlinked group and counts its helpers, so the figure relies on the grouping
// putting all helpers without an app into one group. With no such group it is 0.
int StartupItemsPageModel::unlinkedCount() const
{
    for (const StartupAppGroup& group : groups()) {
        if (startup_card::isUnlinked(group))
            return static_cast<int>(group.helpers.size());
    }
    return 0;
}

QString StartupItemsPageModel::headlineLead() const
{
    // What is turned off is listed but does not start.
    return total() >= 1 ? startup_page::headlineLead(total() - turnedOffCount()) : QString();
}

QString StartupItemsPageModel::headlineAccent() const
{
    return startup_page::headlineAccent();
}

QString StartupItemsPageModel::summary() const
{
    // Helpers that are turned off are taken out of the helper count and told apart: 2 login items
    // and 5 helpers, 1 of them off, give summary(2, 4, 1).
    const int off = turnedOffCount();
    return total() >= 1 ? startup_page::summary(loginCount(), helperCount() - off, off) : QString();
}

int StartupItemsPageModel::loginSelected() const
{
    return loginItems_ ? static_cast<int>(loginItems_->selectedRecordIDs().size()) : 0;
}

int StartupItemsPageModel::helperSelected() const
{
    return backgroundItems_ ? static_cast<int>(backgroundItems_->selectedRecordIDs().size()) : 0;
}

bool StartupItemsPageModel::isRemoving() const
{
    // One half removing is enough. The ticks of both halves and the bar's button are then locked
    // until both are through.
    return loginState().current() == ViewCase::removing || backgroundState().current() == ViewCase::removing;
}

// Ticked login items alone never need the helper. A true result also means that backgroundItems_
// is set, and the callers below dereference it on the strength of that.
bool StartupItemsPageModel::needsHelper() const
{
    return helperSelected() >= 1 && backgroundItems_
        && backgroundItems_->helperStatus() != MaintenanceHelperStatus::enabled;
}

QString StartupItemsPageModel::barFirstLine() const
{
    return needsHelper() ? startup_page::helperStatusText(backgroundItems_->helperStatus())
                         : startup_page::removalNote();
}

QString StartupItemsPageModel::barSecondLine() const
{
    return QStringLiteral("You can add login items back in System Settings \u203A General \u203A Login Items.");
}

QString StartupItemsPageModel::selectedText() const
{
    return selectedCount() >= 1 ? startup_page::selectedText(selectedCount()) : QString();
}

QString StartupItemsPageModel::actionTitle() const
{
    if (needsHelper())
        return startup_page::helperButton(backgroundItems_->helperStatus()).title;
    return startup_page::removeButtonTitle(selectedCount());
}

bool StartupItemsPageModel::actionEnabled() const
{
    if (isRemoving())
        return false;
    // Here at least one helper is ticked, since needsHelper() asks for it, so only the status
    // matters: the button is dead when its status offers no action.
    if (needsHelper())
        return startup_page::helperButton(backgroundItems_->helperStatus()).action != startup_page::HelperAction::none;
    return selectedCount() >= 1;
}

QString StartupItemsPageModel::removalTitle() const
{
    return startup_page::removalTitle(selectedCount());
}

QString StartupItemsPageModel::removalMessage() const
{
    return startup_page::removalMessage(loginSelected(), helperSelected());
}

bool StartupItemsPageModel::showsResult() const
{
    // When one half completes while the other is still removing, the result waits, so the overlay
    // comes once with the count of both.
    return !isRemoving()
        && (loginState().current() == ViewCase::completed || backgroundState().current() == ViewCase::completed);
}

QString StartupItemsPageModel::resultText() const
{
    return startup_page::resultText(removedCount_);
}

void StartupItemsPageModel::startReview()
{
    // A review needs both halves; with one missing, nothing starts and no hold is set.
    if (!loginItems_ || !backgroundItems_)
        return;
    reviewPending_ = true;
    // The fresh id ties the hold to this review. If review A starts at 0 s and B at 1 s, A's wait
    // ends at 2.4 s, finds B's id and leaves it; B's own wait clears the hold at 3.4 s.
    const QUuid hold = QUuid::createUuid();
    // Set before the scans begin, so that a scan ending at once can neither show its results early
    // nor end the review: while held, phase() stays "scanning".
    setLoaderHold(hold);
    (void)loginItems_->scan();
    (void)backgroundItems_->scan();
    // Only the latest review's hold is cleared by its own wait; an earlier wait finds another.
    (void)environment_.schedule(std::chrono::duration<double>(scanningHold).count(), [this, hold] {
        if (loaderHold_ == hold)
            setLoaderHold(std::nullopt);
    });
}

void StartupItemsPageModel::stopReview()
{
    // A stopped review read nothing to the end.
    reviewPending_ = false;
    // reviewPending_ has to be false by now. Dropping the hold asks noteReviewEnded(), and if both
    // scans had finished under the hold, the stopped review would be stored as a completed one.
    setLoaderHold(std::nullopt);
    // Stop ends the reading only: a removal under way may have taken items off already, so it
    // runs on to its outcome.
    if (loginItems_ && loginItems_->stateCase() != StartupItemListViewModel::State::Removing)
        loginItems_->stop();
    if (backgroundItems_ && backgroundItems_->stateCase() != StartupItemListViewModel::State::Removing)
        backgroundItems_->stop();
}

void StartupItemsPageModel::startOver()
{
    // Cleared before the hold for the same reason as in stopReview(). Unlike there, both halves
    // are reset whatever they are doing.
    reviewPending_ = false;
    setLoaderHold(std::nullopt);
    if (loginItems_)
        loginItems_->reset();
    if (backgroundItems_)
        backgroundItems_->reset();
    setFilter(Filter::all);
}

// Names are compared exactly; one that is not in the table matches nothing and leaves the filter
// as it is.
void StartupItemsPageModel::chooseFilter(const QString& filter)
{
    for (const auto& entry : startupPageFilterNames) {
        if (filter == QStringView(entry.name))
            setFilter(entry.filter);
    }
}

void StartupItemsPageModel::toggleLogin(const QString& recordId)
{
    if (loginItems_ && !isRemoving())
        loginItems_->toggleSelectionOf(recordId);
}

void StartupItemsPageModel::toggleHelper(const QString& recordId)
{
    if (backgroundItems_ && !isRemoving())
        backgroundItems_->toggleSelectionOf(recordId);
}

void StartupItemsPageModel::pressAction()
{
    if (!actionEnabled())
        return;
    // With the helper in place, or not needed, the button only opens the prompt; the removal
    // itself waits for confirmRemoval().
    if (!needsHelper()) {
        setConfirmsRemoval(true);
        return;
    }
    switch (startup_page::helperButton(backgroundItems_->helperStatus()).action) {
    case startup_page::HelperAction::allow:
        setConfirmsHelperEnable(true);
        break;
    case startup_page::HelperAction::approve:
        (void)backgroundItems_->approveHelper();
        break;
    // Not reached in practice, as actionEnabled() has already turned this case away; it keeps the
    // switch complete.
    case startup_page::HelperAction::none:
        break;
    }
}

void StartupItemsPageModel::confirmRemoval()
{
    setConfirmsRemoval(false);
    // Both answers are taken before either removal starts, so what the first call changes cannot
    // decide whether the second one runs.
    const bool login = loginSelected() >= 1;
    const bool helpers = helperSelected() >= 1;
    if (login && loginItems_)
        (void)loginItems_->removeSelected();
    if (helpers && backgroundItems_)
        (void)backgroundItems_->removeSelected();
}

void StartupItemsPageModel::confirmHelperEnable()
{
    setConfirmsHelperEnable(false);
    if (backgroundItems_)
        (void)backgroundItems_->turnOnHelper();
}

void StartupItemsPageModel::dismissResult()
{
    // Only what completed is acknowledged: a removal that failed beside it keeps its sentence
    // in the error line rather than vanishing with the overlay.
    if (loginItems_ && loginState().current() == ViewCase::completed)
        loginItems_->dismissOutcome();
    if (backgroundItems_ && backgroundState().current() == ViewCase::completed)
        backgroundItems_->dismissOutcome();
}

void StartupItemsPageModel::reveal(const QString& path)
{
    if (!path.isEmpty())
        environment_.reveal({path});
}

void StartupItemsPageModel::refreshHelperStatus()
{
    if (backgroundItems_)
        backgroundItems_->refreshHelperStatus();
}

void StartupItemsPageModel::applicationBecameActive()
{
    if (shown_)
        refreshHelperStatus();
}

// The facts come first because refresh() draws the cards from them; the other way round, a newly
// listed app would appear as not running until the next reading.
void StartupItemsPageModel::recordsDidChange()
{
    refreshFacts();
    refresh();
}

void StartupItemsPageModel::refresh()
{
    // The count is renewed only while a result shows and otherwise keeps its last value. Only
    // completed halves add to it: 2 login items removed beside a failed helper removal give 2, and
    // 2 beside 3 helpers removed give 5.
    if (showsResult()) {
        int count = 0;
        if (loginState().current() == ViewCase::completed)
            count += loginState().count();
        if (backgroundState().current() == ViewCase::completed)
            count += backgroundState().count();
        removedCount_ = count;
    }
    // A state change may be the one that ends the review, so this is asked at each refresh; it
    // does nothing when no review is pending.
    noteReviewEnded();
    refreshPills();
    refreshCards();
    Q_EMIT pageChanged();
}

void StartupItemsPageModel::refreshFacts()
{
    QHash<QString, AppFacts> facts;
    const QList<StartupAppGroup> all = groups();
    bool anyBundle = false;
    for (const StartupAppGroup& group : all)
        anyBundle = anyBundle || startupPageIsBundle(group);
    // Listing the running applications is skipped when no group could use the answer, which
    // matters for something done every second.
    if (anyBundle) {
        QSet<QString> running;
        for (const QString& path : environment_.runningApplicationPaths())
            running.insert(standardizedPath(path));
        // Read once for the whole pass, so all cards measure their last use from the same moment
        // and in the same zone.
        const QDateTime now = environment_.now();
        const QTimeZone zone = environment_.zone.value_or(QTimeZone::systemTimeZone());
        for (const StartupAppGroup& group : all) {
            if (!startupPageIsBundle(group))
                continue;
            AppFacts fact;
            // Both sides are brought to the standardized form; compared as given, two spellings of
            // one path would make a running app look closed.
            fact.isRunning = running.contains(standardizedPath(*group.applicationURL));
            // A running app needs no last-use phrase, so its date is not looked up.
            if (!fact.isRunning)
                fact.lastUsedPhrase = lastUsedPhrase(environment_.lastOpened(*group.applicationURL), now, zone);
            facts.insert(group.id, fact);
        }
    }
    // Replaced as a whole, so the facts of groups no longer listed go with it.
    facts_ = std::move(facts);
}

void StartupItemsPageModel::refreshCards()
{
    // Stands in for a missing view model's ticks. It is a named object so that the references
    // below stay valid to the end of the method.
    const QSet<QString> noTicks;
    const QSet<QString>& loginTicks = loginItems_ ? loginItems_->selectedRecordIDs() : noTicks;
    const QSet<QString>& helperTicks = backgroundItems_ ? backgroundItems_->selectedRecordIDs() : noTicks;
    QList<ValueRowsModel::Row> cards;
    QHash<QString, ValueRowsModel*> rowModels;
    for (const StartupAppGroup& group : groups()) {
        // A group the filter hides is passed over before its row model is claimed, so that model
        // is let go below and a new one is made when the group shows again.
        if (!startupPageShows(filter_, group))
            continue;
        // A group without facts, such as one that is no bundle, gets the defaults: not running and
        // no phrase.
        const AppFacts fact = facts_.value(group.id);
        // Taking the model out of cardRows_ both keeps it for its card and marks it as used: what
        // is left there after the loop belongs to no card.
        ValueRowsModel* rowModel = cardRows_.take(group.id);
        if (!rowModel)
            rowModel = ValueRowsModel::forRoles<RowRole>(this);
        QList<ValueRowsModel::Row> rows;
        for (const startup_card::Row& row : startup_card::rows(group, loginTicks, helperTicks))
            rows.append(startupPageRowValues(row));
        rowModel->setRows(std::move(rows));
        rowModels.insert(group.id, rowModel);
        // The values follow the order of CardRole, as in startupPageRowValues(), with the row
        // model last.
        cards.append({group.id, group.name, group.applicationURL ? group.applicationURL->toString() : QString(),
                      group.bundleIdentifier.value_or(QString()), startup_card::isUnlinked(group),
                      startup_card::fallbackSymbol(group),
                      startup_card::subtitle(group, fact.isRunning, fact.lastUsedPhrase),
                      QVariant::fromValue<QObject*>(rowModel)});
    }
    // The cards of what is no longer shown let go of their rows first.
    const QHash<QString, ValueRowsModel*> gone = std::exchange(cardRows_, std::move(rowModels));
    cards_->setRows(std::move(cards));
    // The row models are deleted only after cards_ has dropped them, and then by the event loop,
    // so a view still handling the change does not meet a destroyed model.
    for (ValueRowsModel* rowModel : gone)
        rowModel->deleteLater();
}

void StartupItemsPageModel::refreshPills()
{
    QList<ValueRowsModel::Row> pills;
    // Every pill counts items, the rows its cards list, as the headline counts them: a card
    // holds an app's login item and all its helpers.
    if (total() >= 1) {
        pills.append({QStringLiteral("all"), QStringLiteral("All"), total(), filter_ == Filter::all});
        pills.append({QStringLiteral("opensAtLogin"), QStringLiteral("Opens at login"), loginCount(),
                      filter_ == Filter::opensAtLogin});
        // This pill appears only when it has something to count, while the two before it stand
        // whenever anything is listed, even at 0. The values follow the order of PillRole.
        if (const int unlinked = unlinkedCount(); unlinked >= 1)
            pills.append({QStringLiteral("noApp"), QStringLiteral("No app found"), unlinked, filter_ == Filter::noApp});
    }
    pills_->setRows(std::move(pills));
}

void StartupItemsPageModel::setFilter(Filter filter)
{
    // Choosing the current filter again does nothing, so startOver() cannot count on a refresh
    // from here; that comes from the view models' own signals.
    if (filter == filter_)
        return;
    filter_ = filter;
    refresh();
}

void StartupItemsPageModel::setLoaderHold(std::optional<QUuid> hold)
{
    if (hold == loaderHold_)
        return;
    loaderHold_ = hold;
    // Both scans may have finished under the hold. No further state change would come then, and
    // the review would never be stored if dropping the hold did not ask here.
    noteReviewEnded();
    Q_EMIT pageChanged();
}

void StartupItemsPageModel::noteReviewEnded()
{
    // Only "results" ends a review. A failed one stays pending and stores nothing, so the tag
    // keeps telling of the last review that came through.
    if (!reviewPending_ || phase() != QLatin1String("results"))
        return;
    // Cleared before the values are written, so one review is stored once. Without defaults it is
    // cleared too, and defaults set later do not receive it.
    reviewPending_ = false;
    if (!defaults_)
        return;
    // The total includes helpers that are turned off, unlike the headline.
    defaults_->setValue(lastScanItemsKey(), static_cast<qint64>(total()));
    defaults_->setValue(lastScanDateKey(), environment_.now());
    Q_EMIT idleTagChanged();
}

// Grouped anew on each call and kept nowhere, so it cannot lag behind the records. One missing
// half counts as an empty list.
QList<StartupAppGroup> StartupItemsPageModel::groups() const
{
    return StartupItemGrouping::groups(loginItems_ ? loginItems_->records() : QList<LoginItemRecord>(),
                                       backgroundItems_ ? backgroundItems_->records() : QList<BackgroundItemRecord>());
}

// A missing view model reads as idle, which lets phase() and the other callers do without a null
// check of their own.
LoginItemsViewState StartupItemsPageModel::loginState() const
{
    return loginItems_ ? loginItems_->state() : LoginItemsViewState::idle();
}

LoginItemsViewState StartupItemsPageModel::backgroundState() const
{
    return backgroundItems_ ? backgroundItems_->state() : LoginItemsViewState::idle();
}

} // namespace corvane
