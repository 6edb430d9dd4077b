import QtQuick
import Corvane.MenuBar

// The Memory tile's content: used of installed memory in gigabytes, the app that uses the most
// and "Optimize", which opens Tune-up.
MenuBarTileFigure {
    id: root

    property bool hasReading: false
    property real usedBytes: 0
    property real totalBytes: 0
    // Empty when the reading names no process.
    property string leaderName: ""
    property var open: route => {}

    figure: MenuBarViews.memoryTile(hasReading, usedBytes, totalBytes, leaderName)
    onActionTriggered: root.open("tuneUp")
}
