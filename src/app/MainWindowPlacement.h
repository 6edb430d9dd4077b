#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace corvane {

// Sizes of the main window, in logical pixels (the platform's points).
inline constexpr double kMainWindowMaximumWidth = 1236;
// The content's minimum height: the placed height less the title bar's allowance.
inline constexpr double kMainWindowMaximumMinimumHeight = 705;
inline constexpr double kMainWindowTitleBarAllowance = 52;
inline constexpr double kMainWindowMaximumPlacedHeight = kMainWindowMaximumMinimumHeight + kMainWindowTitleBarAllowance;
inline constexpr double kMainWindowDefaultHeight = 600;

// The smallest the main window's content may be, from the main screen's visible frame (the
// screen less panels and docks); without a screen, the largest minimum.
QSizeF mainWindowMinimumSize(const std::optional<QRectF>& mainScreenVisibleFrame);

// Where the main window goes on a screen: as large as allowed, centred in the visible frame.
// Its height allows for the title bar, so it is taller than the content minimum.
QRectF placedMainWindowFrame(const QRectF& visibleFrame);

// The screen the window opens on: the first whose frame holds the pointer, else the main
// screen, else none. Frames are half open, so a pointer on the edge between two screens
// belongs to exactly one of them.
std::optional<qsizetype> screenForPointer(const QList<QRectF>& screenFrames, const QPointF& pointer,
                                          std::optional<qsizetype> mainScreen);

} // namespace corvane
