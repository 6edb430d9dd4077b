import QtQuick
import Corvane.MenuBar

// The Disk tile's content: the free space of the startup disk, its size and "Free up", which
// opens Smart Scan.
MenuBarTileFigure {
    id: root

    property bool hasSnapshot: false
    property real availableBytes: 0
    property real totalBytes: 0
    property var open: route => {}

    figure: MenuBarViews.diskTile(hasSnapshot, availableBytes, totalBytes)
    onActionTriggered: root.open("smartScan")
}
