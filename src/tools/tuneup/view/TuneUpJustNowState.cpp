/*
 * Feeds the fix that finished last in the model into a queue and publishes the words for whichever
 * fix the queue is showing. Signals pass through two levels: the page model tells when its tune-up
 * model is replaced, and that model tells when results change. What has landed and what is shown
 * can differ, because the queue decides when to move on.
 */
#include "TuneUpJustNowState.h"

#include "TuneUpPageModel.h"
#include "tools/tuneup/TuneUpJustNowQueue.h"
#include "tools/tuneup/TuneUpModel.h"

namespace corvane {

TuneUpJustNowState::TuneUpJustNowState(QObject* parent)
    : QObject(parent)
{
    texts_ = TuneUpJustNowTexts::of(std::nullopt, {});
}

// Defined here, where TuneUpJustNowQueue is a complete type, as the unique_ptr needs to delete it.
TuneUpJustNowState::~TuneUpJustNowState() = default;

void TuneUpJustNowState::setPageModel(TuneUpPageModel* pageModel)
{
    if (pageModel == pageModel_)
        return;
    if (pageModel_)
        disconnect(pageModel_, nullptr, this, nullptr);
    pageModel_ = pageModel;
    // A card follows one page; a new page model starts the turn afresh.
    queue_.reset();
    // Forgetting the last fix lets follow() below enqueue it again for the new queue; otherwise
    // takeLatest() would find it unchanged and the new queue would get nothing.
    latest_.reset();
    if (pageModel) {
        queue_ = std::make_unique<TuneUpJustNowQueue>(pageModel->motionScheduler());
        queue_->setShownHandler([this](TuneUpFix) {
            ++turns_;
            Q_EMIT shownChanged();
            refreshTexts();
        });
        connect(pageModel, &TuneUpPageModel::tuneUpChanged, this, [this] { follow(pageModel_->tuneUp()); });
    }
    Q_EMIT pageModelChanged();
    follow(pageModel ? pageModel->tuneUp() : nullptr);
}

QString TuneUpJustNowState::shownKey() const
{
    return queue_ && queue_->shown() ? toString(*queue_->shown()) : QString();
}

QString TuneUpJustNowState::outcome() const
{
    return texts_.outcome ? toString(*texts_.outcome) : QString();
}

TuneUpJustNowState::Tone TuneUpJustNowState::tone() const
{
    switch (texts_.tone) {
    case TuneUpJustNowTone::waiting:
        break;
    case TuneUpJustNowTone::done:
        return Done;
    case TuneUpJustNowTone::skipped:
        return Skipped;
    case TuneUpJustNowTone::failed:
        return Failed;
    }
    return Waiting;
}

void TuneUpJustNowState::follow(TuneUpModel* tuneUp)
{
    // Only the previous model's connections are dropped here; the page model's tuneUpChanged
    // connection must survive, since it is what calls this method.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    tuneUp_ = tuneUp;
    if (tuneUp) {
        connections_.append(connect(tuneUp, &TuneUpModel::resultsChanged, this, [this] {
            takeLatest();
            refreshTexts();
        }));
    }
    takeLatest();
    refreshTexts();
}

void TuneUpJustNowState::takeLatest()
{
    const std::optional<TuneUpFix> latest = tuneUp_ ? tuneUp_->lastFinished() : std::nullopt;
    // Results can change without another fix landing. A new run that clears the last fix also
    // clears latest_, so the same fix can be queued again.
    if (latest == latest_)
        return;
    latest_ = latest;
    // A change to no fix (a new run starting) leaves the card as it is.
    if (latest && queue_)
        queue_->enqueue(*latest);
}

void TuneUpJustNowState::refreshTexts()
{
    // The words follow the queue's fix, not latest_, so takeLatest() runs first wherever both are
    // called.
    const std::optional<TuneUpFix> shown = queue_ ? queue_->shown() : std::nullopt;
    TuneUpJustNowTexts texts =
        TuneUpJustNowTexts::of(shown, tuneUp_ ? tuneUp_->results() : QHash<TuneUpFix, TuneUpResult>());
    if (texts == texts_)
        return;
    texts_ = std::move(texts);
    Q_EMIT textsChanged();
}

} // namespace corvane
