import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.SmartScan

// The desk's parts that stand alone, over objects the test made: an opened finding's list,
// the checkups row both ways, and the clean bar.
Window {
    id: window

    property SmartScanInsideList insideList
    property SmartScanCheckupListModel checkups
    property QtObject tuneUp: null
    property real tickedBytes: 0
    property string openedRoute: ""
    property int cleans: 0
    property int fixRuns: 0

    width: 1100
    height: 900
    visible: true
    color: LFTheme.lfWindow

    SmartScanInsideListView {
        objectName: "insideListView"
        x: 20
        y: 20
        width: 900
        height: 420
        list: window.insideList
    }
    SmartScanCheckupsRow {
        objectName: "deskCheckups"
        x: 20
        y: 460
        width: 900
        checkups: window.checkups
        onOpen: route => window.openedRoute = route
    }
    SmartScanCheckupsRow {
        objectName: "tidyCheckups"
        x: 20
        y: 510
        width: 900
        centered: true
        checkups: window.checkups
        onOpen: route => window.openedRoute = route
    }
    // What the tune-up row and pane read of a desk.
    Item {
        id: fakeDesk
        property QtObject tuneUp: window.tuneUp
        property QtObject model: QtObject {
            property bool isTuneUpFocused: false
            function focusFolder(id) { isTuneUpFocused = id === "lumenfold.tune-up" }
        }
        signal openTool(string route)
        onOpenTool: route => window.openedRoute = route
    }
    SmartScanTuneUpRow {
        objectName: "tuneUpRow"
        x: 20
        y: 640
        width: 360
        desk: fakeDesk
    }
    SmartScanTuneUpPane {
        objectName: "tuneUpPane"
        x: 400
        y: 640
        width: 600
        height: 240
        desk: fakeDesk
    }
    SmartScanCleanBar {
        objectName: "cleanBar"
        x: 20
        y: 560
        width: 900
        tickedBytes: window.tickedBytes
        placesTicked: 0
        places: 3
        tuneUp: window.tuneUp
        onClean: window.cleans += 1
        onRunFixes: window.fixRuns += 1
    }
}
