pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The results desk's list of folders: "Rebuilds itself" (always captioned, with the tune-up
// row after its folders when tune-up is available), then "Your things" when it has folders.
// Rows ask the desk's model to focus or tick; the list keeps nothing of its own.
Column {
    id: root

    required property SmartScanDeskModel model
    // The tune-up folder's row, built by the desk's caller; none leaves the place empty.
    property Component tuneUpRow: null

    padding: 8
    spacing: 2

    component SectionCaption: LFCaption {
        leftPadding: 12
        rightPadding: 12
        topPadding: 12
        bottomPadding: 5
    }

    Component {
        id: folderRow

        SmartScanFolderRow {
            required property string folderId
            required title
            required summary
            required color
            required checkState
            required isChosenInOwnTool
            required isFocused
            required isTicked
            required sizeText
            required ofTotalText
            required accessibleName
            required checkboxLabel

            objectName: "folderRow_" + folderId
            width: root.width - 2 * root.padding
            onTickRequested: root.model.toggleFolder(folderId)
            onFocusRequested: root.model.focusFolder(folderId)
        }
    }

    Column {
        objectName: "rebuildsSection"
        width: root.width - 2 * root.padding
        spacing: 2

        SectionCaption {
            objectName: "rebuildsCaption"
            text: "Rebuilds itself"
        }
        Repeater {
            model: root.model.rebuildsFolders
            delegate: folderRow
        }
        ComponentInstance {
            objectName: "tuneUpRowSlot"
            width: parent.width
            height: implicitHeight
            readonly property bool shows: root.model.showsTuneUpRow && root.tuneUpRow !== null
            visible: shows
            component: shows ? root.tuneUpRow : null
        }
    }

    Column {
        objectName: "yourThingsSection"
        visible: root.model.hasYourThings
        width: root.width - 2 * root.padding
        spacing: 2

        SectionCaption {
            objectName: "yourThingsCaption"
            text: "Your things"
        }
        Repeater {
            model: root.model.yourThingsFolders
            delegate: folderRow
        }
    }
}
