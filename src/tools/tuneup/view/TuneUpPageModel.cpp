/*
 * Binds a TuneUpModel to QML by recomputing whole snapshots of what the pages show and signalling
 * only when a snapshot differs. Model signals lead to refresh() for the start page, refreshRun()
 * for the running and done pages, or tickElapsed() for the running fix's time. Background memory
 * readings go into the model and come back through its memoryChanged signal. User actions take the
 * same way round: they call the model, and its signals redraw the page.
 */
#include "TuneUpPageModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "tools/tuneup/TuneUpQueueRow.h"
#include "ui/LastWordsTogether.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"

#include <QGuiApplication>
#include <QTimer>
#include <QVariant>

#include <cmath>

namespace corvane {

namespace {

TuneUpPageModel::NoteStyle tuneUpPageNoteStyle(TuneUpNoteStyle style)
{
    switch (style) {
    case TuneUpNoteStyle::plain:
        break;
    case TuneUpNoteStyle::greyPill:
        return TuneUpPageModel::GreyPill;
    case TuneUpNoteStyle::amberPill:
        return TuneUpPageModel::AmberPill;
    }
    return TuneUpPageModel::Plain;
}

QList<ValueRowsModel::Row> tuneUpPageGroupRows(const QList<TuneUpStartGroupRow>& groups)
{
    QList<ValueRowsModel::Row> rows;
    for (const TuneUpStartGroupRow& group : groups) {
        // The values are positional: their order must match GroupRole, or QML reads one role's
        // value under another's name.
        rows.append({toString(group.group), group.title, group.subtitleLead, group.subtitleLevel, group.subtitleTail,
                     int(group.tickState), group.isBlocked, group.count, group.helperButtonTitle,
                     group.tickAccessibilityLabel});
    }
    return rows;
}

QList<ValueRowsModel::Row> tuneUpPageFixRows(const QList<TuneUpStartFixRow>& fixes)
{
    QList<ValueRowsModel::Row> rows;
    for (const TuneUpStartFixRow& fix : fixes) {
        // Positional as well, in the order of FixRole; group(fix.fix) supplies the key by which a
        // fix row can be matched to its group row.
        rows.append({toString(fix.fix), toString(group(fix.fix)), fix.title, fix.detail, fix.note,
                     int(tuneUpPageNoteStyle(fix.noteStyle)), fix.isTicked, fix.canRun, fix.hasDivider,
                     fix.accessibilityLabel, fix.accessibilityValue});
    }
    return rows;
}

TuneUpPageModel::TimeColumn tuneUpPageTimeColumn(TuneUpTimeColumn column)
{
    switch (column) {
    case TuneUpTimeColumn::empty:
        break;
    case TuneUpTimeColumn::timer:
        return TuneUpPageModel::Timer;
    case TuneUpTimeColumn::runNow:
        return TuneUpPageModel::RunNow;
    case TuneUpTimeColumn::text:
        return TuneUpPageModel::TimeText;
    }
    return TuneUpPageModel::NoTime;
}

QList<ValueRowsModel::Row> tuneUpPageQueueRows(const QList<TuneUpQueueRow>& queue)
{
    QList<ValueRowsModel::Row> rows;
    for (const TuneUpQueueRow& row : queue) {
        // A status that wraps onto its second line takes two words there at least.
        rows.append({toString(row.fix), row.title, row.outcome ? toString(*row.outcome) : QString(), row.isNow,
                     row.dimmed, lastWordsTogether(row.status), row.help, int(tuneUpPageTimeColumn(row.time)),
                     row.timeText, row.landed, !rows.isEmpty()});
    }
    return rows;
}

QList<ValueRowsModel::Row> tuneUpPageBeforeAfterRows(const QList<TuneUpBeforeAfter>& cards)
{
    QList<ValueRowsModel::Row> rows;
    for (const TuneUpBeforeAfter& card : cards)
        rows.append({card.id, card.title, card.before, card.after, card.good.value_or(QString()), card.detail});
    return rows;
}

} // namespace

TuneUpPageModel::TuneUpPageModel(QObject* parent)
    : QObject(parent)
    , clock_(&Clock::system())
    , memoryTimer_(new QTimer(this))
    , groups_(ValueRowsModel::forRoles<GroupRole>(this))
    , fixes_(ValueRowsModel::forRoles<FixRole>(this))
    , runningRows_(ValueRowsModel::forRoles<QueueRole>(this))
    , doneRows_(ValueRowsModel::forRoles<QueueRole>(this))
    , beforeAfter_(ValueRowsModel::forRoles<BeforeAfterRole>(this))
    , motionScheduler_(timerMotionScheduler(this))
{
    // "tuned 5 minutes ago" stays true while the page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &TuneUpPageModel::refresh);
    memoryTimer_->setObjectName(QStringLiteral("memoryTimer"));
    memoryTimer_->setInterval(memoryIntervalMs);
    connect(memoryTimer_, &QTimer::timeout, this, &TuneUpPageModel::readMemory);
    // The cast gives null under a plain QCoreApplication, which has no application state to
    // follow.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
}

TuneUpPageModel::~TuneUpPageModel()
{
    // The pending tick's callback captures this, so it must not fire after destruction.
    if (cancelTick_)
        cancelTick_();
}

void TuneUpPageModel::setTuneUp(TuneUpModel* tuneUp)
{
    const bool rebound = tuneUp_.rebind(tuneUp, [this](TuneUpModel& model, ViewModelConnections& made) {
        for (auto changed :
             {&TuneUpModel::tickedChanged, &TuneUpModel::memoryChanged, &TuneUpModel::helperStatusChanged,
              &TuneUpModel::helperMessageChanged, &TuneUpModel::lastTunedAtChanged})
            made.append(connect(&model, changed, this, &TuneUpPageModel::refresh));
        // phase() reads the model directly, so its signal is passed on as it comes; both snapshots
        // are then rebuilt.
        made.append(connect(&model, &TuneUpModel::phaseChanged, this, [this] {
            Q_EMIT phaseChanged();
            refresh();
            refreshRun();
        }));
        for (auto changed : {&TuneUpModel::queueChanged, &TuneUpModel::resultsChanged,
                             &TuneUpModel::stopsAfterCurrentChanged, &TuneUpModel::runSecondsChanged})
            made.append(connect(&model, changed, this, &TuneUpPageModel::refreshRun));
        // canFinish depends on whether a fix is current, and the elapsed time has to start over
        // for the next fix or go blank when there is none.
        made.append(connect(&model, &TuneUpModel::currentChanged, this, [this] {
            refreshRun();
            tickElapsed();
        }));
    });
    if (!rebound)
        return;
    // Listeners read tuneUp() when this arrives, as TuneUpJustNowState does, so it must follow the
    // rebinding.
    Q_EMIT tuneUpChanged();
    Q_EMIT phaseChanged();
    refresh();
    refreshRun();
    tickElapsed();
    // The page may be shown before or after it gets its model. Whichever of setTuneUp() and
    // setShown() completes the pair makes the first status request and memory reading.
    if (shown_ && tuneUp) {
        tuneUp->refreshHelperStatus();
        readMemory();
    }
}

void TuneUpPageModel::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    Q_EMIT shownChanged();
    // With shown_ already updated, this starts the ticking on showing, and on hiding cancels it
    // and blanks the time.
    tickElapsed();
    if (!shown) {
        memoryTimer_->stop();
        return;
    }
    // The timer first fires after a full interval of 5 seconds, so readMemory() is also called
    // directly below.
    memoryTimer_->start();
    // The day may have turned since the page was last drawn.
    refresh();
    if (tuneUp_) {
        tuneUp_->refreshHelperStatus();
        readMemory();
    }
}

void TuneUpPageModel::setClock(Clock* clock)
{
    clock_ = clock ? clock : &Clock::system();
    refresh();
    tickElapsed();
}

void TuneUpPageModel::setMotionScheduler(MotionScheduler scheduler)
{
    // A tick made by the old scheduler must not go on beside the one that tickElapsed() requests
    // from the new scheduler.
    if (cancelTick_) {
        cancelTick_();
        cancelTick_ = nullptr;
    }
    motionScheduler_ = scheduler ? std::move(scheduler) : timerMotionScheduler(this);
    tickElapsed();
}

double TuneUpPageModel::progress() const
{
    // Finishing 2 of 5 fixes gives 0.4; the test keeps an empty queue from dividing by zero.
    return run_.queueCount > 0 ? double(run_.finishedCount) / double(run_.queueCount) : 0.0;
}

QString TuneUpPageModel::phase() const
{
    return phaseName(QVariant::fromValue(tuneUp_ ? tuneUp_->phase() : TuneUpModel::Phase::start));
}

void TuneUpPageModel::toggleGroup(const QString& group)
{
    // The text is the key that tuneUpPageGroupRows() wrote into the row, turned back into its
    // group here.
    if (const std::optional<TuneUpGroup> found = tuneUpGroupFromString(group); found && tuneUp_)
        tuneUp_->toggleGroup(*found);
}

void TuneUpPageModel::toggleFix(const QString& fix)
{
    if (const std::optional<TuneUpFix> found = tuneUpFixFromString(fix); found && tuneUp_)
        tuneUp_->toggle(*found);
}

void TuneUpPageModel::turnOnHelper()
{
    if (tuneUp_)
        tuneUp_->turnOnHelper();
}

void TuneUpPageModel::run()
{
    if (tuneUp_)
        tuneUp_->run();
}

void TuneUpPageModel::stopAfterCurrent()
{
    if (tuneUp_ && tuneUp_->phase() == TuneUpModel::Phase::running)
        tuneUp_->setStopsAfterCurrent(true);
}

void TuneUpPageModel::runAgain(const QString& fix)
{
    if (const std::optional<TuneUpFix> found = tuneUpFixFromString(fix); found && tuneUp_)
        tuneUp_->runAgain(*found);
}

void TuneUpPageModel::backToStart()
{
    if (tuneUp_)
        tuneUp_->backToStart();
}

QString TuneUpPageModel::headerAccessibilityValue(bool isOpen) const
{
    return TuneUpStartTexts::headerAccessibilityValue(isOpen);
}

void TuneUpPageModel::applicationBecameActive()
{
    if (shown_ && tuneUp_)
        tuneUp_->refreshHelperStatus();
}

void TuneUpPageModel::refresh()
{
    // Without a model the default texts stand, which empties both lists and the words.
    TuneUpStartTexts texts;
    if (tuneUp_)
        texts = TuneUpStartTexts::of(*tuneUp_, clock_->now(), QTimeZone::systemTimeZone());
    groups_->setRows(tuneUpPageGroupRows(texts.groups));
    fixes_->setRows(tuneUpPageFixRows(texts.fixes));
    // The comparison covers the group and fix rows too, so a change in one row also emits
    // textsChanged. A minute tick that alters no wording ends here without a signal.
    if (texts == texts_)
        return;
    texts_ = std::move(texts);
    Q_EMIT textsChanged();
}

void TuneUpPageModel::refreshRun()
{
    RunView run;
    QList<TuneUpQueueRow> running;
    QList<TuneUpQueueRow> done;
    if (tuneUp_) {
        run.queueCount = tuneUp_->queueCount();
        run.finishedCount = tuneUp_->finishedCount();
        run.stopsAfterCurrent = tuneUp_->stopsAfterCurrent();
        run.canFinish = !tuneUp_->current().has_value();
        run.done = TuneUpDoneTexts::of(*tuneUp_);
        running = TuneUpQueueRow::of(*tuneUp_, false);
        done = TuneUpQueueRow::of(*tuneUp_, true);
    }
    runningRows_->setRows(tuneUpPageQueueRows(running));
    doneRows_->setRows(tuneUpPageQueueRows(done));
    // The cards are read from run.done, so this has to come before run is moved into run_.
    beforeAfter_->setRows(tuneUpPageBeforeAfterRows(run.done.beforeAfterRows));
    if (run == run_)
        return;
    run_ = std::move(run);
    Q_EMIT runChanged();
}

void TuneUpPageModel::tickElapsed()
{
    // Model signals, showing, a new clock and a new scheduler all lead here. Dropping the pending
    // tick first keeps a single chain of ticks, however often this is called.
    if (cancelTick_) {
        cancelTick_();
        cancelTick_ = nullptr;
    }
    QString text;
    // When one of these is missing, no further tick is requested and the text becomes empty, which
    // ends the chain.
    if (shown_ && tuneUp_ && tuneUp_->current() && tuneUp_->currentStartedAt()) {
        const double seconds = double(tuneUp_->currentStartedAt()->msecsTo(clock_->now())) / 1000.0;
        text = elapsedClockText(seconds);
        // Redrawn on each whole second since the fix started.
        const double wait = seconds < 0 ? 1.0 : 1.0 - std::fmod(seconds, 1.0);
        cancelTick_ = motionScheduler_(wait, [this] {
            // This tick has already fired, so its handle is cleared before tickElapsed() could try
            // to cancel it.
            cancelTick_ = nullptr;
            tickElapsed();
        });
    }
    if (text == elapsedText_)
        return;
    elapsedText_ = text;
    Q_EMIT elapsedTextChanged();
}

void TuneUpPageModel::readMemory()
{
    // One reading at a time: a slow one is not queued behind.
    if (!tuneUp_ || readingMemory_)
        return;
    // Set before the work starts, so timer ticks that arrive during a slow reading return at the
    // test above.
    readingMemory_ = true;
    runInBackground<TuneUpMemoryReading>(this, WorkPriority::userInitiated, tuneUp_->memoryReader(),
                                         [this](TuneUpMemoryReading reading) {
                                             // Cleared whether or not a model is still bound; if
                                             // it stayed set, no later reading could start. The
                                             // model is tested again because it may have gone
                                             // while the reading ran.
                                             readingMemory_ = false;
                                             // The model publishes only a reading that differs.
                                             if (tuneUp_)
                                                 tuneUp_->setMemory(reading);
                                         });
}

} // namespace corvane
