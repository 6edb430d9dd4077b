/*
 * Decides when the footer's mascot is seen, which mood it has and where it looks, and keeps the
 * storage figures beside it. Inputs arrive as setters, signals and delayed work; they change a few
 * fields, and fuzzleVisible(), mood() and lookValue() derive their answers from these at each
 * call. Delayed work goes through the scheduler of the reactions object, with a cancel handle kept
 * per kind of work. Changes to visibility emit visibilityChanged, which is passed on as
 * stateChanged; changes to mood or look alone emit stateChanged directly.
 */
#include "app/shell/StorageFooterModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr double kSettingAwakeSeconds = 4;
constexpr double kFooterLeaveAwakeSeconds = 3;
constexpr double kHopSeconds = 5;
constexpr double kHappySeconds = 4;
constexpr double kIdleWatchSeconds = 1;
// The bound is strict: 37 GB free of 250 is 0.148 and low, 38 of 250 is 0.152 and not.
constexpr double kLowSpaceShare = 0.15;

} // namespace

StorageFooterModel::Sources StorageFooterModel::applicationSources(QObject* context,
                                                                   std::function<double()> secondsSinceInput)
{
    return {FuzzleReactions::applicationSources(context), std::move(secondsSinceInput),
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }};
}

// reactions_ reads its sources from sources_, as the parameter is already moved from by then, so
// sources_ must be declared first.
StorageFooterModel::StorageFooterModel(StorageStatusModel& storage, UserDefaults& defaults, Sources sources,
                                       QObject* parent)
    : QObject(parent)
    , storage_(storage)
    , defaults_(defaults)
    , sources_(std::move(sources))
    , reactions_(new FuzzleReactions(sources_.reactions, FuzzleReactions::DoubleClick::trickOrGrow, this))
{
    showsFuzzle_ = storedShowsFuzzle(defaults_);
    style_ = storedFuzzleStyle(defaults_);
    size_ = storedFuzzleSize(defaults_);
    figures_ = StorageFooterFigures::from(storage_.snapshot());
    lowOnSpace_ = isLowOnSpace();

    connect(this, &StorageFooterModel::visibilityChanged, this, &StorageFooterModel::stateChanged);
    connect(reactions_, &FuzzleReactions::awakeUntilChanged, this, &StorageFooterModel::stateChanged);
    connect(reactions_, &FuzzleReactions::faceChanged, this, &StorageFooterModel::stateChanged);
    connect(&storage_, &StorageStatusModel::snapshotChanged, this, &StorageFooterModel::storageChanged);
    connect(&defaults_, &UserDefaults::valueChanged, this, &StorageFooterModel::storedSettingChanged);
    connect(&SidebarFuzzleSignal::shared(), &SidebarFuzzleSignal::didClean, this, &StorageFooterModel::didClean);

    checkWorry();
    watchIdle();
}

StorageFooterModel::~StorageFooterModel()
{
    // Each pending task captures `this`, so it must not outlive the model.
    for (CancelDelayedWork* work : {&returnTask_, &cheerTask_, &idleTick_, &worryTimer_})
        cancel(*work);
}

// Empties the handle after calling it, so a second cancel does nothing.
void StorageFooterModel::cancel(CancelDelayedWork& work)
{
    if (work)
        work();
    work = {};
}

QString StorageFooterModel::freeText() const
{
    const std::optional<StorageCapacitySnapshot>& snapshot = storage_.snapshot();
    return snapshot ? formatByteCount(snapshot->availableBytes) : QStringLiteral("\u2026");
}

bool StorageFooterModel::isLowOnSpace() const
{
    const std::optional<StorageCapacitySnapshot>& snapshot = storage_.snapshot();
    return snapshot && snapshot->totalBytes > 0
        && double(snapshot->availableBytes) / double(snapshot->totalBytes) < kLowSpaceShare;
}

void StorageFooterModel::storageChanged()
{
    const StorageFooterFigures figures = StorageFooterFigures::from(storage_.snapshot());
    if (!(figures == figures_)) {
        figures_ = figures;
        Q_EMIT figuresChanged();
    }
    const bool low = isLowOnSpace();
    // A worry is considered when the low state flips, not at each reading; one already begun runs
    // out on its timer even if space is freed.
    if (low != lowOnSpace_) {
        lowOnSpace_ = low;
        checkWorry();
    }
}

void StorageFooterModel::storedSettingChanged(const QString& key)
{
    if (key == showsFuzzleKey()) {
        const bool shows = storedShowsFuzzle(defaults_);
        if (shows == showsFuzzle_)
            return;
        showsFuzzle_ = shows;
        Q_EMIT settingsChanged();
        Q_EMIT visibilityChanged();
    } else if (key == fuzzleStyleKey()) {
        const FuzzleStyle style = storedFuzzleStyle(defaults_);
        if (style == style_)
            return;
        style_ = style;
        Q_EMIT settingsChanged();
        // The mascot shows its new style awake; reduced motion drops the poke but not the awake
        // time.
        if (!reduceMotion_)
            reactions_->poke();
        reactions_->keepAwake(kSettingAwakeSeconds);
    } else if (key == fuzzleSizeKey()) {
        const FuzzleSize size = storedFuzzleSize(defaults_);
        if (size == size_)
            return;
        size_ = size;
        // Set before shownSizeChanged so that its receivers can already tell whether to animate.
        animatesSize_ = !reduceMotion_;
        if (!reduceMotion_) {
            reactions_->poke();
            reactions_->keepAwake(kSettingAwakeSeconds);
        }
        Q_EMIT shownSizeChanged();
    }
}

bool StorageFooterModel::isAway() const
{
    return !pointer_ && !sidebarHovered_ && idle_ == Idle::gone;
}

bool StorageFooterModel::fuzzleVisible() const
{
    // Hopping is shown even to an idle user, but a working tool or a pending return still hides
    // it.
    return showsFuzzle_ && !busy_ && !returnAt_ && (!isAway() || cheer_ == SidebarFuzzle::Mood::Hopping);
}

SidebarFuzzle::Mood StorageFooterModel::mood() const
{
    using Mood = SidebarFuzzle::Mood;
    // Order decides between moods that hold at once: hopping wins over hover, hover over happy,
    // and happy over worry.
    if (cheer_ == Mood::Hopping)
        return Mood::Hopping;
    if (fuzzleHovered_ || reactions_->awakeUntil())
        return Mood::Awake;
    if (cheer_)
        return *cheer_;
    if (worriedUntil_)
        return Mood::Worried;
    return Mood::Asleep;
}

std::optional<QPointF> StorageFooterModel::lookValue() const
{
    if (reactions_->face())
        return reactions_->face()->look;
    if (!pointer_ || mood() != SidebarFuzzle::Mood::Awake)
        return std::nullopt;
    const QPointF towards = *pointer_ - fuzzleCenter_;
    // Gives a direction of length 1 at most: an offset of (3, 4) becomes (0.6, 0.8), while (0.3,
    // 0.4) stays as it is. The floor of 1 also avoids dividing by zero at the centre.
    return towards / std::max(std::hypot(towards.x(), towards.y()), 1.0);
}

void StorageFooterModel::setReduceMotion(bool reduce)
{
    if (reduce == reduceMotion_)
        return;
    reduceMotion_ = reduce;
    Q_EMIT reduceMotionChanged();
}

void StorageFooterModel::setSidebarHovered(bool hovered)
{
    if (hovered == sidebarHovered_)
        return;
    sidebarHovered_ = hovered;
    Q_EMIT visibilityChanged();
}

void StorageFooterModel::setFuzzleHovered(bool hovered)
{
    if (hovered == fuzzleHovered_)
        return;
    fuzzleHovered_ = hovered;
    if (!hovered)
        reactions_->keepAwake(kFooterLeaveAwakeSeconds);
    Q_EMIT stateChanged();
}

void StorageFooterModel::setPointer(QPointF point)
{
    if (pointer_ == point)
        return;
    pointer_ = point;
    // The pointer's presence counts for isAway() and its place for lookValue().
    Q_EMIT visibilityChanged();
}

void StorageFooterModel::clearPointer()
{
    if (!pointer_)
        return;
    pointer_.reset();
    Q_EMIT visibilityChanged();
}

void StorageFooterModel::setFuzzleCenter(QPointF point)
{
    if (fuzzleCenter_ == point)
        return;
    fuzzleCenter_ = point;
    Q_EMIT stateChanged();
}

void StorageFooterModel::click()
{
    reactions_->click(reduceMotion_ ? FuzzleReactions::Motion::reduced : FuzzleReactions::Motion::full);
}

void StorageFooterModel::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    // cheerWaiting_ is set when a clean was reported and its cheer has not begun, and then picks
    // the delay.
    if (!busy)
        scheduleReturn(cheerWaiting_ ? kReturnAfterCleanSeconds : kReturnAfterWorkSeconds);
    Q_EMIT visibilityChanged();
}

// Drops a cheer in progress and starts afresh: the mascot leaves at once, as a pending return
// hides it, and hops when the return comes due.
void StorageFooterModel::didClean()
{
    cheer_.reset();
    cancel(cheerTask_);
    cheerWaiting_ = true;
    scheduleReturn(kReturnAfterCleanSeconds);
}

// Replaces a pending return, so the latest call sets the time. While returnAt_ is set the mascot
// is hidden.
void StorageFooterModel::scheduleReturn(double seconds)
{
    returnAt_ = now() + seconds;
    cancel(returnTask_);
    returnTask_ = reactions_->scheduler()(std::max(0.0, *returnAt_ - now()), [this] {
        returnTask_ = {};
        returnDue();
    });
    Q_EMIT visibilityChanged();
}

void StorageFooterModel::returnDue()
{
    // While a tool works the mascot stays away; the end of the work schedules the return again.
    if (!returnAt_ || busy_)
        return;
    returnAt_.reset();
    if (cheerWaiting_) {
        cheerWaiting_ = false;
        cheer_ = SidebarFuzzle::Mood::Hopping;
        startCheer();
    } else {
        reactions_->keepAwake(kSettingAwakeSeconds);
    }
    Q_EMIT visibilityChanged();
}

// Hops for 5 seconds, then is happy for 4. The second delay takes over cheerTask_, so one cancel
// stops the cheer in either phase.
void StorageFooterModel::startCheer()
{
    cancel(cheerTask_);
    if (!cheer_)
        return;
    cheerTask_ = reactions_->scheduler()(kHopSeconds, [this] {
        cheer_ = SidebarFuzzle::Mood::Happy;
        Q_EMIT visibilityChanged();
        cheerTask_ = reactions_->scheduler()(kHappySeconds, [this] {
            cheerTask_ = {};
            cheer_.reset();
            Q_EMIT visibilityChanged();
        });
    });
}

void StorageFooterModel::watchIdle()
{
    // With another application in front only the clock moves the count: one wake when the
    // limit comes, none once it has passed, and coming to the front looks again at once.
    double delay = kIdleWatchSeconds;
    if (inactiveSince_ && !sources_.isApplicationActive()) {
        if (idle_ == Idle::gone)
            return;
        // 40 seconds into the inactive stretch the wait is the limit less 40, but never below one
        // second.
        delay = std::max(kIdleWatchSeconds, kIdleLimitSeconds - (now() - *inactiveSince_));
    }
    idleTick_ = reactions_->scheduler()(delay, [this] {
        idleTick_ = {};
        lookAtIdle();
        watchIdle();
    });
}

// In front, idleness is the time since the last input; behind, it is counted from the first look
// that found the application inactive.
void StorageFooterModel::lookAtIdle()
{
    double idleSeconds = 0;
    if (sources_.isApplicationActive()) {
        inactiveSince_.reset();
        idleSeconds = sources_.secondsSinceInput();
    } else {
        if (!inactiveSince_)
            inactiveSince_ = now();
        idleSeconds = now() - *inactiveSince_;
    }
    const Idle idle = idleSeconds >= kIdleLimitSeconds ? Idle::gone : Idle::awake;
    if (idle != idle_) {
        idle_ = idle;
        Q_EMIT visibilityChanged();
    }
}

// Cancels the pending tick first, as watchIdle() would otherwise run a second loop beside it. This
// also restarts a loop that ended once the limit passed in the background.
void StorageFooterModel::applicationBecameActive()
{
    cancel(idleTick_);
    lookAtIdle();
    watchIdle();
    checkWorry();
}

void StorageFooterModel::checkWorry()
{
    // A worry in progress is not extended, and the next may start only when the interval since the
    // start of the last has passed.
    if (!isLowOnSpace() || worriedUntil_)
        return;
    const double current = now();
    if (lastWorry_ && current - *lastWorry_ < kWorryIntervalSeconds)
        return;
    lastWorry_ = current;
    setWorriedUntil(current + kWorrySeconds);
}

void StorageFooterModel::setWorriedUntil(std::optional<double> until)
{
    cancel(worryTimer_);
    worriedUntil_ = until;
    if (until) {
        worryTimer_ = reactions_->scheduler()(std::max(0.0, *until - now()), [this] {
            // The handle must be empty before the call below, which would otherwise cancel the
            // work now running.
            worryTimer_ = {};
            setWorriedUntil(std::nullopt);
        });
    }
    Q_EMIT stateChanged();
}

} // namespace corvane
