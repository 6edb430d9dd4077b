/*
 * Exposes a FuzzleSpotlightState to QML and keeps no second copy of its values. Getters read
 * straight from the state, and setters compare with it, pass the new value on and emit their own
 * signal. Changes the state makes by itself arrive through its change handler as stateChanged().
 * Strip geometry and drags are forwarded, and the drag calls return the state's answer to the
 * view.
 */
#include "ui/quick/FuzzleSpotlightModel.h"

#include "ui/FuzzleSpotlightState.h"
#include "ui/quick/FuzzlePickerSources.h"

namespace corvane {

FuzzleSpotlightModel::FuzzleSpotlightModel(QObject* parent)
    : QObject(parent)
    , state_(std::make_unique<FuzzleSpotlightState>(FuzzlePickerSources::forObject(this).scheduler))
{
    state_->setChangeHandler([this] { Q_EMIT stateChanged(); });
}

FuzzleSpotlightModel::~FuzzleSpotlightModel()
{
    // The handler is cleared before hide(), so changes made while hiding emit no signals from an
    // object that is being destroyed.
    state_->setChangeHandler({});
    state_->hide();
}

FuzzleStyle FuzzleSpotlightModel::style() const
{
    return state_->style();
}

void FuzzleSpotlightModel::setStyle(FuzzleStyle style)
{
    if (style == state_->style())
        return;
    state_->setStyle(style);
    // Also refreshes title and tagline, which are derived from the style and notify through this
    // signal.
    Q_EMIT styleChanged();
}

FuzzleSize FuzzleSpotlightModel::size() const
{
    return state_->size();
}

void FuzzleSpotlightModel::setSize(FuzzleSize size)
{
    if (size == state_->size())
        return;
    state_->setSize(size);
    // Also refreshes stageScale, which is computed from the size.
    Q_EMIT sizeChanged();
}

bool FuzzleSpotlightModel::reduceMotion() const
{
    return state_->reduceMotion();
}

void FuzzleSpotlightModel::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == state_->reduceMotion())
        return;
    // Passed on before the signal, so a binding that reads the property back gets the new value
    // from the state.
    state_->setReduceMotion(reduceMotion);
    Q_EMIT reduceMotionChanged();
}

QString FuzzleSpotlightModel::title() const
{
    return fuzzleStyleTitle(state_->style());
}

QString FuzzleSpotlightModel::tagline() const
{
    return fuzzleStyleTagline(state_->style());
}

double FuzzleSpotlightModel::stageScale() const
{
    return FuzzleSpotlightState::stageScale(state_->size());
}

int FuzzleSpotlightModel::bumps() const
{
    return state_->bumps();
}

int FuzzleSpotlightModel::picks() const
{
    return state_->picks();
}

bool FuzzleSpotlightModel::cheering() const
{
    return state_->isCheering();
}

bool FuzzleSpotlightModel::draggingStrip() const
{
    return state_->isDraggingStrip();
}

double FuzzleSpotlightModel::stripOffset() const
{
    return state_->stripOffset();
}

double FuzzleSpotlightModel::stripMaxOffset() const
{
    return state_->stripMaxOffset();
}

bool FuzzleSpotlightModel::leadingEndFaded() const
{
    return state_->leadingEndFaded();
}

bool FuzzleSpotlightModel::trailingEndFaded() const
{
    return state_->trailingEndFaded();
}

double FuzzleSpotlightModel::dragThreshold() const
{
    // A constant of the state class, which is why the property needs no change signal.
    return FuzzleSpotlightState::kDragThreshold;
}

bool FuzzleSpotlightModel::mayPick() const
{
    return state_->mayPick();
}

void FuzzleSpotlightModel::reportStrip(double offset, double maxOffset)
{
    state_->reportStrip(offset, maxOffset);
}

double FuzzleSpotlightModel::dragChanged(double translation)
{
    return state_->dragChanged(translation);
}

double FuzzleSpotlightModel::dragEnded(double translation, double velocity)
{
    return state_->dragEnded(translation, velocity);
}

// The values the picker is first shown with never cheer.
void FuzzleSpotlightModel::componentComplete()
{
    // The setters have already put QML's first values into the state, so it is shown with its own
    // style and size.
    state_->show(state_->style(), state_->size());
}

} // namespace corvane
