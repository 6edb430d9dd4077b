import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Photos

// One Similar Photos view, chosen by the test, over the window's own background. The detail's
// and the row's actions are recorded in calls as "action:id"; ticking acts on selection the way
// the view model would, so the views redraw from it.
Window {
    id: gallery

    property string state: "detail"
    property similarSet group
    property var best: null
    property var selection: []
    property var calls: []
    // The row.
    property bool isActive: false
    property int selectedCount: 0
    property real rowWidth: 340
    // The ignore list.
    property var viewModel: null
    property int dismissCount: 0
    // The folder.
    property int phase: BurstFanFolder.Idle
    property int movedCount: 0
    property var idleTag: undefined
    property real folderWidth: 500
    property real folderHeight: 480
    property real detailWidth: 900
    property real detailHeight: 640

    function record(action, id) {
        calls = calls.concat([id !== undefined ? action + ":" + id : action])
    }

    width: 1000
    height: 760
    visible: true
    color: LFTheme.lfWindow

    Loader {
        anchors.fill: parent
        sourceComponent: gallery.state === "detail" ? detailView
                       : gallery.state === "row" ? rowView
                       : gallery.state === "ignore" ? ignoreView
                       : gallery.state === "folder" ? folderView : null
    }

    Component {
        id: detailView

        Item {
            SimilarSetDetail {
                objectName: "setDetail"
                x: 40
                y: 60
                width: gallery.detailWidth
                height: gallery.detailHeight
                group: gallery.group
                best: gallery.best
                selection: gallery.selection
                applySelection: ids => {
                    gallery.record("apply", ids.slice().sort().join(","))
                    gallery.selection = ids
                }
                toggle: photo => {
                    gallery.record("toggle", photo.id)
                    const at = gallery.selection.indexOf(photo.id)
                    gallery.selection = at >= 0 ? gallery.selection.filter(id => id !== photo.id)
                                                : gallery.selection.concat([photo.id])
                }
                keepInstead: (photo, keeper) => gallery.record("keepInstead", photo.id + ">" + (keeper ? keeper.id : ""))
                ignore: photo => gallery.record("ignore", photo.id)
            }
        }
    }

    Component {
        id: rowView

        Item {
            SimilarSetRow {
                objectName: "setRow"
                x: 40
                y: 40
                width: gallery.rowWidth
                group: gallery.group
                isActive: gallery.isActive
                selectedCount: gallery.selectedCount
                select: () => gallery.record("select", gallery.group.id)
            }
        }
    }

    Component {
        id: ignoreView

        Item {
            SimilarPhotoIgnoreListView {
                objectName: "ignoreList"
                x: 40
                y: 40
                viewModel: gallery.viewModel
                dismiss: () => gallery.dismissCount += 1
            }
        }
    }

    Component {
        id: folderView

        Item {
            BurstFanFolder {
                objectName: "burstFolder"
                width: gallery.folderWidth
                height: gallery.folderHeight
                phase: gallery.phase
                movedCount: gallery.movedCount
                idleTag: gallery.idleTag
            }
        }
    }
}
