import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.VevirOduz

// The Space Map views the tests look at, over the window's own background: the folder list,
// the tiles, the rings, the bubbles, or the list and the first two drawings sharing one
// hovered item. Questions are answered from
// lists of item ids; every action is recorded in calls as "action:id".
Window {
    id: gallery

    property string state: "list"
    property var items: []
    property int sliceLimit: 14
    property string title: "Folder"
    property string titleKind: "documents"
    property string detail: "12 items · 3.4 GB"
    property var selectable: []
    property var ticked: []
    property var handOffable: []
    property var checking: []
    // id → note
    property var notes: ({})
    property bool canGoBack: false
    property bool canGoForward: false
    property bool isLoading: false
    property real drawingWidth: 348
    property real drawingHeight: 248
    property var calls: []
    // Slices in a given order; by default the items' own.
    property var givenSlices: null
    // The folder the bubbles show.
    property string path: ""

    readonly property var slices: givenSlices !== null ? givenSlices : SpaceMapLayout.slices(items, sliceLimit)

    function record(action, item) {
        calls = calls.concat([item ? action + ":" + item.id : action])
    }
    function listed(list, item) {
        return item !== null && item !== undefined && list.indexOf(item.id) >= 0
    }

    width: 1400
    height: 700
    visible: true
    color: LFTheme.lfWindow

    SpaceMapHoverState {
        id: sharedHover
        objectName: "sharedHover"
    }

    Row {
        Loader {
            active: gallery.state === "list" || gallery.state === "shared"
            sourceComponent: SpaceMapFolderList {
                objectName: "folderList"
                width: 420
                height: 560
                title: gallery.title
                titleKind: gallery.titleKind
                detail: gallery.detail
                items: gallery.items
                canGoBack: gallery.canGoBack
                canGoForward: gallery.canGoForward
                isLoading: gallery.isLoading
                hover: sharedHover
                isSelected: item => gallery.listed(gallery.ticked, item)
                toggle: item => gallery.record("toggle", item)
                canSelect: item => gallery.listed(gallery.selectable, item)
                isChecking: item => gallery.listed(gallery.checking, item)
                note: item => gallery.notes[item.id]
                canHandOff: item => gallery.listed(gallery.handOffable, item)
                handOff: item => gallery.record("handOff", item)
                open: item => gallery.record("open", item)
                goBack: () => gallery.record("goBack")
                goForward: () => gallery.record("goForward")
            }
        }
        Loader {
            active: gallery.state === "tiles" || gallery.state === "shared"
            sourceComponent: SpaceMapTilesView {
                objectName: "tilesView"
                width: gallery.drawingWidth
                height: gallery.drawingHeight
                slices: gallery.slices
                hover: sharedHover
                open: item => gallery.record("open", item)
                isSelected: item => gallery.listed(gallery.ticked, item)
                canSelect: item => gallery.listed(gallery.selectable, item)
                canHandOff: item => gallery.listed(gallery.handOffable, item)
                handOff: item => gallery.record("handOff", item)
            }
        }
        Loader {
            active: gallery.state === "rings" || gallery.state === "shared"
            sourceComponent: SpaceMapRingsView {
                objectName: "ringsView"
                width: gallery.drawingWidth
                height: gallery.drawingHeight
                title: gallery.title
                slices: gallery.slices
                hover: sharedHover
                open: item => gallery.record("open", item)
                canHandOff: item => gallery.listed(gallery.handOffable, item)
                handOff: item => gallery.record("handOff", item)
            }
        }
        Loader {
            active: gallery.state === "bubbles"
            sourceComponent: SpaceMapBubblesView {
                objectName: "bubblesView"
                width: gallery.drawingWidth
                height: gallery.drawingHeight
                path: gallery.path
                isLoading: gallery.isLoading
                slices: gallery.slices
                hover: sharedHover
                open: item => gallery.record("open", item)
            }
        }
    }
}
