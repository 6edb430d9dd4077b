import QtQuick
import Corvane.MenuBar

// The CPU tile's content: the load in whole percent over the caption. `cpuPercent` is
// undefined without a reading.
MenuBarTileFigure {
    property var cpuPercent: undefined
    property string caption: ""

    figure: MenuBarViews.cpuTile(cpuPercent, caption)
}
