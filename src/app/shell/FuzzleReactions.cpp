/*
 * Turns clicks on the mascot into pokes, tricks and grows, and tracks how long it stays awake and
 * which face it shows. A click is counted into a series: the first pokes, the second schedules a
 * trick, the third replaces that with a grow. Each performance updates its counts, signals,
 * extends the awake time and may start a chain of timed faces. Three cancel handles own the
 * pending timers, and the clock, scheduler and random source are all injected through Sources.
 */
#include "app/shell/FuzzleReactions.h"

#include <QRandomGenerator>

#include <algorithm>
#include <span>

namespace corvane {

FuzzleReactions::Sources FuzzleReactions::applicationSources(QObject* context)
{
    return {systemMotionClock(), timerMotionScheduler(context),
            [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); }};
}

FuzzleReactions::FuzzleReactions(Sources sources, DoubleClick doubleClick, QObject* parent)
    : QObject(parent)
    , sources_(std::move(sources))
    , doubleClick_(doubleClick)
{
}

// The scheduled callbacks capture this object, so whatever is still pending must be cancelled
// before it goes.
FuzzleReactions::~FuzzleReactions()
{
    for (CancelDelayedWork* cancel : {&sleepTimer_, &pendingDouble_, &faceTask_}) {
        if (*cancel)
            (*cancel)();
    }
}

void FuzzleReactions::click(Motion motion)
{
    const double now = sources_.now();
    // The window slides with each click: it is measured from the previous click, not from the
    // first of the series.
    tapCount_ = lastTap_ && now - *lastTap_ < kClickSeriesSeconds ? tapCount_ + 1 : 1;
    lastTap_ = now;
    if (motion == Motion::reduced) {
        keepAwake(kClickAwakeSeconds);
        return;
    }
    switch (tapCount_) {
    case 1:
        poke();
        keepAwake(kClickAwakeSeconds);
        break;
    case 2:
        keepAwake(kClickAwakeSeconds);
        if (pendingDouble_)
            pendingDouble_();
        // Waits out the series window, because a third click may still turn this double into a
        // triple.
        pendingDouble_ = sources_.schedule(kClickSeriesSeconds, [this] {
            pendingDouble_ = {};
            // One chance in seven of a grow, and only where the mascot allows it; otherwise a
            // trick.
            if (doubleClick_ == DoubleClick::trickOrGrow && sources_.randomBelow(7) == 0)
                performGrow();
            else
                performTrick();
        });
        break;
    case 3:
        if (pendingDouble_) {
            pendingDouble_();
            pendingDouble_ = {};
        }
        performGrow();
        break;
    // Further clicks in the same series do nothing, yet they renew the window, so a new poke needs
    // a pause first.
    default:
        break;
    }
}

namespace {

// Uses each move's enum value as its index, so the values must run from 0 without gaps; moves
// never played stay at 0.
template <typename Move>
QList<int> fuzzleReactionCounts(const QHash<Move, int>& counts, std::span<const Move> moves)
{
    QList<int> byStoredValue(qsizetype(moves.size()), 0);
    for (auto it = counts.begin(); it != counts.end(); ++it)
        byStoredValue[qsizetype(it.key())] = it.value();
    return byStoredValue;
}

} // namespace

QList<int> FuzzleReactions::trickCounts() const
{
    return fuzzleReactionCounts(tricks_, allFuzzleTricks());
}

QList<int> FuzzleReactions::growCounts() const
{
    return fuzzleReactionCounts(grows_, allFuzzleGrows());
}

void FuzzleReactions::keepAwake(double seconds)
{
    // Only ever extends: at time 3, a request for 5 seconds gives 8 and leaves an existing
    // deadline of 10 alone.
    const double until = sources_.now() + seconds;
    if (!awakeUntil_ || *awakeUntil_ < until)
        setAwakeUntil(until);
}

void FuzzleReactions::poke()
{
    ++pokes_;
    Q_EMIT pokesChanged();
}

void FuzzleReactions::setAwakeUntil(std::optional<double> until)
{
    if (awakeUntil_ == until)
        return;
    // The old timer is cancelled before a new one is set, so a single timer matches the current
    // deadline. When it fires it drops its own handle first, so the nested call does not cancel
    // the callback that is running.
    awakeUntil_ = until;
    if (sleepTimer_) {
        sleepTimer_();
        sleepTimer_ = {};
    }
    if (until) {
        sleepTimer_ = sources_.schedule(std::max(0.0, *until - sources_.now()), [this] {
            sleepTimer_ = {};
            setAwakeUntil(std::nullopt);
        });
    }
    Q_EMIT awakeUntilChanged();
}

namespace {

// A uniform choice among the cases other than the last one played.
template <typename Move>
Move chooseOtherThan(std::span<const Move> all, std::optional<Move> last, const std::function<int(int)>& randomBelow)
{
    // With no last move, all cases are candidates. The list needs at least two different moves, so
    // that one remains once the last is left out.
    QList<Move> candidates;
    for (const Move move : all) {
        if (move != last)
            candidates.append(move);
    }
    // Clamped so that an injected random source returning too large or negative a number still
    // picks a valid entry.
    const int index = std::clamp(randomBelow(int(candidates.size())), 0, int(candidates.size()) - 1);
    return candidates[index];
}

} // namespace

void FuzzleReactions::performTrick()
{
    const FuzzleTrick trick = chooseOtherThan(allFuzzleTricks(), lastTrick_, sources_.randomBelow);
    lastTrick_ = trick;
    // Counted before the signal, so a handler that reads the counts already sees this play.
    ++tricks_[trick];
    ++trickRuns_;
    Q_EMIT trickPlayed();
    const FuzzleMove move = fuzzleMove(trick);
    keepAwake(move.keepAwake);
    // A trick without a face leaves a running face alone.
    if (!move.faceSteps.isEmpty())
        playFace(move);
}

void FuzzleReactions::performGrow()
{
    const FuzzleGrow grow = chooseOtherThan(allFuzzleGrows(), lastGrow_, sources_.randomBelow);
    lastGrow_ = grow;
    ++grows_[grow];
    ++growRuns_;
    Q_EMIT growPlayed();
    const FuzzleMove move = fuzzleMove(grow);
    keepAwake(move.keepAwake);
    playFace(move);
}

void FuzzleReactions::playFace(const FuzzleMove& move)
{
    // A new face sequence replaces the running one; its pending step would otherwise break into
    // the new faces.
    if (faceTask_) {
        faceTask_();
        faceTask_ = {};
    }
    playFaceStep(move.faceSteps, 0, move.hold);
}

void FuzzleReactions::playFaceStep(const QList<FuzzleFaceStep>& steps, int index, double hold)
{
    const double previous = index == 0 ? 0 : steps[index - 1].at;
    const bool last = index == steps.size();
    const double wait = (last ? hold : steps[index].at) - previous;
    // Captures the steps by value, since the caller's move is gone by the time a timer fires.
    auto step = [this, steps, index, hold, last] {
        faceTask_ = {};
        if (last) {
            setFace(std::nullopt);
            return;
        }
        setFace(steps[index]);
        playFaceStep(steps, index + 1, hold);
    };
    // A step due at once is shown at once, before anything else is drawn.
    if (wait <= 0)
        step();
    else
        faceTask_ = sources_.schedule(wait, std::move(step));
}

void FuzzleReactions::setFace(std::optional<FuzzleFaceStep> face)
{
    // Equality includes the step's time, so the same eyes at a different `at` still count as a
    // change and signal.
    if (face_ == face)
        return;
    face_ = std::move(face);
    Q_EMIT faceChanged();
}

} // namespace corvane
