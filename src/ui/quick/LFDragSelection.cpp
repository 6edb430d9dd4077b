/*
 * Passes tile frames and marquee reports from QML to a drag selection engine and sends its
 * proposals out through apply. The caller's selection goes into the engine with each drag()
 * report, and nothing here overwrites it with a proposal.
 */
#include "ui/quick/LFDragSelection.h"

#include "ui/MarqueeTracker.h"

namespace corvane {

LFDragSelection::LFDragSelection(QObject* parent)
    : QObject(parent)
{
    engine_.setApplyHandler([this](const DragSelection::Selection& next) {
        // Sorted so the same set of identifiers gives the same list, whatever order the engine's
        // container iterates in.
        QStringList sorted(next.begin(), next.end());
        sorted.sort();
        Q_EMIT apply(sorted);
    });
}

void LFDragSelection::setSelection(const QStringList& selection)
{
    if (selection == selection_)
        return;
    selection_ = selection;
    Q_EMIT selectionChanged();
}

void LFDragSelection::publishTile(const QString& id, const QRectF& frame)
{
    engine_.publishTile(id, frame);
}

void LFDragSelection::withdrawTile(const QString& id)
{
    engine_.withdrawTile(id);
}

void LFDragSelection::replaceTiles(const QVariantMap& frames)
{
    // Both orders are by identifier, so each frame goes in at the end.
    DragSelection::Frames tiles;
    for (auto frame = frames.cbegin(); frame != frames.cend(); ++frame)
        tiles.emplace_hint(tiles.end(), frame.key(), frame.value().toRectF());
    replaceTiles(std::move(tiles));
}

void LFDragSelection::replaceTiles(DragSelection::Frames frames)
{
    engine_.replaceTiles(std::move(frames));
}

void LFDragSelection::drag(const QRectF& rect, const QPointF& start, bool isOptionHeld)
{
    // The caller accepts a proposal by writing it back through setSelection(); until then the old
    // selection is what gets handed over.
    engine_.drag({rect, start, isOptionHeld}, DragSelection::Selection(selection_.begin(), selection_.end()));
    Q_EMIT marqueeChanged();
}

void LFDragSelection::end()
{
    engine_.end();
    Q_EMIT marqueeChanged();
}

} // namespace corvane
