pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The results desk's list of folders: "Rebuilds itself" (always captioned, with the tune-up
// row after its folders when tune-up is available), then "Your things" when it has folders.
// Only the rows in view and near it are made. Rows ask the desk's model to focus or tick; the
// list keeps nothing of its own.
ListView {
    id: root

    required property SmartScanDeskModel desk
    // The tune-up folder's row, built by the desk's caller; none leaves the place empty.
    property Component tuneUpRow: null

    // The rows keep clear of the card's edges, inside the clip, so their outlines show whole;
    // the first and last rows hold the room above and below, so the list scrolls through it.
    readonly property real padding: 8

    clip: true
    spacing: 2
    boundsBehavior: Flickable.StopAtBounds
    // Rows are made for the room in view only, not ahead of it. Not used again either: a row's
    // focus fill would fade into another row's state as it scrolls in.
    cacheBuffer: 0
    model: root.desk.folderRows

    // A section's caption tops its first row: a ListView of Qt 6.4 cannot make a header or
    // section delegates from this file's bound components.
    delegate: Item {
        id: line

        required property int index
        required property int kind
        required property string caption
        required property bool isYourThing
        required property string folderId
        required property string title
        required property string summary
        required property string color
        required property int checkState
        required property bool isChosenInOwnTool
        required property bool isFocused
        required property bool isTicked
        required property string sizeText
        required property string ofTotalText
        required property string accessibleName
        required property string checkboxLabel

        readonly property real above: index === 0 ? root.padding : 0
        readonly property real below: index === root.count - 1 ? root.padding : 0
        // Summed here, not read from a column: a column sums its rows only when it is laid out,
        // and a list meeting rows of no height until then would make a row for every folder.
        readonly property real captionHeight: captionLine.visible ? captionLine.implicitHeight : 0
        readonly property real gap: captionHeight > 0 && shownRow.implicitHeight > 0 ? 2 : 0

        width: ListView.view.width
        height: above + captionHeight + gap + shownRow.implicitHeight + below

        LFCaption {
            id: captionLine
            objectName: line.isYourThing ? "yourThingsCaption" : "rebuildsCaption"
            x: root.padding
            y: line.above
            visible: line.caption.length > 0
            text: line.caption
            leftPadding: 12
            rightPadding: 12
            topPadding: 12
            bottomPadding: 5
        }
        // The tune-up row draws itself; a folder's row is made only for a folder.
        ComponentInstance {
            id: shownRow
            objectName: line.kind === SmartScanFolderListModel.TuneUp ? "tuneUpRowSlot" : "folderRowSlot"
            x: root.padding
            y: line.above + line.captionHeight + line.gap
            width: line.width - 2 * root.padding
            height: implicitHeight
            component: line.kind === SmartScanFolderListModel.TuneUp ? root.tuneUpRow
                     : line.kind === SmartScanFolderListModel.Folder ? folderRow : null
        }
        Component {
            id: folderRow

            SmartScanFolderRow {
                objectName: "folderRow_" + line.folderId
                title: line.title
                summary: line.summary
                color: line.color
                checkState: line.checkState
                isChosenInOwnTool: line.isChosenInOwnTool
                isFocused: line.isFocused
                isTicked: line.isTicked
                sizeText: line.sizeText
                ofTotalText: line.ofTotalText
                accessibleName: line.accessibleName
                checkboxLabel: line.checkboxLabel
                onTickRequested: root.desk.toggleFolder(line.folderId)
                onFocusRequested: root.desk.focusFolder(line.folderId)
            }
        }
    }
}
