pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk
import Corvane.Tools.Developer

// The detail pane of the runtimes row: the simulator runtimes no device uses, each removed one
// at a time after the page's own confirmation, never by the Clean button.
Column {
    id: root

    required property SimulatorScreenModel screen

    // "Remove…" on a row: the page confirms, then asks the view model.
    signal removeRequested(string imageId)

    spacing: 0

    LFResultsDetailHeader {
        objectName: "runtimesHeader"
        width: root.width
        title: "Simulator runtimes"
        explanation: "No simulator on this Mac uses these. Xcode can download one again from Settings › Components."
        primary: root.screen.removableTotalText
        secondary: root.screen.removableCountText
        icon: Component {
            JunkCategoryIcon {
                category: DeveloperToolArt.simulatorRuntimesCategory
                size: 44
            }
        }
    }
    ListView {
        id: runtimeList
        objectName: "runtimeList"
        width: root.width
        height: Math.max(0, root.height - y - note.height)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // In the card's margin beside the rows, never over their sizes and buttons; beside the
        // column, which would otherwise stack the bar among its rows.
        ScrollBar.vertical: LFScrollBar {
            objectName: "runtimeListScrollBar"
            parent: root.parent
            x: root.x + root.width + (22 - width) / 2
            y: root.y + runtimeList.y
            width: 7
            height: runtimeList.height
        }
        model: root.screen.removableImages
        delegate: DeveloperRuntimeRow {
            width: ListView.view.width
            anyRemoving: root.screen.isRemovingRuntime
            onRemoveRequested: imageId => root.removeRequested(imageId)
        }
    }
    Row {
        id: note
        objectName: "runtimesNote"
        topPadding: 12
        spacing: 10
        LFSafetyLabel {
            anchors.verticalCenter: parent.verticalCenter
            kind: LFSafety.LookFirst
        }
        LFText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Removed one at a time through Xcode, not with the Clean button."
            size: 12
            color: LFTheme.lfSecondaryText
        }
    }
}
