/*
 * Computes the main window's minimum size, its placed frame and its opening screen from plain
 * rectangles, without touching a window.
 */
#include "app/MainWindowPlacement.h"

#include <algorithm>

namespace corvane {

namespace {

// With screens spanning x 0 to 1920 and 1920 to 3840, x = 1920 falls on the second only.
// QRectF::contains would accept it on both.
bool holds(const QRectF& frame, const QPointF& point)
{
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
        && point.y() < frame.bottom();
}

} // namespace

QSizeF mainWindowMinimumSize(const std::optional<QRectF>& mainScreenVisibleFrame)
{
    if (!mainScreenVisibleFrame)
        return {kMainWindowMaximumWidth, kMainWindowMaximumMinimumHeight};
    // A 1280 by 700 frame gives 1236 by 648, the height being 700 - 52; at 1440 by 900 both maxima
    // apply.
    return {std::min(mainScreenVisibleFrame->width(), kMainWindowMaximumWidth),
            std::min(mainScreenVisibleFrame->height() - kMainWindowTitleBarAllowance, kMainWindowMaximumMinimumHeight)};
}

QRectF placedMainWindowFrame(const QRectF& visibleFrame)
{
    const double width = std::min(visibleFrame.width(), kMainWindowMaximumWidth);
    const double height = std::min(visibleFrame.height(), kMainWindowMaximumPlacedHeight);
    const QPointF centre = visibleFrame.center();
    // A 1920 by 1080 frame at the origin gives x 342, y 161.5 and a size of 1236 by 757.
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

std::optional<qsizetype> screenForPointer(const QList<QRectF>& screenFrames, const QPointF& pointer,
                                          std::optional<qsizetype> mainScreen)
{
    for (qsizetype index = 0; index < screenFrames.size(); ++index) {
        if (holds(screenFrames.at(index), pointer))
            return index;
    }
    // An index outside the list counts as no main screen.
    if (mainScreen && *mainScreen >= 0 && *mainScreen < screenFrames.size())
        return mainScreen;
    return std::nullopt;
}

} // namespace corvane
