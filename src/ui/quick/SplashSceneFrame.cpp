/*
 * Recomputes the whole splash frame whenever an input really changes, then signals once. Every
 * setter goes through change(), so getters read values that match the inputs.
 */
#include "ui/quick/SplashSceneFrame.h"

namespace corvane {

SplashSceneFrame::SplashSceneFrame(QObject* parent)
    : QObject(parent)
{
    recompute();
}

template <typename T>
void SplashSceneFrame::change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    // Recomputed before the signal, so bindings that read during it get the new frame.
    recompute();
    Q_EMIT frameChanged();
}

void SplashSceneFrame::setReduceMotion(bool reduceMotion)
{
    change(reduceMotion_, reduceMotion);
}

void SplashSceneFrame::setStarted(bool started)
{
    change(started_, started);
}

void SplashSceneFrame::setElapsed(qreal elapsed)
{
    change(elapsed_, elapsed);
}

void SplashSceneFrame::setSceneWidth(qreal width)
{
    change(size_, QSizeF(width, size_.height()));
}

void SplashSceneFrame::setSceneHeight(qreal height)
{
    change(size_, QSizeF(size_.width(), height));
}

void SplashSceneFrame::recompute()
{
    // Until started, the elapsed seconds are withheld from the scene, even if already set.
    scene_.time = SplashScene::timeAt(reduceMotion_, started_ ? std::optional<double>(elapsed_) : std::nullopt);
    frame_ = scene_.frame(size_);
}

} // namespace corvane
