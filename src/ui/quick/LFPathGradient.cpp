/*
 * Turns measures and colour stops set from QML into a QBrush, and into a text key built from the
 * same values. Setters, stop edits and list changes all end in gradientChanged, the one signal to
 * follow for a repaint. The brush and the key are computed afresh on each call, both through
 * gradientStops(), so they see the stops in the same order.
 */
#include "ui/quick/LFPathGradient.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace corvane {

LFPathGradientStop::LFPathGradientStop(QObject* parent)
    : QObject(parent)
{
}

void LFPathGradientStop::setPosition(qreal position)
{
    if (position_ != position) {
        position_ = position;
        Q_EMIT stopChanged();
    }
}

void LFPathGradientStop::setColor(const QColor& colour)
{
    if (color_ != colour) {
        color_ = colour;
        Q_EMIT stopChanged();
    }
}

LFPathGradient::LFPathGradient(QObject* parent)
    : QObject(parent)
{
    // The measures are MEMBER properties with no setter here, so Qt's generated code emits just
    // their own signal when QML writes a new value. These links pass it on: writing x1 emits
    // x1Changed, then gradientChanged. A measure added later needs its own link, or changing it
    // would go unnoticed.
    connect(this, &LFPathGradient::x1Changed, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::y1Changed, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::x2Changed, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::y2Changed, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::centerXChanged, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::centerYChanged, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::centerRadiusChanged, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::focalXChanged, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::focalYChanged, this, &LFPathGradient::gradientChanged);
    connect(this, &LFPathGradient::focalRadiusChanged, this, &LFPathGradient::gradientChanged);
}

void LFPathGradient::setKind(Kind kind)
{
    if (kind_ != kind) {
        kind_ = kind;
        Q_EMIT gradientChanged();
    }
}

QQmlListProperty<LFPathGradientStop> LFPathGradient::stops()
{
    // The data pointer stays null because the callbacks find the gradient through the list's
    // object.
    return {this,
            nullptr,
            &LFPathGradient::appendStop,
            &LFPathGradient::stopCount,
            &LFPathGradient::stopAt,
            &LFPathGradient::clearStops};
}

void LFPathGradient::appendStop(QQmlListProperty<LFPathGradientStop>* list, LFPathGradientStop* stop)
{
    auto* gradient = static_cast<LFPathGradient*>(list->object);
    // A null stop is dropped without a signal, so gradientStops() can dereference every entry.
    if (stop == nullptr)
        return;
    gradient->stops_.append(stop);
    connect(stop, &LFPathGradientStop::stopChanged, gradient, &LFPathGradient::gradientChanged);
    Q_EMIT gradient->gradientChanged();
}

qsizetype LFPathGradient::stopCount(QQmlListProperty<LFPathGradientStop>* list)
{
    return static_cast<LFPathGradient*>(list->object)->stops_.size();
}

LFPathGradientStop* LFPathGradient::stopAt(QQmlListProperty<LFPathGradientStop>* list, qsizetype index)
{
    // An index out of range gives null, since value() falls back to a default.
    return static_cast<LFPathGradient*>(list->object)->stops_.value(index);
}

void LFPathGradient::clearStops(QQmlListProperty<LFPathGradientStop>* list)
{
    auto* gradient = static_cast<LFPathGradient*>(list->object);
    // Cleared stops are not deleted here, so without this a later edit to one would still report a
    // change to this gradient.
    for (LFPathGradientStop* stop : std::as_const(gradient->stops_))
        disconnect(stop, nullptr, gradient, nullptr);
    gradient->stops_.clear();
    Q_EMIT gradient->gradientChanged();
}

QGradientStops LFPathGradient::gradientStops() const
{
    QGradientStops stops;
    for (const LFPathGradientStop* stop : stops_)
        stops.append({stop->position(), stop->color()});
    // QGradient expects ascending positions, while QML may list stops in any order: 1, 0, 0.5
    // becomes 0, 0.5, 1. Stops at equal positions keep their list order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    return stops;
}

QBrush LFPathGradient::brush() const
{
    if (kind_ == Radial) {
        // The focal point is independent of the centre: with centerX at 50 and focalX left at 0,
        // the focus stays at x 0.
        QRadialGradient gradient(centerX_, centerY_, centerRadius_, focalX_, focalY_, focalRadius_);
        gradient.setStops(gradientStops());
        gradient.setSpread(QGradient::PadSpread);
        return QBrush(gradient);
    }
    QLinearGradient gradient(x1_, y1_, x2_, y2_);
    gradient.setStops(gradientStops());
    gradient.setSpread(QGradient::PadSpread);
    return QBrush(gradient);
}

QString LFPathGradient::key() const
{
    QStringList parts{QString::number(int(kind_))};
    // Seventeen significant digits tell any two different doubles apart. Both kinds' measures go
    // in, so moving centerX changes a linear gradient's key too.
    for (const qreal value : {x1_, y1_, x2_, y2_, centerX_, centerY_, centerRadius_, focalX_, focalY_, focalRadius_})
        parts.append(QString::number(value, 'g', 17));
    for (const QGradientStop& stop : gradientStops())
        parts.append(QString::number(stop.first, 'g', 17) + QLatin1Char('@') + QString::number(stop.second.rgba()));
    return parts.join(QLatin1Char(','));
}

} // namespace corvane
