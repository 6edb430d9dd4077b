/*
 * Keeps a figure and its grey amount and paints them through FuzzleFigurePainter. Setters for
 * parts of the figure edit a copy and hand it to change(), the one place that stores values,
 * repaints and signals. Comparing whole figures there means an unchanged value costs no repaint.
 */
#include "ui/quick/FuzzleFigureItem.h"

#include <QMetaEnum>

namespace corvane {
namespace {

// QML hands enumerations over as plain numbers, which may name no case.
template <typename Enum>
Enum knownFuzzleCase(Enum value, Enum fallback)
{
    // valueToKey() returns null for a number that matches no enumerator, which selects the
    // fallback.
    return QMetaEnum::fromType<Enum>().valueToKey(int(value)) ? value : fallback;
}

} // namespace

FuzzleFigureItem::FuzzleFigureItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FuzzleFigureItem::setEyes(CorvaneFigure::Eyes eyes)
{
    FuzzleFigure figure = figure_;
    figure.eyes = knownFuzzleCase(eyes, CorvaneFigure::Eyes::Sleepy);
    change(figure, grey_);
}

void FuzzleFigureItem::setLook(QPointF look)
{
    FuzzleFigure figure = figure_;
    figure.look = look;
    change(figure, grey_);
}

void FuzzleFigureItem::setStyle(FuzzleStyle style)
{
    FuzzleFigure figure = figure_;
    figure.style = knownFuzzleCase(style, FuzzleStyle::Coral);
    change(figure, grey_);
}

void FuzzleFigureItem::setGrey(qreal grey)
{
    // The figure passed is the stored one, so only the grey can differ.
    change(figure_, grey);
}

void FuzzleFigureItem::change(const FuzzleFigure& figure, qreal grey)
{
    if (figure == figure_ && grey == grey_)
        return;
    figure_ = figure;
    grey_ = grey;
    update();
    Q_EMIT figureChanged();
}

void FuzzleFigureItem::paint(QPainter* painter)
{
    // The painter takes the complement of grey: 0.25 here is passed as 0.75, and the default 0 as
    // 1.
    FuzzleFigurePainter::draw(*painter, size(), figure_, 1 - grey_);
}

} // namespace corvane
