import QtQuick
import Corvane.MenuBar

// The GPU tile's content: the graphics load in whole percent and how busy that is.
// `gpuPercent` is undefined without a reading or without a value.
MenuBarTileFigure {
    property var gpuPercent: undefined
    property bool hasReading: false

    figure: MenuBarViews.gpuTile(gpuPercent, hasReading)
}
