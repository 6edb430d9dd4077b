/*
 * Drives the bubble drawing of a folder and the move to the next one. Changed inputs are gathered
 * into one deferred apply, which replaces the current layer in place, presents a first one, or
 * starts a transition that keeps the old layer as outgoing for a while. Fields come from the
 * shared cache or from environment_.layout, whose answer counts only while its task number is
 * current. A layer enters in two beats: a start pose without animation, then the resting pose with
 * it one turn later.
 */
#include "tools/veviroduz/view/SpaceMapBubblesState.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "tools/veviroduz/view/SpaceMapBubbleLayoutCache.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr double bubblesSmallestSide = 80;
constexpr double bubblesDropDelay = 0.6;
// The hint's line and its margin, and the shadow a disc casts down past its edge.
constexpr double kHintRoom = 56;

// Magnifies the drawing around the focus disc and moves that disc to the middle. In 800 by 600, a
// radius of 100 at (200, 150) gives 800 / 200 * 1.15 = 4.6 and an offset of (200, 150); the factor
// stops at 9. Both sides must be non-zero, which apply's size check ensures.
SpaceMapBubblePose bubblesBlownUpPose(const SpaceMapBubbleCircle& focus, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    const double diameter = 2 * focus.radius;
    return {std::min(std::max(w, h) / std::max(diameter, 1.0) * 1.15, 9.0), QPointF(focus.x / w, focus.y / h),
            QPointF(w / 2 - focus.x, h / 2 - focus.y), 0};
}

// The reverse: the whole drawing shrinks to about the size of the focus disc and sits over it. The
// same disc in 800 by 600 gives 200 / 600, about 0.33, and an offset of (-200, -150); the factor
// never drops below 0.08.
SpaceMapBubblePose bubblesShrunkPose(const SpaceMapBubbleCircle& focus, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    return {std::max(2 * focus.radius / std::min(w, h), 0.08), QPointF(0.5, 0.5),
            QPointF(focus.x - w / 2, focus.y - h / 2), 0};
}

// Used when no disc stands for the folder; in 800 by 600 it is centred with a radius of 96.
SpaceMapBubbleCircle bubblesMiddleCircle(QSizeF size)
{
    return {size.width() / 2, size.height() / 2, 0.16 * std::min(size.width(), size.height())};
}

void runBubbleLayoutInBackground(QObject* context, std::vector<double> weights, QRectF rect, QSizeF size,
                                 std::function<void(BubbleField)> done)
{
    runInBackground<BubbleField>(
        context, WorkPriority::userInitiated,
        [weights = std::move(weights), rect, size] { return BubbleField(weights, rect, size); }, std::move(done));
}

} // namespace

// Keeps the slices' order, which counts both in apply's comparison and in the cache key.
QStringList SpaceMapBubbleLayer::ids() const
{
    QStringList list;
    for (const SpaceMapSliceValue& slice : slices)
        list << slice.id();
    return list;
}

// Finds the disc of the target or of a folder above it; the first match wins. For the target
// Library/Caches, a slice at Library matches but one at Lib does not, because the slash is part of
// the test. Slices without a source item are passed over.
SpaceMapBubbleCircle SpaceMapBubbleLayer::focusCircle(const QString& target, QSizeF size) const
{
    const qsizetype count = std::min(slices.size(), qsizetype(field.bodies.size()));
    for (qsizetype index = 0; index < count; ++index) {
        const std::optional<VevirOduzItem>& item = slices[index].sourceItem();
        if (!item)
            continue;
        const QString& path = item->relativePath;
        if (path == target || target.startsWith(path + QLatin1Char('/'))) {
            const BubbleField::Body& body = field.bodies[std::size_t(index)];
            return {body.x, body.y, body.radius};
        }
    }
    return bubblesMiddleCircle(size);
}

SpaceMapBubblesState::SpaceMapBubblesState(QObject* parent)
    : SpaceMapBubblesState(Environment{}, parent)
{
}

SpaceMapBubblesState::SpaceMapBubblesState(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , currentDiscs_(ValueRowsModel::forRoles<DiscRole>(this))
    , outgoingDiscs_(ValueRowsModel::forRoles<DiscRole>(this))
{
    // Whatever the caller left empty in the environment gets the real timer or the background
    // layout.
    if (!environment_.schedule)
        environment_.schedule = timerMotionScheduler(this);
    if (!environment_.layout)
        environment_.layout = runBubbleLayoutInBackground;
    // First, so the discs are in place before anything else hears of the change.
    connect(this, &SpaceMapBubblesState::currentChanged, this,
            [this] { showDiscs(currentDiscs_, current_, currentDiscsId_); });
    connect(this, &SpaceMapBubblesState::outgoingChanged, this,
            [this] { showDiscs(outgoingDiscs_, outgoing_, outgoingDiscsId_); });
}

void SpaceMapBubblesState::setPath(const QString& path)
{
    if (path_ == path)
        return;
    path_ = path;
    inputChanged();
}

void SpaceMapBubblesState::setLoading(bool loading)
{
    if (isLoading_ == loading)
        return;
    isLoading_ = loading;
    inputChanged();
}

void SpaceMapBubblesState::setSlices(const QList<SpaceMapSliceValue>& slices)
{
    // Not compared here: the deferred step compares the ids along with the other inputs and skips
    // apply when nothing differs.
    slices_ = slices;
    inputChanged();
}

void SpaceMapBubblesState::setViewWidth(qreal width)
{
    if (size_.width() == width)
        return;
    size_.setWidth(width);
    inputChanged();
}

void SpaceMapBubblesState::setViewHeight(qreal height)
{
    if (size_.height() == height)
        return;
    size_.setHeight(height);
    inputChanged();
}

void SpaceMapBubblesState::setReduceMotion(bool reduce)
{
    if (reduceMotion_ == reduce)
        return;
    // Not one of the inputs, so no apply is queued; the next transition reads it.
    reduceMotion_ = reduce;
    Q_EMIT reduceMotionChanged();
}

SpaceMapBubblesState::Inputs SpaceMapBubblesState::inputs() const
{
    QStringList ids;
    for (const SpaceMapSliceValue& slice : slices_)
        ids << slice.id();
    return {path_, isLoading_, ids, size_};
}

// The inputs arrive one property at a time; they are reacted to together, once per turn.
void SpaceMapBubblesState::inputChanged()
{
    Q_EMIT inputsChanged();
    if (applyQueued_)
        return;
    applyQueued_ = true;
    nextTurn([this] {
        // Cleared before apply runs, so an input changed from within it queues another turn.
        applyQueued_ = false;
        const Inputs now = inputs();
        // Compared with what was last applied, so a value changed and changed back within one turn
        // does nothing.
        if (applied_ == now)
            return;
        applied_ = now;
        apply(now);
    });
}

void SpaceMapBubblesState::nextTurn(std::function<void()> work)
{
    environment_.schedule(0, std::move(work));
}

void SpaceMapBubblesState::apply(const Inputs& inputs)
{
    // A view this small is not laid out; a later change of size brings another apply.
    if (inputs.size.width() <= bubblesSmallestSide || inputs.size.height() <= bubblesSmallestSide)
        return;
    if (current_ && current_->path == inputs.path) {
        // While the same folder reloads, its present discs stay on screen.
        if (inputs.isLoading)
            return;
        if (current_->ids() == inputs.ids && current_->field.size == inputs.size)
            return;
        requestLayout(inputs.size, [this](SpaceMapBubbleLayer layer) { replaceCurrent(std::move(layer)); });
        return;
    }
    if (!current_) {
        // Nothing to show yet; the apply that follows the end of loading asks for the layout.
        if (inputs.isLoading)
            return;
        requestLayout(inputs.size, [this](SpaceMapBubbleLayer layer) { presentFirst(std::move(layer)); });
        return;
    }
    transition(inputs);
}

void SpaceMapBubblesState::transition(const Inputs& inputs)
{
    // A copy, because current_ is reset below while the old path and id are still needed.
    const SpaceMapBubbleLayer old = *current_;
    const QString& oldPath = old.path;
    const QString& newPath = inputs.path;
    const QSizeF size = inputs.size;
    const bool differs = newPath != oldPath;
    // The empty path is the root, above every other folder. Library to Library/Caches zooms in and
    // the way back zooms out; Library to Library2 is neither, and uses the mild 0.94 and 1.06
    // poses.
    const bool zoomIn = differs && (oldPath.isEmpty() || newPath.startsWith(oldPath + QLatin1Char('/')));
    const bool zoomOut = differs && (newPath.isEmpty() || oldPath.startsWith(newPath + QLatin1Char('/')));

    std::optional<SpaceMapBubbleLayer> incoming;
    // The cache is keyed by the slice ids, so it is asked only once the new folder has finished
    // loading.
    if (!inputs.isLoading)
        incoming = cachedLayer(size);

    SpaceMapBubblePose leaving{0.94, QPointF(0.5, 0.5), QPointF(), 0};
    SpaceMapBubblePose entering{1.06, QPointF(0.5, 0.5), QPointF(), 0};
    if (zoomIn) {
        const SpaceMapBubbleCircle focus = old.focusCircle(newPath, size);
        leaving = bubblesBlownUpPose(focus, size);
        entering = bubblesShrunkPose(focus, size);
    } else if (zoomOut) {
        // Only the incoming layer knows which disc stands for the folder being left; until it is
        // there, the middle has to do.
        const SpaceMapBubbleCircle focus = incoming ? incoming->focusCircle(oldPath, size) : bubblesMiddleCircle(size);
        leaving = bubblesShrunkPose(focus, size);
        entering = bubblesBlownUpPose(focus, size);
    }
    // Both layers keep their full size and place, so nothing travels across the view.
    if (reduceMotion_) {
        leaving = {1, QPointF(0.5, 0.5), QPointF(), 0};
        entering = leaving;
    }

    Q_EMIT hoverCleared();
    outgoing_ = old;
    // The outgoing layer takes over at the resting pose, unanimated, before its discs are
    // announced, so it starts from there and not from the pose of an earlier transition.
    setOutgoingPose(SpaceMapBubblePose{}, false);
    Q_EMIT outgoingChanged();
    current_.reset();
    Q_EMIT currentChanged();

    // One turn later, so that the resting pose is set on its own first and the animation has a
    // start to run from.
    nextTurn([this, leaving] { setOutgoingPose(leaving, true); });
    // Carries the layer's id: if another transition replaces the outgoing layer within 0.6
    // seconds, this call finds a different id and leaves it alone.
    environment_.schedule(bubblesDropDelay, [this, id = old.id] { dropOutgoing(id); });

    if (!incoming) {
        // Kept for the layer that is still to come, whether it arrives through the request below
        // or through presentFirst once loading ends.
        arrival_ = entering;
        if (!inputs.isLoading) {
            requestLayout(size,
                          [this, entering](SpaceMapBubbleLayer layer) { presentArrived(std::move(layer), entering); });
        }
        return;
    }
    wantedPath_.reset();
    // Without a task number, the answer of a layout still being computed is dropped when it
    // arrives.
    layoutTask_.reset();
    present(std::move(*incoming), entering);
}

std::optional<SpaceMapBubbleLayer> SpaceMapBubblesState::cachedLayer(QSizeF size)
{
    const SpaceMapBubbleLayoutKey key{path_, inputs().ids, size};
    const std::optional<BubbleField> field = SpaceMapBubbleLayoutCache::shared().find(key);
    if (!field)
        return std::nullopt;
    return makeLayer(path_, slices_, *field);
}

// Completes at once, before returning, when the cache has the field, and otherwise later from the
// layout's answer; callers must allow for both. Either way it first cancels the request before it.
void SpaceMapBubblesState::requestLayout(QSizeF size, Completion completion)
{
    layoutTask_.reset();
    if (std::optional<SpaceMapBubbleLayer> layer = cachedLayer(size)) {
        wantedPath_.reset();
        completion(std::move(*layer));
        return;
    }
    // Path, slices and key are copied now because the members can change before the answer comes,
    // and the layer must pair the field with the slices it was packed from.
    const QString path = path_;
    const QList<SpaceMapSliceValue> slices = slices_;
    const SpaceMapBubbleLayoutKey key{path, inputs().ids, size};
    std::vector<double> weights;
    weights.reserve(std::size_t(slices.size()));
    // A slice of zero bytes or fewer weighs 1.
    for (const SpaceMapSliceValue& slice : slices)
        weights.push_back(double(std::max<qint64>(slice.byteCount(), 1)));
    // The drawing's hint runs along its foot, 16 points in: the discs and their shadows keep
    // above its line.
    const QRectF rect = QRectF(QPointF(0, 0), size).adjusted(22, 26, -22, -(26 + kHintRoom));

    wantedPath_ = path;
    // Each request gets a new number, so an answer to an older one no longer matches layoutTask_.
    const quint64 task = ++lastTask_;
    layoutTask_ = task;
    // An 800 by 600 view leaves a rectangle of 756 by 492. At a view height of 148 or less, at
    // most 40 points remain, for which BubbleField holds no bodies and no discs are shown.
    environment_.layout(this, std::move(weights), rect, size,
                        [this, task, path, slices, key, completion = std::move(completion)](BubbleField field) {
                            if (layoutTask_ != task)
                                return; // cancelled
                            if (wantedPath_ != path)
                                return; // the view moved on
                            SpaceMapBubbleLayoutCache::shared().store(key, field);
                            // The request is closed before the completion runs, so a request
                            // started from there is not wiped out afterwards.
                            wantedPath_.reset();
                            layoutTask_.reset();
                            completion(makeLayer(path, slices, field));
                        });
}

SpaceMapBubbleLayer SpaceMapBubblesState::makeLayer(const QString& path, const QList<SpaceMapSliceValue>& slices,
                                                    const BubbleField& field) const
{
    // A new id each time, even for the same folder and field; dropOutgoing and showDiscs tell
    // layers apart by it.
    return {QUuid::createUuid(), path, slices, field};
}

void SpaceMapBubblesState::present(SpaceMapBubbleLayer layer, const SpaceMapBubblePose& pose)
{
    current_ = std::move(layer);
    // The start pose is set before the discs are announced, so they do not first show up at the
    // pose of the layer before.
    setCurrentPose(pose, false);
    Q_EMIT currentChanged();
    nextTurn([this] { setCurrentPose(SpaceMapBubblePose{}, true); });
}

void SpaceMapBubblesState::presentFirst(SpaceMapBubbleLayer layer)
{
    // A pose left by a transition that had to wait takes precedence, so the zoom finishes as it
    // began; the very first layer grows from 0.92.
    present(std::move(layer), arrival_.value_or(SpaceMapBubblePose{0.92, QPointF(0.5, 0.5), QPointF(), 0}));
    arrival_.reset();
    if (!appeared_) {
        nextTurn([this] {
            // Checked again because two first presentations can both queue this before either has
            // run; the signal goes out once.
            if (appeared_)
                return;
            appeared_ = true;
            Q_EMIT appearedChanged();
        });
    }
}

void SpaceMapBubblesState::presentArrived(SpaceMapBubbleLayer layer, const SpaceMapBubblePose& fallback)
{
    present(std::move(layer), arrival_.value_or(fallback));
    arrival_.reset();
}

// Leaves the pose alone, so a new size or new slices of the same folder appear without a zoom.
void SpaceMapBubblesState::replaceCurrent(SpaceMapBubbleLayer layer)
{
    current_ = std::move(layer);
    Q_EMIT currentChanged();
}

void SpaceMapBubblesState::dropOutgoing(const QUuid& id)
{
    if (!outgoing_ || outgoing_->id != id)
        return;
    outgoing_.reset();
    Q_EMIT outgoingChanged();
}

void SpaceMapBubblesState::setCurrentPose(const SpaceMapBubblePose& pose, bool animated)
{
    // The animated flag is announced before the pose, so whoever reacts to the new pose already
    // knows whether to animate it.
    if (currentPoseAnimated_ != animated) {
        currentPoseAnimated_ = animated;
        Q_EMIT currentPoseAnimatedChanged();
    }
    currentPose_ = pose;
    Q_EMIT currentPoseChanged();
}

void SpaceMapBubblesState::setOutgoingPose(const SpaceMapBubblePose& pose, bool animated)
{
    if (outgoingPoseAnimated_ != animated) {
        outgoingPoseAnimated_ = animated;
        Q_EMIT outgoingPoseAnimatedChanged();
    }
    outgoingPose_ = pose;
    Q_EMIT outgoingPoseChanged();
}

void SpaceMapBubblesState::showDiscs(ValueRowsModel* discs, const std::optional<SpaceMapBubbleLayer>& layer,
                                     QUuid& shownId)
{
    const QUuid id = layer ? layer->id : QUuid();
    // A different layer starts from an empty model instead of updating the rows of the one before;
    // the same layer keeps its rows until the new ones are set.
    if (id != shownId)
        discs->setRows({});
    shownId = id;
    if (!layer)
        return;
    QList<ValueRowsModel::Row> rows;
    // The field can hold fewer bodies than there are slices, and none at all when its rectangle
    // was too small.
    const qsizetype count = std::min(layer->slices.size(), qsizetype(layer->field.bodies.size()));
    for (qsizetype index = 0; index < count; ++index) {
        const SpaceMapSliceValue& slice = layer->slices[index];
        const BubbleField::Body& body = layer->field.bodies[std::size_t(index)];
        const QString title = slice.title();
        const QString sizeText = formatByteCount(slice.byteCount(), {ByteCountStyle::file});
        const std::optional<VevirOduzItem>& item = slice.sourceItem();
        const bool opensFolder = item && item->kind == VevirOduzItemKind::directory;
        const double r = body.radius;
        // The values must stay in the order of DiscRole, from which both models took their roles.
        // The last four grow with the radius within limits: a radius of 100 gives 58, 5, 15 and
        // 12, while 20 gives 18, 2, 10 and 9.5 and leaves the flag before them false.
        rows.append({
            QVariant::fromValue(slice),
            body.x,
            body.y,
            r,
            opensFolder,
            sizeText,
            title + QStringLiteral(" \u00B7 ") + sizeText,
            title + QStringLiteral(", ") + sizeText,
            r > 34,
            std::max(0.58 * r, 18.0),
            std::max(0.05 * r, 2.0),
            std::min(std::max(0.15 * r, 10.0), 15.0),
            std::min(std::max(0.12 * r, 9.5), 13.0),
        });
    }
    discs->setRows(std::move(rows));
}

} // namespace corvane
