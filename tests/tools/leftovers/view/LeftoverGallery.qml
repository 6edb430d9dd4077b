import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Leftovers

// One App Leftovers view, chosen by the test, over the window's own background.
Window {
    id: gallery

    property string state: "glyph"
    // The scan steps' stage.
    property int stage: LeftoverScanStepsModel.DiscoveringSoftware
    property int completed: 0
    property int total: 0
    property string currentName: ""
    property bool hasCurrentName: false
    property int stopCount: 0
    // The folder.
    property int phase: WaitingPagesFolder.Idle
    property real removedBytes: 0
    property bool removalWasPermanent: false
    property var idleTag: undefined
    property real folderWidth: 500
    property real folderHeight: 480

    width: 900
    height: 1000
    visible: true
    color: LFTheme.lfWindow

    Loader {
        anchors.fill: parent
        sourceComponent: gallery.state === "glyph" ? glyphs
                       : gallery.state === "places" ? places
                       : gallery.state === "steps" ? steps
                       : gallery.state === "folder" ? folder : null
    }

    Component {
        id: glyphs

        Row {
            spacing: 12

            LeftoverFolderGlyph {
                objectName: "wideGlyph"
                width: 52
                height: 21
                color: "orange"
            }
            LeftoverFolderGlyph {
                objectName: "cardGlyph"
                width: 26
                height: 21
                color: "teal"
            }
            LeftoverFolderGlyph {
                objectName: "paneGlyph"
                width: 28
                height: 22
                color: "pink"
            }
        }
    }

    Component {
        id: places

        Item {
            LeftoverPlacesCard {
                objectName: "placesCard"
                x: 40
                y: 40
                width: 430
            }
        }
    }

    Component {
        id: steps

        LeftoverScanSteps {
            objectName: "scanSteps"
            stage: gallery.stage
            completed: gallery.completed
            total: gallery.total
            currentName: gallery.currentName
            hasCurrentName: gallery.hasCurrentName
            onStop: gallery.stopCount += 1
        }
    }

    Component {
        id: folder

        Item {
            WaitingPagesFolder {
                objectName: "waitingPages"
                width: gallery.folderWidth
                height: gallery.folderHeight
                phase: gallery.phase
                removedBytes: gallery.removedBytes
                removalWasPermanent: gallery.removalWasPermanent
                idleTag: gallery.idleTag
            }
        }
    }
}
