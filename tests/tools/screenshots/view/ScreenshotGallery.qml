import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Screenshots

// One Screenshots view, chosen by the test: the page over a view model, a tile whose clicks and
// reveals are counted, or the folder picture.
Window {
    id: gallery

    property string state: "page"
    property var viewModel: null
    property var roots
    // The tile.
    property var tileItem: ({})
    property bool tileSelected: false
    property bool tileDisabled: false
    property int toggles: 0
    property var revealed: []
    // The folder.
    property int phase: WindowPileFolder.Idle
    property var idleTag: undefined
    property int movedCount: 0

    width: 1100
    height: 800
    visible: true
    color: LFTheme.lfWindow

    Loader {
        anchors.fill: parent
        sourceComponent: gallery.state === "page" ? pageView : gallery.state === "tile" ? tileView : folderView
    }

    Component {
        id: pageView

        ScreenshotFinderView {
            objectName: "finderView"
            viewModel: gallery.viewModel
            authorizedRoots: gallery.roots
        }
    }
    Component {
        id: tileView

        Item {
            ScreenshotTile {
                objectName: "tile"
                x: 40
                y: 40
                width: 220
                item: gallery.tileItem
                isSelected: gallery.tileSelected
                isDisabled: gallery.tileDisabled
                toggle: () => gallery.toggles++
                reveal: url => gallery.revealed = gallery.revealed.concat([url])
            }
        }
    }
    Component {
        id: folderView

        Item {
            WindowPileFolder {
                objectName: "folder"
                width: 500
                height: 480
                phase: gallery.phase
                idleTag: gallery.idleTag
                movedCount: gallery.movedCount
            }
        }
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
