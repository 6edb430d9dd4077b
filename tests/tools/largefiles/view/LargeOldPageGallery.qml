import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.LargeFiles

// The Large & Old Files page over the test's view model, or its folder picture or scanning
// face alone, chosen by the test. The page's "Choose location…" is recorded in calls.
Window {
    id: gallery

    property string state: "page"
    property QtObject viewModel: null
    property var calls: []
    // The folder picture.
    property int phase: BurstingFolder.Idle
    property var idleTag: undefined
    property real freedBytes: 0
    property real drop: 0
    // The scanning face.
    property var progress: null

    width: 1100
    height: 780
    visible: true
    color: LFTheme.lfWindow

    Loader {
        anchors.fill: parent
        sourceComponent: gallery.state === "page" ? page : gallery.state === "folder" ? folder : scanning
    }

    Component {
        id: page

        LargeOldFilesView {
            objectName: "largeOldFilesView"
            viewModel: gallery.viewModel
            addLocation: () => gallery.calls = gallery.calls.concat(["addLocation"])
        }
    }

    Component {
        id: folder

        Item {
            BurstingFolder {
                objectName: "burstingFolder"
                width: 250
                height: 240
                phase: gallery.phase
                idleTag: gallery.idleTag
                freedBytes: gallery.freedBytes
                folderInsideDrop: gallery.drop
            }
        }
    }

    Component {
        id: scanning

        LargeOldScanningView {
            objectName: "scanningView"
            progress: gallery.progress
            foundBytes: 0
            detail: "looking for files over 50 MB \u00B7 0 checked"
            currentLocation: "Starting\u2026"
            stop: () => gallery.calls = gallery.calls.concat(["stop"])
        }
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
