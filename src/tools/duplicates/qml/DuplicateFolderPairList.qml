pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Duplicates

// The folders mode of the Duplicates page: one row per folder pair holding two or more
// removable copies, then, when no pair is listed or some copies are single, the line about
// single copies with the way to review them one by one, under the rows. Only the rows in view
// are made: a result may hold thousands of pairs.
Item {
    id: root

    required property DuplicateFinderPageModel page
    // False while the files show: every change of the pairs would make their rows again out of
    // sight.
    property bool holdsRows: true

    ListView {
        id: pairs
        // The rows keep the page's content column; the scroll bar lies in the margin beside it.
        width: root.width + 16
        // As tall as its rows, at most what the lines under it leave.
        height: Math.min(topMargin + contentHeight, Math.max(0, root.height - footer.height))
        // Room above the first row for its note and the note's paperclip.
        topMargin: 96
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Rows are made only as they come into view: a pair row is heavy, and rows out of
        // sight would be made again with every change of the pairs.
        cacheBuffer: 0
        spacing: 12
        model: root.holdsRows ? root.page.pairRows : null
        ScrollBar.vertical: LFScrollBar {
            id: pairsBar
            objectName: "pairListScrollBar"
        }

        delegate: DuplicateFolderPairRow {
            required property int index
            required property string pairId
            required property string keepFolder
            required property string removeFolder
            required property string keepLabel
            required property string removeLabel
            required property string keepKind
            required property string removeKind
            required property string title
            required property string subtitle
            required property var extensions
            required property string moreText
            required property string sizeText
            required property string copiesText
            required property string keepRevealTitle
            required property string removeRevealTitle
            required checkState
            objectName: "pairRow"
            width: root.width
            pair: ({
                id: pairId, keepFolder: keepFolder, removeFolder: removeFolder, keepLabel: keepLabel,
                removeLabel: removeLabel, keepKind: keepKind, removeKind: removeKind, title: title,
                subtitle: subtitle, extensions: extensions, moreText: moreText, sizeText: sizeText,
                copiesText: copiesText, keepRevealTitle: keepRevealTitle, removeRevealTitle: removeRevealTitle
            })
            showsNote: index === 0
            onToggle: () => root.page.togglePair(pairId)
            onReview: () => root.page.reviewPair(pairId)
            reveal: path => root.page.revealFolder(path)
        }
    }

    Column {
        id: footer
        objectName: "pairFooterColumn"
        y: pairs.height
        width: root.width
        topPadding: pairs.count > 0 ? 12 : 0
        bottomPadding: 16

        Item {
            visible: root.page.foldersListNote !== ""
            width: scattered.implicitWidth
            height: scattered.implicitHeight + 16

            LFText {
                id: scattered
                objectName: "scatteredSentence"
                y: 8
                text: root.page.foldersListNote
                size: 13
                color: LFTheme.lfSecondaryText
            }
        }

        Row {
            objectName: "pairFooter"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: pairs.count === 0 || root.page.singleCopyCount >= 1
            leftPadding: 6
            rightPadding: 6
            spacing: 4

            LFText {
                objectName: "singleCopies"
                visible: root.page.singleCopyCount >= 1
                text: root.page.singleCopiesText
                size: 12.5
                color: LFTheme.lfSecondaryText
            }
            LFColor { id: linkBlue; builder: LFColor.TwinHex; light: "#2459C8"; dark: "#6E9BF2" }
            LFText {
                objectName: "reviewOneByOne"
                text: "review them one by one"
                size: 12.5
                color: linkBlue.value
                Accessible.role: Accessible.Link
                Accessible.name: text
                Accessible.onPressAction: root.page.viewMode = DuplicateFinderPageModel.ViewMode.Files

                LFClickArea {
                    objectName: "reviewOneByOneArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    focusRingRadius: 4
                    Accessible.ignored: true
                    onActivated: root.page.viewMode = DuplicateFinderPageModel.ViewMode.Files
                }
            }
        }
    }
}
