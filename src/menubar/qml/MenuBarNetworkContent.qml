import QtQuick
import Corvane.MenuBar

// The Network tile's content: both directions together per second, each direction under it,
// and "Test speed", which opens the Status page and then asks it to start a speed test.
MenuBarTileFigure {
    id: root

    property bool hasReading: false
    property real downloadBytesPerSecond: 0
    property real uploadBytesPerSecond: 0
    property var open: route => {}

    figure: MenuBarViews.networkTile(hasReading, downloadBytesPerSecond, uploadBytesPerSecond)
    monospacedDetail: hasReading
    onActionTriggered: {
        root.open("status")
        MenuBarViews.startSpeedTest()
    }
}
