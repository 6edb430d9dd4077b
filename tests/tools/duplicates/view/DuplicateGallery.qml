import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Duplicates

// One Duplicates view, chosen by the test, over the window's own background. The detail's and
// the row's actions are recorded in calls as "action:id"; ticking acts on selection the way the
// view model would, so the views redraw from it.
Window {
    id: gallery

    property string state: "detail"
    property duplicateGroup group
    property var selection: []
    property var calls: []
    property bool isSelected: false
    // The twins folder.
    property int phase: TwinsFolder.Idle
    property int movedCount: 0
    property var idleTag: undefined
    property real folderWidth: 500
    property real folderHeight: 480
    // The scanning page.
    property real fraction: 0.4
    property string detail: "/home/bob/Pictures/beach.jpg"
    property string modeTitle: "Recommended"
    property int stopCount: 0
    // A thumbnail and a chip.
    property url thumbnailUrl
    property string fileExtension: ""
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
                       : gallery.state === "chips" ? chipsView
                       : gallery.state === "thumbnail" ? thumbnailView
                       : gallery.state === "scanning" ? scanningView
                       : gallery.state === "twins" ? twinsView : null
    }

    Component {
        id: detailView

        Item {
            DuplicateGroupDetail {
                objectName: "groupDetail"
                x: 40
                y: 40
                width: gallery.detailWidth
                height: gallery.detailHeight
                group: gallery.group
                selection: gallery.selection
                applySelection: ids => {
                    gallery.record("apply", ids.slice().sort().join(","))
                    gallery.selection = ids
                }
                toggle: item => {
                    gallery.record("toggle", item.id)
                    const at = gallery.selection.indexOf(item.id)
                    gallery.selection = at >= 0 ? gallery.selection.filter(id => id !== item.id)
                                                : gallery.selection.concat([item.id])
                }
                ignoreLocation: item => gallery.record("ignoreLocation", item.id)
            }
        }
    }

    Component {
        id: rowView

        Item {
            DuplicateGroupRow {
                objectName: "groupRow"
                x: 40
                y: 40
                width: 340
                group: gallery.group
                isSelected: gallery.isSelected
                select: () => gallery.record("select", gallery.group.id)
                ignore: () => gallery.record("ignore", gallery.group.id)
            }
        }
    }

    Component {
        id: chipsView

        Row {
            x: 20
            y: 20
            spacing: 10
            Repeater {
                model: ["jpeg", "markdown", "", "pdf", "mp4", "zip"]
                delegate: DuplicateExtensionChip {
                    required property int index
                    required property string modelData
                    objectName: "chip" + index
                    fileExtension: modelData
                }
            }
            DuplicateEqualsSign {
                objectName: "equalsSign"
            }
        }
    }

    Component {
        id: thumbnailView

        Item {
            DuplicateItemThumbnailView {
                objectName: "thumbnailView"
                x: 40
                y: 40
                width: 92
                height: 92
                url: gallery.thumbnailUrl
                fileExtension: gallery.fileExtension
            }
        }
    }

    Component {
        id: scanningView

        DuplicateScanningView {
            objectName: "scanningView"
            fraction: gallery.fraction
            detail: gallery.detail
            modeTitle: gallery.modeTitle
            stop: () => gallery.stopCount += 1
        }
    }

    Component {
        id: twinsView

        Item {
            TwinsFolder {
                objectName: "twinsFolder"
                width: gallery.folderWidth
                height: gallery.folderHeight
                phase: gallery.phase
                movedCount: gallery.movedCount
                idleTag: gallery.idleTag
            }
        }
    }
}
