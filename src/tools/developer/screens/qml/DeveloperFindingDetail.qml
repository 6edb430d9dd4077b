pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Developer

// The detail of the finding shown: its header with the ticked and total figures, its places
// (held ones first) or the one-location line, and how safe it is with what removing it does.
Item {
    id: root

    required property DeveloperResultsList results

    objectName: "developerFindingDetail"

    LFResultsDetailHeader {
        id: header
        objectName: "developerFindingHeader"
        width: root.width
        title: root.results.shownTitle
        explanation: root.results.shownExplanation
        primary: root.results.shownTickedText
        secondary: root.results.shownTotalText
        icon: Component {
            DeveloperToolIcon {
                tool: root.results.shownTool
                size: 44
            }
        }
    }

    ListView {
        id: placeRows
        objectName: "developerPlaceRows"
        visible: root.results.shownHasPlaces
        y: header.height
        width: root.width
        height: Math.max(0, footer.y - y)
        clip: true
        // Rows are made as they scroll in: a change of rows makes only the rows in view, rather
        // than a screenful more in the frames after it.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        // In the card's margin beside the rows, never over their sizes and buttons.
        ScrollBar.vertical: LFScrollBar {
            objectName: "developerPlacesScrollBar"
            parent: root
            x: root.width + (22 - width) / 2
            y: placeRows.y
            width: 7
            height: placeRows.height
        }
        model: root.results.shownHasPlaces ? root.results.places : null
        // Another finding's places start from the top.
        Connections {
            target: root.results
            function onShownRowChanged() { placeRows.positionViewAtBeginning() }
        }
        delegate: DeveloperPlaceRow {
            width: ListView.view.width
            results: root.results
        }
    }

    Item {
        objectName: "developerOnePlace"
        visible: !root.results.shownHasPlaces
        y: header.height
        width: root.width
        height: onePlace.height + 24

        Row {
            id: onePlace
            y: 12
            width: parent.width
            spacing: 10
            LFText {
                objectName: "developerOnePlaceLine"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, onePlace.width - heldNote.width - 18))
                text: root.results.onePlaceLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                size: 13
                color: LFTheme.lfSecondaryText
            }
            Item {
                width: Math.max(8, onePlace.width - x - heldNote.width - 10)
                height: 1
            }
            DeveloperHeldPlaceNote {
                id: heldNote
                anchors.verticalCenter: parent.verticalCenter
                visible: root.results.shownHeldAppName.length > 0
                width: visible ? implicitWidth : 0
                appName: root.results.shownHeldAppName
                hint: root.results.shownHeldHint
                quits: false
            }
        }
        LFResultsRowRule {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Row {
        id: footer
        objectName: "developerFindingFooter"
        y: root.height - height
        width: root.width
        topPadding: 12
        spacing: 10
        LFSafetyLabel {
            anchors.verticalCenter: parent.verticalCenter
            kind: root.results.shownRebuilds ? LFSafety.Rebuilds : LFSafety.LookFirst
        }
        LFText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, footer.width - x)
            text: root.results.shownEffect
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            size: 12
            color: LFTheme.lfSecondaryText
        }
    }
}
